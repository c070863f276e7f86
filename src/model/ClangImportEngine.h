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
        const bool bReady = m_importer.Prepare();
        problems = m_importer.GetProblems();
        return bReady;
    }
    std::vector<SFileRecords> ParseFiles(const std::vector<std::string>& paths) override
    {
        return m_importer.ParseFiles(paths);
    }
    int GetParsedCount() const { return m_importer.GetParsedCount(); }

private:
    CClangImporter m_importer;
};
