#pragma once

#include "ClangImport/ClangImporter.h"
#include "model/ImportEngine.h"

// The clang engine behind the model's import interface.
class CClangImportEngine : public IImportEngine
{
public:
    CClangImportEngine(const SClangOptions& options, std::string cacheFolder)
        : m_importer(options, std::move(cacheFolder))
    {
    }

    bool Prepare(std::vector<std::string>& problems) override
    {
        m_importer.Prepare();
        problems = m_importer.GetProblems();
        return true;
    }
    EParsed ParseFiles(const std::vector<std::string>& paths, std::uint64_t nChapter,
                       std::vector<SFileRecords>& records,
                       std::vector<std::string>& problems) override
    {
        records = m_importer.ParseFiles(paths, nChapter);
        if (m_importer.LacksLibrary()) {
            problems.push_back(CClangImporter::GetLibraryError());
            return PARSED_FAILED;
        }
        return m_importer.IsUnchanged() ? PARSED_UNCHANGED : PARSED_RECORDS;
    }
    void NoteMerged(const std::vector<SFileRecords>& records, std::uint64_t nChapter) override
    {
        m_importer.NoteMerged(records, nChapter);
    }
    int GetParsedCount() const { return m_importer.GetParsedCount(); }

private:
    CClangImporter m_importer;
};
