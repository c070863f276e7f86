#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/ImportFailure.h"

class CQuillmateDoc;
class CContTreeNodeManual;
struct CSourceFileEntry;

// The rule of a chapter's source-file list and the file list window's flows
// on it. The windows, the node property dialog and the command line only show
// the list and hand over what the user picked.
class CChapterFiles
{
public:
    // The path as a chapter lists it: relative to the project's source root
    // when it lies inside it (letter case ignored), otherwise unchanged.
    static std::string MakeListedPath(const CQuillmateDoc& doc, std::string_view path);
    static std::string MakeListedPath(std::string_view sourceRoot, std::string_view path);

    // The index of the entry that lists `listed`, letter case ignored, or -1.
    static int FindFile(const std::vector<CSourceFileEntry>& entries, std::string_view listed);
    // Appends `path` as MakeListedPath lists it unless the list already holds
    // it in any letter case. The new entry is included. True when appended.
    static bool AppendFile(std::string_view sourceRoot, std::vector<CSourceFileEntry>& entries,
                           std::string_view path);
    // A chapter's list from picked paths: each appended by AppendFile, then
    // every entry included.
    static std::vector<CSourceFileEntry> MakeFileList(std::string_view sourceRoot,
                                                      const std::vector<std::string>& paths);
    // A list as the user edited it (entries already listed, in order): every
    // entry included.
    static std::vector<CSourceFileEntry> MakeIncludedList(const std::vector<std::string>& listed);
    // The same with each entry's include state as the user left it.
    static std::vector<CSourceFileEntry> MakeList(const std::vector<std::string>& listed,
                                                  const std::vector<bool>& included);

    // Add files: each picked path (model form) is listed by MakeListedPath and
    // appended unless the list already holds it in any letter case. Then every
    // entry is included again, the project is marked modified and the chapter
    // re-imported, even when nothing new was appended. Returns the number of
    // entries appended; the files the import could not read go to pFailures.
    static int AddFiles(CQuillmateDoc& doc, CContTreeNodeManual& chapter,
                        const std::vector<std::string>& paths,
                        std::vector<CImportFailure>* pFailures = nullptr);

    // Removes entry `index`, marks the project modified and re-imports the
    // chapter. False, with nothing done, when there is no such entry.
    static bool RemoveFile(CQuillmateDoc& doc, CContTreeNodeManual& chapter, int index,
                           std::vector<CImportFailure>* pFailures = nullptr);

    // The include check box (and the command line's include): the entry's
    // flag changes and, when it did change, the project is marked modified;
    // nothing is re-imported, the next import of the chapter honours it.
    // False, with nothing done, when there is no such entry.
    static bool SetIncluded(CQuillmateDoc& doc, CContTreeNodeManual& chapter, int index,
                            bool bInclude);
};
