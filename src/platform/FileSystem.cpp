#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/PlatformPath.h"
#include "platform/PlatformTexts.h"

namespace {

// 1601-01-01 to 1970-01-01 in seconds, and in 100-nanosecond units.
constexpr std::int64_t kEpochDifferenceSeconds = 11644473600LL;
constexpr std::int64_t kEpochDifference100ns = kEpochDifferenceSeconds * 10000000LL;

bool StatPath(std::string_view winPath, struct stat& st)
{
    std::string native;
    if (!ToNativePath(winPath, native))
        return false;
    // stat follows links, so a link whose target is gone counts as nothing there.
    return ::stat(native.c_str(), &st) == 0;
}

// Floor division, so that times before 1970 round the same way as after.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division rounds toward zero: -150 / 100 gives -1 with a remainder, which is lowered to
    // -2, while -200 / 100 stays -2.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

std::string ToCrLf(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 32 + 16);
    std::size_t pos = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) {
            bytes.append(text.substr(pos));
            return bytes;
        }
        bytes.append(text.substr(pos, nl - pos));
        bytes += "\r\n";
        pos = nl + 1;
    }
}

void CollapseCrLf(std::string& text)
{
    char* begin = text.data();
    char* end = begin + text.size();
    char* cr = static_cast<char*>(std::memchr(begin, '\r', text.size()));
    if (cr == nullptr)
        return;
    // Everything before the first CR is already in place. From here `out` never overtakes `in`, so
    // no unread byte is overwritten. Only a CR directly before an LF is dropped: "\r\r\n" becomes
    // "\r\n".
    char* out = cr;
    for (char* in = cr; in != end; ++in) {
        if (*in == '\r' && in + 1 != end && in[1] == '\n')
            continue;
        *out++ = *in;
    }
    text.resize(static_cast<std::size_t>(out - begin));
}

namespace {

CFileStamp StampOf(const struct stat& st)
{
    // A default stamp has size -1, which no regular file reports, so it never equals the stamp of
    // one.
    CFileStamp stamp;
    stamp.m_nDevice = static_cast<std::uint64_t>(st.st_dev);
    stamp.m_nInode = static_cast<std::uint64_t>(st.st_ino);
    stamp.m_nSize = static_cast<std::int64_t>(st.st_size);
    stamp.m_nModifiedNs =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return stamp;
}

// "64 MiB" for a whole number of MiB, "12 KiB" likewise, else bytes.
std::string FormatByteCount(std::size_t bytes)
{
    // Zero divides evenly by everything and is kept out here, so it reads "0 bytes"; 1536 is no
    // whole number of KiB and reads "1536 bytes".
    if (bytes != 0 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes != 0 && bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// Closes the descriptor on each way out of a read. The destructor does not check the value, so
// construct it only with a descriptor that was opened.
class CFileDescriptor
{
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor() { ::close(m_fd); }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

private:
    int m_fd;
};

} // namespace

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
    // The process's umask takes its bits away from 0777.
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
    // Drops what is finer than 100 ns: 199 ns count as one unit. tv_nsec counts forward from
    // tv_sec even before 1970, so no floor division is needed.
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
        // Set after fclose, which may change errno itself.
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

bool ReadTextFile(std::string_view winPath, std::string& out, std::size_t nMaxBytes,
                  EReadFailure* pFailure)
{
    // Read into a local string so that `out` keeps its content on failure. The bound applies to
    // the bytes in the file, before any CR is removed.
    std::string text;
    if (!ReadBinaryFile(winPath, text, nMaxBytes, pFailure))
        return false;
    CollapseCrLf(text);
    out = std::move(text);
    return true;
}

bool GetFileStamp(std::string_view winPath, CFileStamp& stamp)
{
    struct stat st;
    if (!StatPath(winPath, st))
        return false;
    stamp = StampOf(st);
    return true;
}

bool ReadBinaryFile(std::string_view winPath, std::string& out, std::size_t nMaxBytes,
                    EReadFailure* pFailure, CFileStamp* pStamp)
{
    EReadFailure ignored;
    EReadFailure& failure = pFailure != nullptr ? *pFailure : ignored;
    // Stands for both early returns below: a path that cannot be mapped and an open that was
    // refused.
    failure = EReadFailure::cannotOpen;
    std::string native;
    if (!ToNativePath(winPath, native))
        return false;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    CFileDescriptor guard(fd);
    struct stat st;
    // Asks the descriptor, not the path, so type and size belong to the file being read even if
    // another one takes its place at the path.
    if (::fstat(fd, &st) != 0) {
        failure = EReadFailure::readError;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        failure = EReadFailure::notRegular;
        return false;
    }
    // Refused before any buffer is allocated; a file of exactly nMaxBytes passes.
    if (static_cast<std::uint64_t>(st.st_size) > nMaxBytes) {
        failure = EReadFailure::tooLarge;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    // One byte more than the size, to see a file that grew meanwhile.
    std::string data;
    // A 100-byte file gets 101 bytes: the first read can fill 100, and the next one finds the end
    // without the buffer growing.
    data.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == data.size()) {
            if (used > nMaxBytes) {
                failure = EReadFailure::tooLarge;
                return false;
            }
            // Capped one byte past the bound, enough to prove a file too long. With a bound of
            // 150, 101 bytes grow to 151, and filling those ends in tooLarge.
            data.resize(std::min(data.size() * 2, nMaxBytes + 1));
        }
        // There is always room left here, so a result of 0 means the end of the file.
        ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failure = EReadFailure::readError;
            return false;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    if (used > nMaxBytes) {
        failure = EReadFailure::tooLarge;
        return false;
    }
    data.resize(used);
    // The stamp dates from before the first byte was read, so a write during the read that changes
    // size or time makes a later stamp differ.
    if (pStamp != nullptr)
        *pStamp = StampOf(st);
    out = std::move(data);
    failure = EReadFailure::none;
    return true;
}

std::string DescribeReadFailure(EReadFailure failure, std::size_t nMaxBytes)
{
    // Without a default label, a compiler can warn when a new reason is not handled.
    switch (failure) {
    case EReadFailure::none:
        return {};
    case EReadFailure::cannotOpen:
        return MSG_READ_CANNOT_OPEN;
    case EReadFailure::notRegular:
        return MSG_READ_NOT_REGULAR;
    case EReadFailure::tooLarge:
        return std::string(MSG_READ_TOO_LARGE) + FormatByteCount(nMaxBytes) +
               MSG_READ_TOO_LARGE_END;
    case EReadFailure::readError:
        break;
    }
    return MSG_READ_FAILED;
}

FileTime FileTimeFromUnixNanoseconds(std::int64_t ns)
{
    // 64-bit nanoseconds reach back only to 1677, after 1601, so the sum is never negative.
    return static_cast<FileTime>(FloorDiv(ns, 100) + kEpochDifference100ns);
}

std::int64_t UnixNanosecondsFromFileTime(FileTime time)
{
    // Gives multiples of 100: 1234 ns become 12 units and come back as 1200 ns. The result fits
    // only for times from 1677 to 2262.
    return (static_cast<std::int64_t>(time) - kEpochDifference100ns) * 100;
}
