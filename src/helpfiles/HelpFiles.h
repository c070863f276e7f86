#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CPageWriter;
class CQuillmateDoc;

// The three HTML Help Workshop input files of a project (.hhp, .hhc, .hhk)
// in its documentation folder, written through the page writer they are
// given. A file that cannot be written is reported in the Log pane.
class CHelpFiles
{
public:
    explicit CHelpFiles(const CQuillmateDoc& doc) : m_doc(doc) {}

    // The help-files command: Log lines around the folder creation and the
    // three writers. True when all three files were written. inputs: the
    // input fingerprint, when the caller has it from a generation that ran
    // just before with nothing changed since; otherwise it is computed.
    static bool Generate(CQuillmateDoc& doc, std::optional<std::uint64_t> inputs = std::nullopt);
    // The same for the document's inputs as nInputs tells them.
    bool Write(std::uint64_t nInputs);

    // Each writer creates or replaces its file; false when it could not.
    bool WriteHhpFile(CPageWriter& writer);
    bool WriteHhcFile(CPageWriter& writer);
    bool WriteHhkFile(CPageWriter& writer);
    std::string GetHhpFilePath() const;
    std::string GetHhcFilePath() const;
    std::string GetHhkFilePath() const;

private:
    void CreateDocFilesFolder();

    const CQuillmateDoc& m_doc;
};
