#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/PageRecord.h"
#include "platform/FileSystem.h"

// Whether a generated page may replace what is at its path. Every page writer
// asks this one function, and the page status report answers with it.
//
//   at the path                     record of the path              decision
//   nothing                         any                             write
//   a symbolic link                 any                             refuse (never written through)
//   a folder or other special file  any                             refuse: code 3 with a page
//   time, else 1 a file                          bytes equal the record          the same bytes as
//   the new page: keep,
//                                                                   otherwise write (whatever its
//                                                                   time)
//   a file                          bytes differ from the record    refuse: code 2 (the author's
//   page) a file                          none (or no usable record)      the same bytes as the new
//   page: adopt;
//                                                                   otherwise the time rule of the
//                                                                   page times decides
//                                                                   (CheckPageFile)
//
// A file whose size and last-write time equal the record's is taken to hold
// the recorded bytes without being read; any other file is read and hashed.
class CPageDecision
{
public:
    enum
    {
        PAGE_WRITE = 0,  // write the new page
        PAGE_KEEP = 1,   // the file already holds Quillmate's page with these bytes
        PAGE_ADOPT = 2,  // an unrecorded file that holds exactly these bytes
        PAGE_REFUSE = 3, // leave the file alone; nCode says why
        PAGE_LINK = 4,   // a symbolic link at the path: left alone, reported as a failure
    };

    struct SFacts
    {
        // What fstatat(AT_SYMLINK_NOFOLLOW) found at the path; null for nothing.
        const struct stat* pFile = nullptr;
        // The record's entry for the path; null when there is none or no
        // usable record at all.
        const CPageRecord::SEntry* pEntry = nullptr;
        // The page time kept in the node.
        bool bRecorded = false;
        FileTime pageTime = 0;
        // The new page as it would reach the file (CR LF), and its hash. The
        // bytes are only read when there is no entry (pEntry null).
        std::string_view newBytes;
        std::uint64_t nNewHash = 0;
        // Reads the file's bytes; false when it cannot.
        std::function<bool(std::string&)> readFile;
    };

    struct SResult
    {
        int nAction = PAGE_WRITE;
        // PAGE_REFUSE: the tracking code (TRACK_ in QuillmateAPI.h).
        int nCode = 0;
        // The file's bytes matched the record only after reading them (its
        // stamp has changed: a copy, a checkout), so the record wants the new
        // stamp.
        bool bRestamp = false;
    };

    static SResult Decide(const SFacts& facts);

    // The time rule on what a stat found: 0 when the page may be written.
    static int CheckPageTime(const struct stat* pFile, bool bRecorded, FileTime pageTime);
};
