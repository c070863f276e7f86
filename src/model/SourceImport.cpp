#include <string>
#include <vector>

#include "VortanParser/VortanParser.h"
#include "model/ContTreeNodeManual.h"
#include "model/QuillmateHelpers.h"
#include "platform/CancelRequest.h"
#include "platform/LogSink.h"
#include "project/CurrentProject.h"
#include "project/LocalOpt.h"

void CContTreeNodeManual::ImportSources()
{
    ClearMarks();

    std::vector<std::string> paths;
    for (const CSourceFileEntry& entry : m_sourceFiles) {
        // Project files may be listed but are never read.
        if (entry.IsIncluded() && !EqualNoCase(GetPathExtension(entry.m_strPath), ".dsp"))
            paths.push_back(entry.m_strPath);
    }
    // A cancelled import stops before its next file and does not sweep: it
    // has not met everything, and a cancel asks for nothing to be removed.
    for (const std::string& path : paths) {
        if (CCancelRequest::IsSet())
            return;
        ImportFile(path);
    }
    if (CCancelRequest::IsSet())
        return;

    SweepUnmarked();
    SortChildren(SORT_IF_FLAGGED);
}

void CContTreeNodeManual::ImportFile(std::string_view path)
{
    const CLocalOpt* localOpt = GetLocalOpt();
    const std::string fullPath =
        localOpt != nullptr ? localOpt->MakeAbsolute(path) : std::string(path);

    const std::string_view extension = GetPathExtension(fullPath);
    if (!EqualNoCase(extension, ".h") && !EqualNoCase(extension, ".cpp"))
        return;

    CVortanParser parser(*this);
    parser.Parse(fullPath);
    // A file that could not be read is logged all the same.
    LogText(fullPath);
}
