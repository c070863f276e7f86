#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "model/PageDecision.h"
#include "model/PageRecord.h"
#include "model/PageTracking.h"

namespace {

// Every way a page is kept, written, adopted or left alone, decided on facts
// made up in memory.

constexpr std::int64_t kSecond = 1'000'000'000;
// The file's last-write time.
constexpr std::int64_t kFileNs = 1'700'000'000 * kSecond + 123'456'789;
// The same instant as kFileNs in the unit of page times, so that "same" rows compare equal after
// conversion.
const FileTime kFileTime = FileTimeFromUnixNanoseconds(kFileNs);

// The page as the record says it was written, the same length edited by the
// author, and another page that generation would write now.
const std::string kRecorded = "<p>page</p>\r\n";
// 13 bytes, like kRecorded, so the size cannot reveal the edit and only the bytes or their hash
// can.
const std::string kEdited = "<p>mine</p>\r\n";
const std::string kOther = "<p>another page</p>\r\n";

// What the path holds. "nothing" is passed as a null pFile, the others as a mode in the stat
// result.
enum class At
{
    nothing,
    link,
    folder,
    fifo,
    file,
};
// What the record knows of the page; "none" is passed as a null pEntry.
enum class Entry
{
    none,
    sameStamp, // size and time equal the file's
    oldStamp,  // a copy or checkout gave the file a new time
};
// When the record was written, relative to the file's time: 10 seconds later, 1 second later, or 0
// for unknown.
enum class RecordTime
{
    settled, // written well after the page
    racy,    // within the margin: a coarse clock may not show an edit
    unknown,
};
// What reading the file yields. It matters only in rows where the file is read, apart from the
// size it gives the stat result.
enum class Bytes
{
    recorded,
    edited,
    other, // exactly the page generation would write
    unreadable,
};
// The time held by the node itself, separate from the record entry; it decides when there is no
// entry.
enum class PageTime
{
    none,
    same,  // the node's page time is the file's
    older, // the file was touched after the node's page time
};

// The fields up to pageTime are the situation, the last four are the expected outcome.
struct SRow
{
    const char* name;
    At at;
    Entry entry;
    RecordTime recordTime;
    Bytes bytes;
    bool bNewIsRecorded; // generation would write the recorded bytes again
    PageTime pageTime;
    int nAction;
    int nCode;
    // True where the bytes prove to be the recorded ones although the stamp's time differs, so the
    // entry's stamp needs renewing.
    bool bRestamp;
    bool bReads;
};

// Short names keep the table columns narrow.
constexpr int WRITE = CPageDecision::PAGE_WRITE;
constexpr int KEEP = CPageDecision::PAGE_KEEP;
constexpr int ADOPT = CPageDecision::PAGE_ADOPT;
constexpr int REFUSE = CPageDecision::PAGE_REFUSE;
constexpr int LINK = CPageDecision::PAGE_LINK;
constexpr int NOT_FILE = CPageDecision::PAGE_NOT_FILE;

// clang-format off
const SRow kRows[] = {
    // name                                   at          entry             record time          bytes              new=rec page time        action    code                  restamp reads
    {"nothing there",                         At::nothing, Entry::none,      RecordTime::settled, Bytes::recorded,   false, PageTime::none,   WRITE,    TRACK_OK,             false, false},
    {"a link, recorded",                      At::link,    Entry::sameStamp, RecordTime::settled, Bytes::recorded,   true,  PageTime::same,   LINK,     TRACK_OK,             false, false},
    {"a folder is a failure, not a keep",     At::folder,  Entry::none,      RecordTime::settled, Bytes::recorded,   false, PageTime::same,   NOT_FILE, TRACK_OK,             false, false},
    {"a FIFO is a failure, never read",       At::fifo,    Entry::sameStamp, RecordTime::settled, Bytes::recorded,   false, PageTime::none,   NOT_FILE, TRACK_OK,             false, false},
    {"untouched, same page: kept unread",     At::file,    Entry::sameStamp, RecordTime::settled, Bytes::recorded,   true,  PageTime::same,   KEEP,     TRACK_OK,             false, false},
    {"untouched, new page: read, written",    At::file,    Entry::sameStamp, RecordTime::settled, Bytes::recorded,   false, PageTime::same,   WRITE,    TRACK_OK,             false, true},
    {"forged line: size and time only",       At::file,    Entry::sameStamp, RecordTime::settled, Bytes::edited,     false, PageTime::same,   REFUSE,   TRACK_USER_MODIFIED,  false, true},
    {"racily clean edit, same page",          At::file,    Entry::sameStamp, RecordTime::racy,    Bytes::edited,     true,  PageTime::same,   REFUSE,   TRACK_USER_MODIFIED,  false, true},
    {"racily clean edit, new page",           At::file,    Entry::sameStamp, RecordTime::racy,    Bytes::edited,     false, PageTime::same,   REFUSE,   TRACK_USER_MODIFIED,  false, true},
    {"racy but untouched: kept",              At::file,    Entry::sameStamp, RecordTime::racy,    Bytes::recorded,   true,  PageTime::same,   KEEP,     TRACK_OK,             false, true},
    {"record time unknown: bytes decide",     At::file,    Entry::sameStamp, RecordTime::unknown, Bytes::edited,     true,  PageTime::same,   REFUSE,   TRACK_USER_MODIFIED,  false, true},
    {"copied, same bytes, same page",         At::file,    Entry::oldStamp,  RecordTime::settled, Bytes::recorded,   true,  PageTime::older,  KEEP,     TRACK_OK,             true,  true},
    {"copied, same bytes, new page",          At::file,    Entry::oldStamp,  RecordTime::settled, Bytes::recorded,   false, PageTime::older,  WRITE,    TRACK_OK,             true,  true},
    {"edited since the record",               At::file,    Entry::oldStamp,  RecordTime::settled, Bytes::edited,     false, PageTime::older,  REFUSE,   TRACK_USER_MODIFIED,  false, true},
    {"placed, not yet recorded: kept",        At::file,    Entry::oldStamp,  RecordTime::settled, Bytes::other,      false, PageTime::older,  KEEP,     TRACK_OK,             true,  true},
    {"recorded but unreadable",               At::file,    Entry::oldStamp,  RecordTime::settled, Bytes::unreadable, false, PageTime::same,   REFUSE,   TRACK_CANNOT_OPEN,    false, true},
    {"unrecorded, holds the new page",        At::file,    Entry::none,      RecordTime::settled, Bytes::other,      false, PageTime::none,   ADOPT,    TRACK_OK,             false, true},
    {"unrecorded, there before",              At::file,    Entry::none,      RecordTime::settled, Bytes::edited,     false, PageTime::none,   REFUSE,   TRACK_EXISTED_BEFORE, false, false},
    {"unrecorded, page time current",         At::file,    Entry::none,      RecordTime::settled, Bytes::edited,     false, PageTime::same,   WRITE,    TRACK_OK,             false, false},
    {"unrecorded, touched after page time",   At::file,    Entry::none,      RecordTime::settled, Bytes::edited,     false, PageTime::older,  REFUSE,   TRACK_USER_MODIFIED,  false, false},
};
// clang-format on

TEST(PageDecision, Table)
{
    // A matching stamp avoids the read only if the record is settled and the page stays the same.
    // Before a recorded file is overwritten its bytes are read even then: the "forged line" row
    // has matching size and time but edited bytes, and must be refused.
    for (const SRow& row : kRows) {
        SCOPED_TRACE(row.name);
        // Unreadable files fall into the last branch too; their 13 bytes only supply a size, since
        // the reader fails before handing them out.
        const std::string fileBytes = row.bytes == Bytes::recorded ? kRecorded
                                      : row.bytes == Bytes::other  ? kOther
                                                                   : kEdited;
        struct stat st = {};
        // The file type bits choose between link, folder, FIFO and regular file. A link is seen as
        // a link, as lstat would report it.
        st.st_mode = row.at == At::link     ? S_IFLNK | 0777
                     : row.at == At::folder ? S_IFDIR | 0755
                     : row.at == At::fifo   ? S_IFIFO | 0644
                                            : S_IFREG | 0644;
        st.st_size = static_cast<off_t>(fileBytes.size());
        st.st_mtim.tv_sec = kFileNs / kSecond;
        st.st_mtim.tv_nsec = kFileNs % kSecond;

        CPageRecord::SEntry entry;
        entry.stamp.nSize = kRecorded.size();
        // Only the time is moved, by 60 seconds; the size still matches, as after a copy or
        // checkout.
        entry.stamp.nMtimeNs = row.entry == Entry::sameStamp ? kFileNs : kFileNs - 60 * kSecond;
        // Always the hash of the recorded page, so an edited file differs from it whatever the
        // stamp says.
        entry.nBytesHash = CPageRecord::Hash(kRecorded);

        const std::string newBytes = row.bNewIsRecorded ? kRecorded : kOther;
        CPageDecision::SFacts facts;
        facts.pFile = row.at == At::nothing ? nullptr : &st;
        facts.pEntry = row.entry == Entry::none ? nullptr : &entry;
        // With a file time of T, T + 10 s counts as settled and T + 1 s is still within the margin
        // where the bytes must be checked.
        facts.nRecordWrittenNs = row.recordTime == RecordTime::settled ? kFileNs + 10 * kSecond
                                 : row.recordTime == RecordTime::racy  ? kFileNs + kSecond
                                                                       : 0;
        // Without a recorded time, pageTime below still holds the file's time; this flag alone
        // must keep it from being used.
        facts.bRecorded = row.pageTime != PageTime::none;
        facts.pageTime = row.pageTime == PageTime::older ? kFileTime - 10'000'000 : kFileTime;
        facts.newBytes = newBytes;
        facts.nNewHash = CPageRecord::Hash(newBytes);
        bool bRead = false;
        // Stands in for reading the file and notes the call before it can fail, so a failed
        // attempt counts as a read as well.
        facts.readFile = [&](std::string& out) {
            bRead = true;
            if (row.bytes == Bytes::unreadable)
                return false;
            out = fileBytes;
            return true;
        };

        const CPageDecision::SResult result = CPageDecision::Decide(facts);
        EXPECT_EQ(result.nAction, row.nAction);
        EXPECT_EQ(result.nCode, row.nCode);
        EXPECT_EQ(result.bRestamp, row.bRestamp);
        // Catches a needless read as well as a missing one; the FIFO row must not read at all,
        // since opening a FIFO can block.
        EXPECT_EQ(bRead, row.bReads);
    }
}

// The decisions taken on a look at the path, before the page's text is made.
TEST(PageDecision, LookTable)
{
    // The first fields describe the look, bRecordRead and bHolds feed the adoption check, and the
    // last three are expected.
    struct SLookRow
    {
        const char* name;
        bool bInputsUnchanged;
        bool bRecorded;
        bool bRegular;
        std::int64_t nMtimeNs;
        bool bRecordRead;
        // The answer the callback would give. It is true in some rows where it must not be asked,
        // so that a wrong question would also lead to a wrong adoption.
        bool bHolds;
        bool bKeeps;
        bool bAdopts;
        bool bAsksBytes;
    };
    // clang-format off
    const SLookRow rows[] = {
        // name                               unchanged recorded regular mtime                record-read holds  keeps  adopts asks
        {"the file the page time names",      true,     true,    true,   kFileNs,             false,      false, true,  false, false},
        {"inputs changed",                    false,    true,    true,   kFileNs,             false,      false, false, false, false},
        {"touched since",                     true,     true,    true,   kFileNs + kSecond,   false,      false, false, false, false},
        {"not a regular file",                true,     true,    false,  kFileNs,             false,      false, false, false, false},
        {"new node, page there",              true,     false,   true,   kFileNs,             false,      true,  false, true,  true},
        {"new node, other bytes there",       true,     false,   true,   kFileNs,             false,      false, false, false, true},
        {"new node, record already read",     true,     false,   true,   kFileNs,             true,       true,  false, false, false},
        {"new node, inputs changed",          false,    false,   true,   kFileNs,             false,      true,  false, false, false},
        {"new node, nothing there",           true,     false,   false,  0,                   false,      true,  false, false, false},
    };
    // clang-format on
    for (const SLookRow& row : rows) {
        SCOPED_TRACE(row.name);
        CPageDecision::SLook look;
        look.bInputsUnchanged = row.bInputsUnchanged;
        look.bRecorded = row.bRecorded;
        // The same in every row, also for new nodes: there it equals the file's time, yet the page
        // must not be kept, because bRecorded is false.
        look.pageTime = kFileTime;
        look.bRegular = row.bRegular;
        look.nMtimeNs = row.nMtimeNs;
        // Keeping needs all four: inputs unchanged, a recorded time, a regular file, and a file
        // time equal to the page time. One second of difference is enough to fail.
        EXPECT_EQ(CPageDecision::KeepsOnLook(look), row.bKeeps);
        bool bAsked = false;
        // The bytes are asked for last, once inputs are unchanged, the node has no page time, the
        // path is a regular file and the record has not been read yet.
        EXPECT_EQ(CPageDecision::AdoptsUnrecorded(look, row.bRecordRead,
                                                  [&] {
                                                      bAsked = true;
                                                      return row.bHolds;
                                                  }),
                  row.bAdopts);
        // Separates a refusal on the facts from one on the bytes: "other bytes there" asks and is
        // told no, "nothing there" must not ask.
        EXPECT_EQ(bAsked, row.bAsksBytes);
    }
}

} // namespace
