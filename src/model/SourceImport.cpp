#include <string>
#include <vector>

#include "VortanParser/VortanParser.h"
#include "model/ContTreeNodeManual.h"
#include "model/ImportTexts.h"
#include "model/ModelTexts.h"
#include "model/ReadFailureText.h"
#include "model/SourceKinds.h"
#include "model/TextMatch.h"
#include "platform/FileSystem.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"
#include "platform/RegularFile.h"
#include "platform/RunContext.h"

std::vector<CImportFailure> CContTreeNodeManual::ImportSources(std::string_view sourceRoot,
                                                               const CRunContext* pRun)
{
    ClearMarks();
    // However the import ends, the marks it changed count once.
    struct SMarksNoted
    {
        CContTreeNode& node;
        ~SMarksNoted() { node.NoteImportMarks(); }
    } marksNoted{*this};

    std::vector<std::string> paths;
    for (const CSourceFileEntry& entry : m_sourceFiles) {
        // Project files may be listed but are never read.
        if (entry.IsIncluded() && !EqualNoCase(GetPathExtension(entry.m_strPath), ".dsp"))
            paths.push_back(entry.m_strPath);
    }
    // A cancelled import stops before its next file and does not sweep: it
    // has not met everything, and a cancel asks for nothing to be removed.
    std::vector<CImportFailure> failures;
    for (const std::string& path : paths) {
        if (pRun != nullptr && pRun->IsCancelRequested())
            return failures;
        CImportFailure failure;
        if (!ImportFile(sourceRoot, path, failure))
            failures.push_back(std::move(failure));
    }
    if (pRun != nullptr && pRun->IsCancelRequested())
        return failures;

    // What a file that could not be read defines is unknown: sweeping now
    // would take its classes and functions, and the author's work on them.
    if (failures.empty())
        SweepUnmarked();
    SortChildren(SORT_IF_FLAGGED);
    return failures;
}

bool CContTreeNodeManual::ImportFile(std::string_view sourceRoot, std::string_view path,
                                     CImportFailure& failure)
{
    const std::string fullPath = MakeAbsolute(sourceRoot, path);

    const std::string_view extension = GetPathExtension(fullPath);
    if (!EqualNoCase(extension, ".h") && !EqualNoCase(extension, ".cpp")) {
        // Nothing from the file is in the chapter: the author must know.
        LogLine(MSG_COMPATIBLE_SKIPPED, ToNativePathText(fullPath).c_str());
        return true;
    }

    std::string text;
    std::string reason;
    if (PathIsRelative(fullPath)) {
        // No source root, or a relative one: the path would name a file below
        // whatever folder the program happened to start in.
        reason = MSG_SOURCE_NO_ROOT;
    } else {
        int nError = 0;
        const int nResult =
            ReadRegularTextFile(fullPath, text, CVortanParser::MAX_SOURCE_BYTES, nError);
        if (nResult != REGULAR_READ_OK)
            reason = ReadFailureText(nResult, nError);
    }
    if (!reason.empty()) {
        LogLine(MSG_SOURCE_UNREADABLE, ToNativePathText(fullPath).c_str(), reason.c_str());
        failure.m_strPath = fullPath;
        failure.m_strReason = std::move(reason);
        return false;
    }

    CVortanParser parser(*this);
    parser.ParseBuffer(text, fullPath);
    LogText(ToNativePathText(fullPath));
    return true;
}
