#include "project/ChapterFiles.h"

#include "model/ContTreeNodeManual.h"
#include "model/QuillmateHelpers.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

std::string CChapterFiles::MakeListedPath(const CQuillmateDoc& doc, std::string_view path)
{
    std::string listed(path);
    const std::string& sourceRoot = doc.m_localOpt.m_strSourceRoot;
    // An empty root is a prefix of every path and would strip nothing anyway.
    if (!sourceRoot.empty())
        StripPathPrefix(sourceRoot, listed);
    return listed;
}

int CChapterFiles::AddFiles(CQuillmateDoc& doc, CContTreeNodeManual& chapter,
                            const std::vector<std::string>& paths,
                            std::vector<CImportFailure>* pFailures)
{
    std::vector<CSourceFileEntry>& entries = chapter.GetSourceFiles();
    int nAdded = 0;
    for (const std::string& path : paths) {
        std::string listed = MakeListedPath(doc, path);
        bool bListed = false;
        for (const CSourceFileEntry& entry : entries)
            bListed = bListed || EqualNoCase(entry.m_strPath, listed);
        if (bListed)
            continue;
        CSourceFileEntry entry;
        entry.m_strPath = std::move(listed);
        entries.push_back(std::move(entry));
        ++nAdded;
    }
    // The list is rebuilt with the include flag alone, as the property dialog does.
    for (CSourceFileEntry& entry : entries)
        entry.m_nFlags = 1;
    doc.SetModifiedFlag();
    std::vector<CImportFailure> failures = CContentsCommands::ImportChapter(doc, chapter);
    if (pFailures != nullptr)
        *pFailures = std::move(failures);
    return nAdded;
}

bool CChapterFiles::RemoveFile(CQuillmateDoc& doc, CContTreeNodeManual& chapter, int index,
                               std::vector<CImportFailure>* pFailures)
{
    std::vector<CSourceFileEntry>& entries = chapter.GetSourceFiles();
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return false;
    entries.erase(entries.begin() + index);
    doc.SetModifiedFlag();
    std::vector<CImportFailure> failures = CContentsCommands::ImportChapter(doc, chapter);
    if (pFailures != nullptr)
        *pFailures = std::move(failures);
    return true;
}

bool CChapterFiles::SetIncluded(CContTreeNodeManual& chapter, int index, bool bInclude)
{
    std::vector<CSourceFileEntry>& entries = chapter.GetSourceFiles();
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return false;
    entries[static_cast<std::size_t>(index)].SetIncluded(bInclude);
    return true;
}
