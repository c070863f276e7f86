#include "model/PageDecision.h"

#include "model/PageTracking.h"

int CPageDecision::CheckPageTime(const struct stat* pFile, bool bRecorded, FileTime pageTime)
{
    if (pFile == nullptr)
        return TRACK_OK;
    if (!bRecorded)
        return TRACK_EXISTED_BEFORE;
    // A folder or a special file is nothing a page could be read from.
    if (!S_ISREG(pFile->st_mode))
        return TRACK_CANNOT_OPEN;
    const FileTime fileTime = FileTimeFromUnixNanoseconds(SFileStamp::FromStat(*pFile).nMtimeNs);
    return pageTime < fileTime ? TRACK_USER_MODIFIED : TRACK_OK;
}

bool CPageDecision::IsStampSettled(const SFileStamp& stamp, std::int64_t nRecordWrittenNs)
{
    return nRecordWrittenNs > 0 && stamp.nMtimeNs < nRecordWrittenNs - RECORD_MARGIN_NS;
}

bool CPageDecision::KeepsOnLook(const SLook& look)
{
    return look.bInputsUnchanged && look.bRecorded && look.bRegular &&
           FileTimeFromUnixNanoseconds(look.nMtimeNs) == look.pageTime;
}

bool CPageDecision::AdoptsUnrecorded(const SLook& look, bool bRecordRead,
                                     const std::function<bool()>& holdsPage)
{
    // Once the record is read its entry decides; without a page time the
    // node's claim rests on the bytes alone.
    return look.bInputsUnchanged && !look.bRecorded && !bRecordRead && look.bRegular && holdsPage &&
           holdsPage();
}

CPageDecision::SResult CPageDecision::Decide(const SFacts& facts)
{
    SResult result;
    const struct stat* file = facts.pFile;
    if (file == nullptr)
        return result;
    if (S_ISLNK(file->st_mode)) {
        result.nAction = PAGE_LINK;
        return result;
    }
    // Nothing a page could be written to: a failure to be fixed, not a page
    // the rule protects.
    if (!S_ISREG(file->st_mode)) {
        result.nAction = PAGE_NOT_FILE;
        return result;
    }

    std::string bytes;
    // What a kill cut short is no page of the author's: its bytes are a
    // start of what the program writes there. A file made at its name can
    // only have held this program's bytes.
    if (facts.bCut && static_cast<std::uint64_t>(file->st_size) < facts.newBytes.size() &&
        facts.readFile && facts.readFile(bytes) &&
        std::string_view(facts.newBytes).substr(0, bytes.size()) == bytes)
        return result;
    bytes.clear();
    if (const CPageRecord::SEntry* entry = facts.pEntry) {
        const SFileStamp stamp = SFileStamp::FromStat(*file);
        const bool bSameStamp = stamp == entry->stamp;
        // The stamp alone may keep a page, never give it away to be written over.
        if (bSameStamp && facts.nNewHash == entry->nBytesHash &&
            IsStampSettled(stamp, facts.nRecordWrittenNs)) {
            result.nAction = PAGE_KEEP;
            return result;
        }
        if (!facts.readFile || !facts.readFile(bytes)) {
            result.nAction = PAGE_REFUSE;
            result.nCode = TRACK_CANNOT_OPEN;
            return result;
        }
        const std::uint64_t nHash = CPageRecord::Hash(bytes);
        if (nHash != entry->nBytesHash) {
            // The very page this run would write is the program's, whatever
            // the record says (a run killed after placing it, before saving
            // its record).
            if (nHash == facts.nNewHash) {
                result.nAction = PAGE_KEEP;
                result.bRestamp = true;
                return result;
            }
            result.nAction = PAGE_REFUSE;
            result.nCode = TRACK_USER_MODIFIED;
            return result;
        }
        result.bRestamp = !bSameStamp;
        if (facts.nNewHash == entry->nBytesHash)
            result.nAction = PAGE_KEEP;
        return result;
    }

    // No record of this path: a file that already holds the new page is
    // taken over as it is; anything else is up to the page times.
    bool bHaveBytes = false;
    if (static_cast<std::uint64_t>(file->st_size) == facts.newBytes.size() && facts.readFile)
        bHaveBytes = facts.readFile(bytes);
    if (bHaveBytes && bytes == facts.newBytes) {
        result.nAction = PAGE_ADOPT;
        return result;
    }
    result.nCode = CheckPageTime(file, facts.bRecorded, facts.pageTime);
    if (result.nCode != TRACK_OK)
        result.nAction = PAGE_REFUSE;
    return result;
}
