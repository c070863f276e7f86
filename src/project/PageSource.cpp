#include "project/PageSource.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "model/FolderPath.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"
#include "project/SafeFileWrite.h"

namespace {

// Sets the last-write time of the native file to `time`, leaving its access
// time alone.
bool SetWriteTime(const std::string& nativePath, FileTime time)
{
    const std::int64_t ns = UnixNanosecondsFromFileTime(time);
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(ns / 1000000000);
    times[1].tv_nsec = static_cast<long>(ns % 1000000000);
    if (times[1].tv_nsec < 0) {
        times[1].tv_nsec += 1000000000;
        --times[1].tv_sec;
    }
    return ::utimensat(AT_FDCWD, nativePath.c_str(), times, 0) == 0;
}

} // namespace

bool ReadPageSource(std::string_view winPath, std::string& gbText)
{
    // A page is a hand-edited HTML file; anything larger is not one.
    constexpr std::size_t kMaxPageBytes = std::size_t{64} << 20;
    return ReadTextFile(winPath, gbText, kMaxPageBytes);
}

bool SavePageSource(std::string_view winPath, std::string_view gbText, std::string& strError)
{
    FileTime before = 0;
    const bool bExisted = GetLastWriteTime(winPath, before);
    if (!bExisted) {
        const std::size_t slash = winPath.rfind('\\');
        if (slash != std::string_view::npos && slash > 0)
            MakeFolderPath(winPath.substr(0, slash));
    }
    // An editor's CR LF stays one line end, as a text-mode write of the
    // text read back would make it.
    std::string text(gbText);
    CollapseCrLf(text);
    if (!SafeWriteFile(winPath, ToCrLf(text), strError))
        return false;

    // A save in the same clock step as the generation that recorded the
    // page's time would leave the time equal to the record, and the page
    // would count as untouched.
    // The steps grow for file systems that keep coarser times.
    std::string native;
    if (!bExisted || !ToNativePath(winPath, native))
        return true;
    for (FileTime step : {FileTime{10}, FileTime{10000000}, FileTime{20000000}}) {
        FileTime after = 0;
        if (!GetLastWriteTime(winPath, after) || after > before)
            break;
        SetWriteTime(native, before + step);
    }
    return true;
}
