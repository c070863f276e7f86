/*
 * Decides by last-write time whether a generated page may be overwritten, and reads the time to
 * remember once it has been written. Both ways share ReadPageFileTime and so its failure codes,
 * which GetTrackingText turns into text for the user.
 */
#include "model/PageTracking.h"

#include <cstdio>

#include "model/ModelTexts.h"

namespace {

// Opens the existing file for reading (a folder cannot be opened) just long
// enough to read its last-write time.
int ReadPageFileTime(std::string_view path, FileTime& fileTime)
{
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr)
        return TRACK_CANNOT_OPEN;
    const bool haveTime = GetLastWriteTime(path, fileTime);
    std::fclose(file);
    return haveTime ? TRACK_OK : TRACK_NO_TIME;
}

} // namespace

int CheckPageFile(bool recorded, FileTime pageTime, std::string_view path)
{
    // A page that was recorded but has since been deleted also passes, and so can be written
    // again.
    if (!PathExists(path))
        return TRACK_OK;
    if (!recorded)
        return TRACK_EXISTED_BEFORE;
    FileTime fileTime = 0;
    const int code = ReadPageFileTime(path, fileTime);
    if (code != TRACK_OK)
        return code;
    // Only a strictly newer file counts as edited: with 100 recorded, 100 or 90 passes and 101 is
    // refused.
    return pageTime < fileTime ? TRACK_USER_MODIFIED : TRACK_OK;
}

int RecordPageTime(FileTime& pageTime, std::string_view path)
{
    FileTime fileTime = 0;
    const int code = ReadPageFileTime(path, fileTime);
    if (code == TRACK_OK)
        pageTime = fileTime;
    return code;
}

const char* GetTrackingText(int code)
{
    switch (code) {
    case TRACK_OK:
        return "OK";
    case TRACK_EXISTED_BEFORE:
        return TXT_TRACK_EXISTED_BEFORE;
    case TRACK_USER_MODIFIED:
        return TXT_TRACK_USER_MODIFIED;
    case TRACK_CANNOT_OPEN:
        return TXT_TRACK_CANNOT_OPEN;
    case TRACK_NO_TIME:
        return TXT_TRACK_NO_TIME;
    default:
        return TXT_TRACK_UNKNOWN;
    }
}
