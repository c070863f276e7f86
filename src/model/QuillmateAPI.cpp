#include "model/QuillmateAPI.h"

#include <cstdio>
#include <vector>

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
    if (!PathExists(path))
        return TRACK_OK;
    if (!recorded)
        return TRACK_EXISTED_BEFORE;
    FileTime fileTime = 0;
    const int code = ReadPageFileTime(path, fileTime);
    if (code != TRACK_OK)
        return code;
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
        // 在 Quillmate 首次产生此文件之前就已经存在。
        return "\xD4\xDA Quillmate "
               "\xCA\xD7\xB4\xCE\xB2\xFA\xC9\xFA\xB4\xCB\xCE\xC4\xBC\xFE\xD6\xAE\xC7\xB0\xBE\xCD"
               "\xD2\xD1\xBE\xAD\xB4\xE6\xD4\xDA\xA1\xA3";
    case TRACK_USER_MODIFIED:
        // 文件被用户修改。
        return "\xCE\xC4\xBC\xFE\xB1\xBB\xD3\xC3\xBB\xA7\xD0\xDE\xB8\xC4\xA1\xA3";
    case TRACK_CANNOT_OPEN:
        // 无法打开文件。
        return "\xCE\xDE\xB7\xA8\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE\xA1\xA3";
    case TRACK_NO_TIME:
        // 无法得到文件时间。
        return "\xCE\xDE\xB7\xA8\xB5\xC3\xB5\xBD\xCE\xC4\xBC\xFE\xCA\xB1\xBC\xE4\xA1\xA3";
    default:
        // 未知错误。
        return "\xCE\xB4\xD6\xAA\xB4\xED\xCE\xF3\xA1\xA3";
    }
}

// Walks up to the first folder that exists, then creates the missing ones
// top-down. The first character is never taken as a separator and a trailing
// backslash is passed over, so "\Docs" and "C:" end the walk. Each level is a
// substring of the path, whatever its length.
void MakeFolderPath(std::string_view path)
{
    std::vector<std::string_view> missing;
    std::string_view current = path;
    while (!PathExists(current)) {
        if (current.size() < 3)
            break;
        std::size_t i = current.find_last_of('\\', current.size() - 2);
        if (i == std::string_view::npos || i == 0)
            break;
        missing.push_back(current);
        current = current.substr(0, i);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        CreateSingleFolder(*it);
}
