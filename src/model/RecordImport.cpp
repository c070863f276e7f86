#include "model/RecordImport.h"

#include "model/ChapterFingerprint.h"
#include "model/ContTreeNodeManual.h"
#include "model/ImportEngine.h"
#include "model/ImportTexts.h"
#include "model/ModelTexts.h"
#include "model/ReadFailureText.h"
#include "model/RecordMerge.h"
#include "model/SourceKinds.h"
#include "model/TextMatch.h"
#include "platform/LogCapture.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"
#include "platform/RunContext.h"

namespace {

// Searches below nodes that are not marked as well; the starting node itself is not listed.
void CollectFound(CContTreeNode& node, std::vector<CContTreeNode*>& found)
{
    for (const auto& child : node.GetChildren()) {
        if (child->GetFound())
            found.push_back(child.get());
        CollectFound(*child, found);
    }
}

} // namespace

std::vector<CImportFailure> CRecordImport::Run(CContTreeNodeManual& chapter, IImportEngine& engine,
                                               std::string_view sourceRoot, const CRunContext* pRun)
{
    // Taken before the marks are cleared: a chapter the engine finds as its
    // last import left it keeps them, as a merge would give them again.
    const std::uint64_t nBefore = CChapterFingerprint::Of(chapter);
    std::vector<CContTreeNode*> found;
    CollectFound(chapter, found);
    chapter.ClearMarks();
    struct SMarksNoted
    {
        CContTreeNode& node;
        ~SMarksNoted() { node.NoteImportMarks(); }
    } marksNoted{chapter};

    std::vector<CImportFailure> failures;
    std::vector<std::string> paths;
    for (const CSourceFileEntry& entry : chapter.GetSourceFiles()) {
        if (!entry.IsIncluded() || EqualNoCase(GetPathExtension(entry.m_strPath), ".dsp"))
            continue;
        std::string fullPath = PathIsRelative(entry.m_strPath)
                                   ? std::string(sourceRoot) + entry.m_strPath
                                   : entry.m_strPath;
        if (!IsCOrCppFile(fullPath)) {
            LogLine(MSG_FILE_SKIPPED, ToNativePathText(fullPath).c_str());
            continue;
        }
        if (PathIsRelative(fullPath)) {
            LogLine(MSG_SOURCE_UNREADABLE, ToNativePathText(fullPath).c_str(), MSG_SOURCE_NO_ROOT);
            failures.push_back({fullPath, MSG_SOURCE_NO_ROOT});
            continue;
        }
        paths.push_back(std::move(fullPath));
    }

    std::vector<std::string> problems;
    // An engine that cannot run fails every file: nothing was read, nothing
    // may be swept.
    const auto failAll = [&] {
        for (const std::string& path : paths)
            failures.push_back({path, problems.empty() ? std::string() : problems.front()});
        return failures;
    };
    const bool bReady = engine.Prepare(problems);
    for (const std::string& problem : problems)
        LogLine(MSG_ENGINE_PROBLEM, problem.c_str());
    if (!bReady)
        return failAll();
    if (pRun != nullptr && pRun->IsCancelRequested())
        return failures;

    std::vector<SFileRecords> records;
    std::vector<std::string> mergeLog;
    problems.clear();
    const IImportEngine::EParsed parsed =
        engine.ParseFiles(paths, failures.empty() ? nBefore : 0, records, problems, mergeLog);
    if (parsed == IImportEngine::PARSED_FAILED) {
        for (const std::string& problem : problems)
            LogLine(MSG_ENGINE_PROBLEM, problem.c_str());
        return failAll();
    }
    if (parsed == IImportEngine::PARSED_UNCHANGED) {
        for (CContTreeNode* node : found)
            node->SetFound(true);
        CLogCapture::Replay(mergeLog);
        return failures;
    }
    for (const SFileRecords& file : records) {
        if (file.m_nReadResult == 0)
            continue;
        std::string reason = ReadFailureText(file.m_nReadResult, file.m_nReadErrno);
        LogLine(MSG_SOURCE_UNREADABLE, ToNativePathText(file.m_strPath).c_str(), reason.c_str());
        failures.push_back({file.m_strPath, std::move(reason)});
    }
    {
        CLogCapture capture;
        CRecordMerge::Merge(chapter, records);
        mergeLog = capture.TakePieces();
    }
    if (pRun != nullptr && pRun->IsCancelRequested())
        return failures;
    if (failures.empty())
        chapter.SweepUnmarked();
    chapter.SortChildren(SORT_IF_FLAGGED);
    if (failures.empty())
        engine.NoteMerged(CChapterFingerprint::Of(chapter), mergeLog);
    return failures;
}
