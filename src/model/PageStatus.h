#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/PageChanges.h"

class CContTreeNode;
class CPageTexts;

// The state of every page of a project, as the page decision sees it: which
// pages generation would write, which it keeps as the author's, and which of
// those now describe declarations that have changed. Read-only.
class CPageStatus
{
public:
    enum
    {
        STATE_NEW = 0,     // the node's page is not written yet
        STATE_CURRENT = 1, // written by Quillmate and unchanged since
        STATE_EDITED = 2,  // changed by the author since Quillmate wrote it
        STATE_STALE = 3,   // edited, and generation would now write another text
        STATE_MISSING = 4, // recorded as written, but the file is gone
        STATE_ORPHAN = 5,  // a file Quillmate wrote that no node names any more
        STATE_MANUAL = 6,  // a chapter's own hand-made page
        STATE_BLOCKED = 7, // a folder or special file where the page goes: cannot be written
    };

    struct SRow
    {
        // Relative to the documentation folder, in the project's form.
        std::string strPath;
        // The node whose page it is; null for an orphan.
        const CContTreeNode* pNode = nullptr;
        int nState = STATE_NEW;
        // For a stale page: the declaration lines generated then and now.
        std::vector<std::string> vecThen;
        std::vector<std::string> vecNow;
        // For a stale documented page: what changed in its declarations and
        // comments since it was generated.
        std::vector<CPageChanges::SChange> vecChanges;
    };

    // Rows in tree order (pre-order), orphans last by path. `docFilesFolder`
    // is the model path of the documentation folder, with its backslash.
    // `pTexts`: the project's page texts (null: the nodes' own).
    static std::vector<SRow> Collect(const CContTreeNode& root, std::string_view docFilesFolder,
                                     const CPageTexts* pTexts = nullptr);

    // "new", "current", "edited", "stale", "missing", "orphan", "manual",
    // "blocked".
    static const char* GetStateName(int nState);
};
