#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the last good build of a clang-engine project took in and printed,
// kept in its record cache folder. A build whose inputs are all as that build
// left them has nothing to do: it prints again what that build printed (less
// what only writing a page or file prints) and changes nothing.
//
// The inputs: this program (its file's size and times), the project's own
// files byte for byte (the .qmp, .lopt, import settings, comment record), the
// key of each chapter's sources as its import made it (their paths, bytes
// and compiler options: CClangImporter::KeyFiles), and the size, times and
// identity of everything in the documentation folder. A page a build looks
// at by its time is looked at here by the same time, so nothing that a build
// would act on can change without the mark failing.
class CBuildMark
{
public:
    static constexpr const char* FILE_NAME = "build";

    struct SChapter
    {
        std::vector<std::string> paths; // model form, as the import read them
        std::uint64_t nFilesKey = 0;
    };
    // A piece of the build's output (GB2312) as it was reported: a Log or
    // Generate Doc line, or a message about a failure.
    enum EChunk
    {
        CHUNK_LOG,
        CHUNK_GENERATE_DOC,
        CHUNK_ERROR,
    };
    struct SChunk
    {
        EChunk nKind = CHUNK_LOG;
        std::string bytes;
    };

    // Model paths of the project's own files, read whole (one may be absent),
    // the project file first: a mark is only ever current for the project it
    // was made for, not for a copy of its folder that took the mark along.
    std::vector<std::string> m_files;
    // The documentation folder (model form) and the project's name in it.
    std::string m_strDocFiles;
    std::string m_strProjName;
    std::vector<SChapter> m_chapters;
    std::uint64_t m_nInputs = 0;
    std::vector<SChunk> m_output;
    // The output of a compile that found the book current, and what it was
    // compiled with (the compiler and its environment); empty: none.
    std::vector<SChunk> m_bookOutput;
    std::uint64_t m_nCompiler = 0;

    // The digest of the files and the documentation folder as they are now;
    // nothing when one of them cannot be looked at.
    std::optional<std::uint64_t> DigestInputs() const;

    std::string Encode() const;
    static bool Decode(std::string_view bytes, CBuildMark& mark);

    // The mark of the project at the native path `nativeProject`: in its
    // record cache folder, which storing never makes.
    static std::string PathFor(std::string_view nativeProject);
    bool Load(std::string_view nativeProject);
    void Store(std::string_view nativeProject) const;
    static void Remove(std::string_view nativeProject);
};
