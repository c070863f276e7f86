#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

// Tracking of generated pages: a page is written only when nothing is at its
// path, or when the file there is not newer than the time recorded right
// after the last generation wrote it.

enum
{
    TRACK_OK = 0,
    TRACK_EXISTED_BEFORE = 1,
    TRACK_USER_MODIFIED = 2,
    TRACK_CANNOT_OPEN = 3,
    TRACK_NO_TIME = 4,
};

// May the page at `path` be written? Read-only.
int CheckPageFile(bool recorded, FileTime pageTime, std::string_view path);

// Reads the last-write time of the file at `path` into `pageTime`; on failure
// `pageTime` is unchanged.
int RecordPageTime(FileTime& pageTime, std::string_view path);

// The text of a status code (GB2312).
const char* GetTrackingText(int code);
