#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "project/ChapterFolders.h"

class CQuillmateDoc;

// The chapter folders that renames moved since the project file was last
// saved. A rename moves its folders at once (the pages must be where the tree
// puts them for the next generation), but the project file learns the new
// title only when it is saved. Until then the moves are written down here, so
// that the folders and the saved project never disagree for long: a save
// forgets them, closing without a save puts them back, and a process that
// ended before either (a crash, a kill) leaves them for the next open to put
// back.
//
// The file ".quillmate-moves" in the documentation folder (CR LF lines,
// GB2312 paths relative to the documentation folder, as CChapterFolders
// writes them):
//   Quillmate chapter moves 1
//   H <16 hex digits: hash of the project file the moves are not in>
//   G                    one per rename, then its moves
//   F <from>
//   T <to>
// The process that made the moves holds an flock on the file while it is
// open, so that another process opening the project leaves a live session's
// moves alone; the system drops the lock when that process ends.
class CChapterMoveJournal
{
public:
    static constexpr const char* FILE_NAME = ".quillmate-moves";

    CChapterMoveJournal() = default;
    ~CChapterMoveJournal();
    CChapterMoveJournal(const CChapterMoveJournal&) = delete;
    CChapterMoveJournal& operator=(const CChapterMoveJournal&) = delete;

    // Writes down the moves of one rename, to the disk, before they are made.
    // False, with the reason in strError, when the file cannot be written:
    // the moves must then not be made.
    bool Record(const CQuillmateDoc& doc, const std::vector<CChapterFolders::SMove>& moves,
                std::string& strError);
    // Takes back the last Record, whose moves were not made after all.
    void DropLast();
    // The project file now holds the moves.
    void Forget();
    // The moves recorded since the last save go back, last first; the
    // project file on disk names the folders as they were.
    void Revert(const CQuillmateDoc& doc);
    bool HasMoves() const { return !m_groups.empty(); }

    // At open: puts back the moves that a process which has ended left
    // written down against the project file whose bytes hash to
    // nProjectHash. Moves written against another project file were saved
    // after all (the process ended between its save and Forget) and are
    // dropped. A live process's moves stay as they are.
    static void Settle(const CQuillmateDoc& doc, std::uint64_t nProjectHash);

    // The moves of one rename.
    using Group = std::vector<CChapterFolders::SMove>;
    // The file's bytes, and back; false for bytes that break the format.
    static std::string Format(std::uint64_t nProjectHash, const std::vector<Group>& groups);
    static bool Parse(const std::string& bytes, std::uint64_t& nProjectHash,
                      std::vector<Group>& groups);

private:
    // Puts each group's folders back, last group first.
    static void PutBack(const CQuillmateDoc& doc, const std::vector<Group>& groups);
    bool WriteAll(std::string& strError);
    void Close(bool bRemove);

    int m_fd = -1;
    std::string m_strNativePath;
    std::uint64_t m_nProjectHash = 0;
    std::vector<Group> m_groups;
};
