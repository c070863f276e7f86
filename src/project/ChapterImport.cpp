#include "project/ChapterImport.h"

#include "model/ClangImportEngine.h"
#include "model/ContTreeNodeManual.h"
#include "model/RecordImport.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"
#include "project/ImportSettings.h"
#include "project/QuillmateDoc.h"

std::vector<CImportFailure> CChapterImport::Run(CQuillmateDoc& doc, CContTreeNodeManual& chapter)
{
    const std::string projectFile = doc.GetProjectFilePath();
    CImportSettings settings;
    std::string error;
    if (!settings.ReadForProject(projectFile, error)) {
        // Read as it could be, the project would import with another engine
        // than it was made for: nothing is imported.
        const std::string path = CImportSettings::SettingsPathFor(projectFile);
        LogLine("Error: %s: %s", ToNativePathText(path).c_str(), error.c_str());
        return {{path, error}};
    }
    if (doc.GetRoot() != nullptr)
        doc.GetRoot()->SetShortPathNames(settings.m_nEngine == CImportSettings::ENGINE_CLANG);
    return RunWith(settings, chapter, doc.GetLocalOptions().m_strSourceRoot,
                   CImportSettings::CachePathFor(projectFile), &doc.GetRun(), doc.GetReadAhead());
}

std::vector<CImportFailure>
CChapterImport::RunWith(const CImportSettings& settings, CContTreeNodeManual& chapter,
                        std::string_view sourceRoot, std::string_view cacheFolder,
                        const CRunContext* pRun, CSourceReadAhead* pReadAhead)
{
    if (settings.m_nEngine == CImportSettings::ENGINE_COMPATIBLE)
        return chapter.ImportSources(sourceRoot, pRun);
    std::string nativeCache;
    if (!cacheFolder.empty() && !ToNativePath(cacheFolder, nativeCache))
        nativeCache.clear();
    CClangImportEngine engine(settings.m_clang, nativeCache, pReadAhead);
    return CRecordImport::Run(chapter, engine, sourceRoot, pRun);
}
