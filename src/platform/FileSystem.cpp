#include "platform/FileSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/PlatformPath.h"

namespace {

// 1601-01-01 to 1970-01-01 in seconds, and in 100-nanosecond units.
constexpr std::int64_t kEpochDifferenceSeconds = 11644473600LL;
constexpr std::int64_t kEpochDifference100ns = kEpochDifferenceSeconds * 10000000LL;

bool StatPath(std::string_view winPath, struct stat& st)
{
    std::string native;
    if (!ToNativePath(winPath, native))
        return false;
    return ::stat(native.c_str(), &st) == 0;
}

// Floor division, so that times before 1970 round the same way as after.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

void CollapseCrLf(std::string& text)
{
    char* begin = text.data();
    char* end = begin + text.size();
    char* cr = static_cast<char*>(std::memchr(begin, '\r', text.size()));
    if (cr == nullptr)
        return;
    char* out = cr;
    for (char* in = cr; in != end; ++in) {
        if (*in == '\r' && in + 1 != end && in[1] == '\n')
            continue;
        *out++ = *in;
    }
    text.resize(static_cast<std::size_t>(out - begin));
}

bool PathExists(std::string_view winPath)
{
    struct stat st;
    return StatPath(winPath, st);
}

bool IsFolder(std::string_view winPath)
{
    struct stat st;
    return StatPath(winPath, st) && S_ISDIR(st.st_mode);
}

bool CreateSingleFolder(std::string_view winPath)
{
    std::string native;
    if (!ToNativePath(winPath, native))
        return false;
    return ::mkdir(native.c_str(), 0777) == 0;
}

bool GetLastWriteTime(std::string_view winPath, FileTime& time)
{
    struct stat st;
    if (!StatPath(winPath, st))
        return false;
    std::int64_t sec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    // Outside the range a FILETIME can hold.
    if (sec < -kEpochDifferenceSeconds || sec > INT64_MAX / 10000000LL - kEpochDifferenceSeconds)
        return false;
    time = static_cast<FileTime>((sec + kEpochDifferenceSeconds) * 10000000LL +
                                 st.st_mtim.tv_nsec / 100);
    return true;
}

std::FILE* OpenFile(std::string_view winPath, const char* mode)
{
    std::string native;
    if (!ToNativePath(winPath, native))
        return nullptr;
    std::FILE* file = std::fopen(native.c_str(), mode);
    if (file == nullptr)
        return nullptr;
    // Opening a folder for reading succeeds here but not on the system whose
    // paths the model uses; callers rely on a folder not being a file.
    struct stat st;
    if (::fstat(fileno(file), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

bool ReadTextFile(std::string_view winPath, std::string& out)
{
    std::string text;
    if (!ReadBinaryFile(winPath, text))
        return false;
    CollapseCrLf(text);
    out = std::move(text);
    return true;
}

bool ReadBinaryFile(std::string_view winPath, std::string& out)
{
    std::FILE* file = OpenFile(winPath, "rb");
    if (file == nullptr)
        return false;

    std::string data;
    struct stat st;
    std::size_t capacity = 64 * 1024;
    if (::fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        capacity = static_cast<std::size_t>(st.st_size) + 1;
    data.resize(capacity);

    std::size_t used = 0;
    for (;;) {
        std::size_t n = std::fread(data.data() + used, 1, data.size() - used, file);
        used += n;
        if (used < data.size())
            break;
        // The file grew, or its size was unknown.
        data.resize(data.size() * 2);
    }
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok)
        return false;
    data.resize(used);
    out = std::move(data);
    return true;
}

FileTime FileTimeFromUnixNanoseconds(std::int64_t ns)
{
    return static_cast<FileTime>(FloorDiv(ns, 100) + kEpochDifference100ns);
}

std::int64_t UnixNanosecondsFromFileTime(FileTime time)
{
    return (static_cast<std::int64_t>(time) - kEpochDifference100ns) * 100;
}
