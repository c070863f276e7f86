#include "project/ChapterFiles.h"

#include "model/ContTreeNodeManual.h"
#include "model/TextMatch.h"
#include "project/ContentsCommands.h"
#include "project/ContentsObserver.h"
#include "project/QuillmateDoc.h"

namespace {

// The list is rebuilt with the include flag alone: other flag bits a file
// once carried do not survive an edit of the list.
void IncludeAll(std::vector<CSourceFileEntry>& entries)
{
    for (CSourceFileEntry& entry : entries)
        entry.m_nFlags = 1;
}

void TellSourceFiles(CQuillmateDoc& doc, CContTreeNodeManual& chapter)
{
    if (IContentsObserver* observer = doc.GetContentsObserver())
        observer->OnSourceFilesChanged(doc, chapter);
}

} // namespace

std::string CChapterFiles::MakeListedPath(const CQuillmateDoc& doc, std::string_view path)
{
    return MakeListedPath(doc.m_localOpt.m_strSourceRoot, path);
}

std::string CChapterFiles::MakeListedPath(std::string_view sourceRoot, std::string_view path)
{
    std::string listed(path);
    // An empty root is a prefix of every path and would strip nothing anyway.
    if (!sourceRoot.empty())
        StripPathPrefix(sourceRoot, listed);
    return listed;
}

int CChapterFiles::FindFile(const std::vector<CSourceFileEntry>& entries, std::string_view listed)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (EqualNoCase(entries[i].m_strPath, listed))
            return static_cast<int>(i);
    }
    return -1;
}

bool CChapterFiles::AppendFile(std::string_view sourceRoot, std::vector<CSourceFileEntry>& entries,
                               std::string_view path)
{
    std::string listed = MakeListedPath(sourceRoot, path);
    // Compared in listed form, since that is how the entries are stored. With an empty root, "a.h"
    // followed by "A.H" leaves one entry, spelled "a.h".
    if (FindFile(entries, listed) >= 0)
        return false;
    CSourceFileEntry entry;
    entry.m_strPath = std::move(listed);
    entries.push_back(std::move(entry));
    return true;
}

std::vector<CSourceFileEntry> CChapterFiles::MakeFileList(std::string_view sourceRoot,
                                                          const std::vector<std::string>& paths)
{
    std::vector<CSourceFileEntry> entries;
    for (const std::string& path : paths)
        AppendFile(sourceRoot, entries, path);
    IncludeAll(entries);
    return entries;
}

std::vector<CSourceFileEntry>
CChapterFiles::MakeIncludedList(const std::vector<std::string>& listed)
{
    // One entry for each path, in the same order and with no check for duplicates; MakeList relies
    // on this to match flags by index.
    std::vector<CSourceFileEntry> entries(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i)
        entries[i].m_strPath = listed[i];
    IncludeAll(entries);
    return entries;
}

std::vector<CSourceFileEntry> CChapterFiles::MakeList(const std::vector<std::string>& listed,
                                                      const std::vector<bool>& included)
{
    std::vector<CSourceFileEntry> entries = MakeIncludedList(listed);
    // Files beyond the end of `included` stay included, and surplus flags are ignored: three files
    // with the single flag false exclude just the first.
    for (std::size_t i = 0; i < entries.size() && i < included.size(); ++i)
        entries[i].SetIncluded(included[i]);
    return entries;
}

int CChapterFiles::AddFiles(CQuillmateDoc& doc, CContTreeNodeManual& chapter,
                            const std::vector<std::string>& paths,
                            std::vector<CImportFailure>* pFailures)
{
    std::vector<CSourceFileEntry>& entries = chapter.GetSourceFiles();
    int nAdded = 0;
    for (const std::string& path : paths) {
        if (AppendFile(doc.m_localOpt.m_strSourceRoot, entries, path))
            ++nAdded;
    }
    IncludeAll(entries);
    doc.SetModifiedFlag();
    TellSourceFiles(doc, chapter);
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
    TellSourceFiles(doc, chapter);
    std::vector<CImportFailure> failures = CContentsCommands::ImportChapter(doc, chapter);
    if (pFailures != nullptr)
        *pFailures = std::move(failures);
    return true;
}

bool CChapterFiles::SetIncluded(CQuillmateDoc& doc, CContTreeNodeManual& chapter, int index,
                                bool bInclude)
{
    std::vector<CSourceFileEntry>& entries = chapter.GetSourceFiles();
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return false;
    CSourceFileEntry& entry = entries[static_cast<std::size_t>(index)];
    if (entry.IsIncluded() != bInclude) {
        entry.SetIncluded(bInclude);
        doc.SetModifiedFlag();
        TellSourceFiles(doc, chapter);
    }
    return true;
}
