#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/PageRecord.h"
#include "platform/FileSystem.h"

// Whether a generated page may replace what is at its path: the one place
// that decides it. The generation asks it first on a look at the file
// (KeepsOnLook, AdoptsUnrecorded), then, with the page's text, Decide; the
// page status report answers with the same rules.
//
// clang-format off
//   at the path                      record of the path                    decision
//   ------------------------------   -----------------------------------   ---------------------------------
//   nothing                          any                                   write
//   a symbolic link                  any                                   refuse (never written through),
//                                                                          reported as a failure
//   a folder, FIFO or other          any                                   not a file: a failure, never
//     special file                                                         counted as kept by the rule
//   a file                           bytes equal the record                the same bytes as the new page:
//                                                                          keep, otherwise write (whatever
//                                                                          its time)
//   a file                           bytes differ from the record          the same bytes as the new page:
//                                                                          keep; otherwise refuse: code 2
//                                                                          (the author's page)
//   a file                           none (or no usable record)            the same bytes as the new page:
//                                                                          adopt; otherwise the time rule of
//                                                                          the page times (CheckPageTime)
//   a file cut short: a killed run   any                                   write
//     was making it at its name and
//     it holds the start of the new
//     page
// clang-format on
//
// "Bytes equal the record" is known without reading the file only when its
// size and last-write time equal the record's, the page's time lies safely
// before the record's own write (RECORD_MARGIN_NS: an edit of the same length
// within the same tick of a coarse clock keeps the time), and the file is to
// be kept, not written over. In every other case the file is read and hashed,
// so that neither a racily clean page nor a record line that only copies a
// size and time makes an edited page look generated.
class CPageDecision
{
public:
    enum
    {
        PAGE_WRITE = 0,    // write the new page
        PAGE_KEEP = 1,     // the file already holds Quillmate's page with these bytes
        PAGE_ADOPT = 2,    // an unrecorded file that holds exactly these bytes
        PAGE_REFUSE = 3,   // leave the file alone; nCode says why
        PAGE_LINK = 4,     // a symbolic link at the path: left alone, reported as a failure
        PAGE_NOT_FILE = 5, // a folder or special file at the path: left alone, a failure
    };

    // How far a page's last-write time must lie before the record's write for
    // the stamp alone to stand for the bytes: the coarsest clock of the file
    // systems pages live on (FAT's two seconds).
    static constexpr std::int64_t RECORD_MARGIN_NS = 2'000'000'000;

    struct SFacts
    {
        // What fstatat(AT_SYMLINK_NOFOLLOW) found at the path; null for nothing.
        const struct stat* pFile = nullptr;
        // The record's entry for the path; null when there is none or no
        // usable record at all.
        const CPageRecord::SEntry* pEntry = nullptr;
        // When the record was written (CPageRecord::GetWrittenNs); 0 for not
        // known, which leaves every stamp to be checked against the bytes.
        std::int64_t nRecordWrittenNs = 0;
        // The page time kept in the node.
        bool bRecorded = false;
        FileTime pageTime = 0;
        // The placing file of a killed run names the path as a page it was
        // making at its name, and the file holds fewer bytes than that page.
        bool bCut = false;
        // The new page as it would reach the file (CR LF), and its hash. The
        // bytes are only read when there is no entry (pEntry null) or the
        // page may be cut short (bCut).
        std::string_view newBytes;
        std::uint64_t nNewHash = 0;
        // Reads the file's bytes; false when it cannot.
        std::function<bool(std::string&)> readFile;
    };

    struct SResult
    {
        int nAction = PAGE_WRITE;
        // PAGE_REFUSE: the tracking code (TRACK_ in PageTracking.h).
        int nCode = 0;
        // The file's bytes matched the record only after reading them (its
        // stamp has changed: a copy, a checkout), so the record wants the new
        // stamp.
        bool bRestamp = false;
    };

    static SResult Decide(const SFacts& facts);

    // One look at the path before the page's text is made.
    struct SLook
    {
        // The pages of this run come from the inputs that made the files
        // there (CBuildState::ArePagesFrom).
        bool bInputsUnchanged = false;
        // The page time kept in the node.
        bool bRecorded = false;
        FileTime pageTime = 0;
        // A regular file is at the path, with this last-write time.
        bool bRegular = false;
        std::int64_t nMtimeNs = 0;
    };
    // Kept as it is, without its text: with unchanged inputs, the file is the
    // very one the node's page time says this program last left there. A page
    // changed since then is at worst kept, never written over.
    static bool KeepsOnLook(const SLook& look);
    // Adopted without reading the record: with unchanged inputs, a node
    // without a page time (one an import made anew) while the record is still
    // unread, and the regular file there holds exactly the page (asked of
    // holdsPage only then).
    static bool AdoptsUnrecorded(const SLook& look, bool bRecordRead,
                                 const std::function<bool()>& holdsPage);

    // The time rule on what a stat found: 0 when the page may be written.
    static int CheckPageTime(const struct stat* pFile, bool bRecorded, FileTime pageTime);
    // Whether a stamp equal to the record's stands for the recorded bytes: the
    // page's time lies safely before the record's write.
    static bool IsStampSettled(const SFileStamp& stamp, std::int64_t nRecordWrittenNs);
};
