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
    bool ParseFiles(const std::vector<std::string>& paths, std::vector<SFileRecords>& records,
                    std::vector<std::string>& problems) override
    {
        records = m_importer.ParseFiles(paths);
        if (!m_importer.LacksLibrary())
            return true;
        problems.push_back(CClangImporter::GetLibraryError());
        return false;
    }
    int GetParsedCount() const { return m_importer.GetParsedCount(); }

private:
    CClangImporter m_importer;
};
