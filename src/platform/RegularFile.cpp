/*
 * Reads a whole regular file into memory under a size bound: the model path becomes a native one,
 * the open handle is checked for type and size, and a loop reads to the end. The handle is closed
 * before each return that follows a successful open, and `out` is assigned only after everything
 * else has succeeded.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"

int ReadRegularTextFile(std::string_view winPath, std::string& out, std::size_t nMaxBytes,
                        int& nError)
{
    nError = 0;
    std::string native;
    if (!ToNativePath(winPath, native)) {
        nError = EILSEQ;
        return REGULAR_READ_FAILED;
    }
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        nError = errno;
        if (nError == ENOENT || nError == ENOTDIR)
            return REGULAR_READ_MISSING;
        if (nError == EISDIR)
            return REGULAR_READ_FOLDER;
        return REGULAR_READ_FAILED;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // Saved before close, which may set errno itself.
        nError = errno;
        ::close(fd);
        return REGULAR_READ_FAILED;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? REGULAR_READ_FOLDER : REGULAR_READ_NOT_REGULAR;
    }

    if (static_cast<std::uint64_t>(st.st_size) > nMaxBytes) {
        ::close(fd);
        return REGULAR_READ_TOO_LARGE;
    }
    // One byte more than the size, to see a file that grew meanwhile.
    std::string data(std::min(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 64 * 1024,
                              nMaxBytes + 1),
                     '\0');
    std::size_t used = 0;
    for (;;) {
        // A full buffer means the end has not been seen yet. With a bound of 100 and a size of 40
        // the buffer starts at 41 bytes and grows to 82, then 101; filling the 101st byte proves
        // the file too long.
        if (used == data.size()) {
            if (used > nMaxBytes) {
                ::close(fd);
                return REGULAR_READ_TOO_LARGE;
            }
            data.resize(std::min(data.size() * 2, nMaxBytes + 1));
        }
        const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            nError = errno;
            ::close(fd);
            return REGULAR_READ_FAILED;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (used > nMaxBytes)
        return REGULAR_READ_TOO_LARGE;
    data.resize(used);
    // Comes after the bound checks, so nMaxBytes counts the bytes as read, CR included.
    CollapseCrLf(data);
    out = std::move(data);
    return REGULAR_READ_OK;
}
