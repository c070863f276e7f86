#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

// What the documentation folder held after the last complete generation and
// help-files run, so that a run whose inputs have not changed since can skip
// making what it would only compare. A cache: a missing or unreadable file
// only means that the next run makes and compares everything.
//
// File (CR LF line ends, in the documentation folder):
//   Quillmate build state 1
//   G <inputs> <node>                  the last generation that completed
//   H <inputs> <size> <mtime> x 3       the help files as the last run left them
// <inputs> is the project's input fingerprint (16 hex digits) when the run
// ended; <node> the generated node as child positions from the root, joined
// by '.' ("-" for the root itself). The H stamps are the .hhp, .hhc and .hhk
// files' size and modification time (nanoseconds since 1970). Both lines are
// optional; a file that breaks any of this holds nothing.
class CBuildState
{
public:
    static constexpr const char* FILE_NAME = ".quillmate-state";
    // Part of every input fingerprint: raised whenever this program makes
    // other page or help-file text from the same project, so that files made
    // by an earlier version are never taken as current.
    static constexpr int GENERATED_TEXT_VERSION = 1;
    static constexpr std::size_t HELP_FILE_COUNT = 3;
    using HelpStamps = std::array<SFileStamp, HELP_FILE_COUNT>;

    // Reads the state from the open documentation folder; a link or any
    // other non-regular file there holds nothing.
    void Load(int dirFd);
    // False (and nothing held) when the bytes are not a state file.
    bool Parse(std::string_view bytes);
    std::string Format() const;

    // Whether the pages below `node` were all generated from these inputs by
    // the last complete generation: the one of `node` or of a node above it.
    bool ArePagesFrom(std::uint64_t nInputs, std::string_view node) const;
    void SetPages(std::uint64_t nInputs, std::string_view node);
    void ClearPages();

    // Whether the help files were written from these inputs and have not
    // been touched since.
    bool AreHelpFilesFrom(std::uint64_t nInputs, const HelpStamps& stamps) const;
    void SetHelpFiles(std::uint64_t nInputs, const HelpStamps& stamps);
    void ClearHelpFiles();

    bool IsChanged() const { return m_bChanged; }
    void SetChanged(bool bChanged) { m_bChanged = bChanged; }

    // The node's position in its tree as <node> above.
    static std::string NodePathOf(const class CContTreeNode& node);

private:
    bool m_bPages = false;
    std::uint64_t m_nPagesInputs = 0;
    std::string m_strPagesNode;
    bool m_bHelpFiles = false;
    std::uint64_t m_nHelpInputs = 0;
    HelpStamps m_helpStamps{};
    bool m_bChanged = false;
};
