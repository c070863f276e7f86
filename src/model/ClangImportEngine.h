#pragma once

#include "ClangImport/ClangImporter.h"
#include "model/ImportEngine.h"

// The clang engine behind the model's import interface.
class CClangImportEngine : public IImportEngine
{
public:
    CClangImportEngine(const SClangOptions& options, std::string cacheFolder,
                       CSourceReadAhead* pReadAhead = nullptr)
        : m_importer(options, std::move(cacheFolder))
    {
        m_importer.SetReadAhead(pReadAhead);
    }

    bool Prepare(std::vector<std::string>& problems) override
    {
        m_importer.Prepare();
        problems = m_importer.GetProblems();
        return true;
    }
    EParsed ParseFiles(const std::vector<std::string>& paths, std::uint64_t nChapter,
                       std::vector<SFileRecords>& records, std::vector<std::string>& problems,
                       std::vector<std::string>& mergeLog) override
    {
        records = m_importer.ParseFiles(paths, nChapter);
        // The missing library is tested first, so it is reported as a failure before the unchanged
        // test is looked at.
        if (m_importer.LacksLibrary()) {
            problems.push_back(CClangImporter::GetLibraryError());
            return PARSED_FAILED;
        }
        if (!m_importer.IsUnchanged())
            return PARSED_RECORDS;
        // The merge log is handed out only for unchanged files; otherwise the caller's list is
        // left untouched.
        mergeLog = m_importer.GetMergeLog();
        return PARSED_UNCHANGED;
    }
    void NoteMerged(std::uint64_t nChapter, const std::vector<std::string>& mergeLog) override
    {
        m_importer.NoteMerged(nChapter, mergeLog);
    }
    int GetParsedCount() const { return m_importer.GetParsedCount(); }

private:
    CClangImporter m_importer;
};
