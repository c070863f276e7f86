#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClangImport/ImportRecords.h"

// An import engine that turns a chapter's files into plain records, which
// CRecordMerge then puts into the tree. (The compatible engine, the
// declaration parser, fills the tree as it reads and is run by the chapter's
// own ImportSources.)
class IImportEngine
{
public:
    virtual ~IImportEngine() = default;
    // False when the engine cannot run at all; `problems` says why, and also
    // holds what it will run without (English lines for the Log).
    virtual bool Prepare(std::vector<std::string>& problems) = 0;
    enum EParsed
    {
        PARSED_RECORDS,   // one record per path (model form, absolute), in the same order
        PARSED_UNCHANGED, // the same, holding only paths and read results
        PARSED_FAILED,    // files had to be parsed and the engine cannot run after all
    };
    // `nChapter` is the fingerprint of the chapter as it stands
    // (CChapterFingerprint). An engine that knows its files unchanged since
    // an import whose merge left the chapter with that fingerprint
    // (NoteMerged) may answer PARSED_UNCHANGED, with what that merge wrote
    // to the Log in `mergeLog`: a merge would change nothing. On
    // PARSED_FAILED `problems` says why, and nothing of `records` may be used.
    virtual EParsed ParseFiles(const std::vector<std::string>& paths, std::uint64_t nChapter,
                               std::vector<SFileRecords>& records,
                               std::vector<std::string>& problems,
                               std::vector<std::string>& mergeLog) = 0;
    // The records of the last ParseFiles are merged and swept: the chapter has
    // fingerprint `nChapter` now, and the merge wrote `mergeLog` (in the
    // pieces the Log was handed).
    virtual void NoteMerged(std::uint64_t /*nChapter*/,
                            const std::vector<std::string>& /*mergeLog*/)
    {
    }
};
