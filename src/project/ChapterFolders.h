#pragma once

#include <string>
#include <string_view>
#include <vector>

class CContTreeNode;
class CQuillmateDoc;

// Pages follow their chapter. A chapter's pages live in the folder its title
// names (GetDistinctPathName), so a new title renames that folder, and can
// renumber the folders of siblings whose names equal the old or the new one
// but for letter case. The folders move whole: generated pages, the pages the
// author edited and whatever else the author put there. The content record
// (CPageRecord) and the chapters' page fields move with them, so that the
// next generation finds every page where the tree now puts it, keeps the
// edited ones and writes no fresh template beside them.
//
// Paths are relative to the documentation folder, in the project's form
// (GB2312, "\" separators), with a trailing backslash.
class CChapterFolders
{
public:
    struct SMove
    {
        std::string strFrom;
        std::string strTo;
        bool operator==(const SMove&) const = default;
    };

    // The moves that giving `chapter` the title `newTitle` makes, for the
    // folders that exist (a folder never generated has nothing to carry).
    // False, with the message for the person in strError, when a folder the
    // tree would then use is there already and is not itself moved away: the
    // new title is refused. The tree is left as it is.
    static bool Plan(const CQuillmateDoc& doc, const CContTreeNode& chapter,
                     std::string_view newTitle, std::vector<SMove>& moves, std::string& strError);

    // Moves the folders, then the content record's entries below them, and
    // writes a Log line per folder. False, with the message in strError and
    // every folder back where it was, when a folder cannot be moved (the
    // record is then untouched).
    static bool Apply(const CQuillmateDoc& doc, const std::vector<SMove>& moves,
                      std::string& strError);

    // `path` (a page field) moved along when it lies below a moved folder.
    static std::string MovedPath(const std::vector<SMove>& moves, const std::string& path);
    // The page fields of the chapters of the tree below `node` (itself
    // included) moved along.
    static void FollowMoves(CContTreeNode& node, const std::vector<SMove>& moves);
};
