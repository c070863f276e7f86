#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"

int ReadRegularTextFile(std::string_view winPath, std::string& out, int& nError)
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
        nError = errno;
        ::close(fd);
        return REGULAR_READ_FAILED;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? REGULAR_READ_FOLDER : REGULAR_READ_NOT_REGULAR;
    }

    std::string data(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 64 * 1024, '\0');
    std::size_t used = 0;
    for (;;) {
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
        // The file grew since fstat.
        if (used == data.size())
            data.resize(data.size() * 2);
    }
    ::close(fd);
    data.resize(used);
    CollapseCrLf(data);
    out = std::move(data);
    return REGULAR_READ_OK;
}
