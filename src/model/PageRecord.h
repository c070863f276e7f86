#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AtomicFile.h"

class CContTreeNode;

// The content record of the generated pages: a text file in the
// documentation folder that remembers, for every page Quillmate wrote, what
// it wrote there. Unlike the page times kept in the nodes it belongs to the
// path, so it survives renamed chapters, copied folders and nodes that an
// import dropped and found again.
//
// File (CR LF line ends, GB2312 text):
//   Quillmate page record 1
//   P <size> <mtime> <bytes hash> <text hash> <path>     one per page
//   D <declaration line>                                  zero or more, after its P line
//   S <source line>                                       zero or more, after its D lines
//   E <number of P lines> <hash of every byte before this line>
// <size> and <mtime> (nanoseconds since 1970) are the file's as written, so
// an untouched page is recognised without reading it; the hashes are 16 hex
// digits of the bytes written (CR LF) and of the generated text (LF). The
// path is relative to the documentation folder in the project's form
// ("Guide\CFoo\Bar.htm"). The D lines are the page's declarations as
// generated, shown when the page has gone stale; the S lines, written for
// documented pages only, what such a page was made from (CPageTexts::
// CollectSources), from which a stale page says what changed. In paths and declarations
// '%' and every byte below 0x20 are written as '%' and two hex digits. A file
// that breaks any of this is damaged as a whole.
class CPageRecord
{
public:
    struct SEntry
    {
        SFileStamp stamp;
        std::uint64_t nBytesHash = 0;
        std::uint64_t nTextHash = 0;
        std::vector<std::string> vecDeclarations;
        std::vector<std::string> vecSources;
    };

    enum
    {
        RECORD_LOADED = 0,
        RECORD_MISSING = 1,
        RECORD_DAMAGED = 2,
    };

    static constexpr const char* FILE_NAME = ".quillmate-pages";
    // Beside the record: every page a run is about to place, appended before
    // the page is renamed into place (or made at its name, where nothing
    // was) and removed once the record that holds them is saved. A run
    // killed in between (or a record that could not be saved) leaves it,
    // and the pages it names that hold exactly what was to be placed are the
    // program's (ApplyPlacing), whatever the record says.
    //   P <size> 0 <bytes hash> <text hash> <path>, D and S lines as above,
    //   J <hash of the piece's lines before this one>
    static constexpr const char* PLACING_FILE_NAME = ".quillmate-placing";

    // 64-bit FNV-1a: a change detector, not a protection against forgery
    // (whoever can forge the record can edit the pages anyway).
    static std::uint64_t Hash(std::string_view bytes);
    // Both hashes of a generated page in one pass: of its text (LF) and of
    // the bytes a text-mode file gets from it (every LF as CR LF), without
    // making those bytes.
    static void HashPage(std::string_view text, std::uint64_t& nBytesHash,
                         std::uint64_t& nTextHash);

    // The lines a page's generated text derives from its declarations: a
    // function's signatures, or a class's header file and listed members.
    static std::vector<std::string> CollectDeclarationLines(const CContTreeNode& node);

    // Reads the record from the open documentation folder; a link or any
    // other non-regular file there counts as damaged. The placing file is
    // the caller's to take in.
    int Load(int dirFd);
    // Reads the record from its model path, with the placing file beside it
    // taken in (ApplyPlacing; the record counts as unchanged).
    int LoadFile(std::string_view winPath);
    int Parse(std::string_view bytes);
    std::string Format() const;
    // The same text handed to `sink` in pieces, in order; a sink that answers
    // false gets nothing more.
    void FormatTo(const std::function<bool(std::string_view)>& sink) const;

    // One piece of the placing file, for the page at `path` (its stamp's
    // time is not known before the page is placed, and not written).
    static std::string FormatPlacing(const std::string& path, const SEntry& entry);
    // The whole pieces of a placing file's bytes, in order (a piece cut
    // short, or damaged, is left out).
    static std::vector<std::pair<std::string, SEntry>> ParsePlacing(std::string_view bytes);
    // Takes in the placing file of the open documentation folder: each page
    // it names whose file holds the placed bytes gets that entry, with the
    // file's stamp. A page made at its name may instead have been cut short
    // by the kill: the paths whose file holds fewer bytes than were to be
    // placed go to pCut (the program's to write again when what they hold
    // begins the page). True when an entry changed.
    bool ApplyPlacing(int dirFd, std::set<std::string>* pCut = nullptr);

    const SEntry* Find(const std::string& path) const;
    void Set(const std::string& path, SEntry entry);
    const std::map<std::string, SEntry>& GetEntries() const { return m_entries; }
    bool IsChanged() const { return m_bChanged; }
    void SetChanged(bool bChanged) { m_bChanged = bChanged; }
    // The record file's last-write time (nanoseconds since 1970) when it was
    // read from a file; 0 otherwise. A page stamp is only as good as the
    // time between the page's write and the record's (CPageDecision).
    std::int64_t GetWrittenNs() const { return m_nWrittenNs; }

private:
    // Reads and parses the open record file, then closes it.
    int ParseFd(int fd);

    std::map<std::string, SEntry> m_entries;
    bool m_bChanged = false;
    std::int64_t m_nWrittenNs = 0;
};
