#include "model/PageDecision.h"

#include "model/QuillmateAPI.h"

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
    if (!S_ISREG(file->st_mode)) {
        result.nAction = PAGE_REFUSE;
        result.nCode = CheckPageTime(file, facts.bRecorded, facts.pageTime);
        return result;
    }

    std::string bytes;
    bool bHaveBytes = false;
    if (const CPageRecord::SEntry* entry = facts.pEntry) {
        bool bOurs = SFileStamp::FromStat(*file) == entry->stamp;
        if (!bOurs) {
            if (!facts.readFile || !facts.readFile(bytes)) {
                result.nAction = PAGE_REFUSE;
                result.nCode = TRACK_CANNOT_OPEN;
                return result;
            }
            bOurs = CPageRecord::Hash(bytes) == entry->nBytesHash;
            result.bRestamp = bOurs;
        }
        if (!bOurs) {
            result.nAction = PAGE_REFUSE;
            result.nCode = TRACK_USER_MODIFIED;
        } else if (facts.nNewHash == entry->nBytesHash) {
            result.nAction = PAGE_KEEP;
        }
        return result;
    }

    // No record of this path: a file that already holds the new page is
    // taken over as it is; anything else is up to the page times.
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
