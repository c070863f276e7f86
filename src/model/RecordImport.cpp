#include "model/RecordImport.h"

#include "model/ContTreeNodeManual.h"
#include "model/ImportEngine.h"
#include "model/ImportTexts.h"
#include "model/ModelTexts.h"
#include "model/ReadFailureText.h"
#include "model/RecordMerge.h"
#include "model/SourceKinds.h"
#include "model/TextMatch.h"
#include "platform/CancelRequest.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"

std::vector<CImportFailure> CRecordImport::Run(CContTreeNodeManual& chapter, IImportEngine& engine,
                                               std::string_view sourceRoot)
{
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
    if (CCancelRequest::IsSet())
        return failures;

    std::vector<SFileRecords> records;
    problems.clear();
    if (!engine.ParseFiles(paths, records, problems)) {
        for (const std::string& problem : problems)
            LogLine(MSG_ENGINE_PROBLEM, problem.c_str());
        return failAll();
    }
    for (const SFileRecords& file : records) {
        if (file.m_nReadResult == 0)
            continue;
        std::string reason = ReadFailureText(file.m_nReadResult, file.m_nReadErrno);
        LogLine(MSG_SOURCE_UNREADABLE, ToNativePathText(file.m_strPath).c_str(), reason.c_str());
        failures.push_back({file.m_strPath, std::move(reason)});
    }
    CRecordMerge::Merge(chapter, records);
    if (CCancelRequest::IsSet())
        return failures;
    if (failures.empty())
        chapter.SweepUnmarked();
    chapter.SortChildren(SORT_IF_FLAGGED);
    return failures;
}
