#include "project/SafeFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/PlatformPath.h"

namespace {

std::string ErrorText(int error)
{
    return std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no
// reason to report the save as failed, the file is in place.
void SyncFolder(const std::string& nativeFile)
{
    std::string folder = ".";
    std::size_t slash = nativeFile.rfind('/');
    if (slash == 0)
        folder = "/";
    else if (slash != std::string::npos)
        folder = nativeFile.substr(0, slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool SafeWriteFile(std::string_view winPath, std::string_view bytes, std::string& strError)
{
    std::string nativePath;
    if (winPath.empty() || !ToNativePath(winPath, nativePath)) {
        strError = ErrorText(ENOENT);
        return false;
    }

    static std::atomic<unsigned> s_nCounter{0};
    int fd = -1;
    std::string tempPath;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath =
            nativePath + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(s_nCounter++);
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        strError = ErrorText(errno);
        return false;
    }

    struct stat oldStat;
    if (::stat(nativePath.c_str(), &oldStat) == 0)
        ::fchmod(fd, oldStat.st_mode & 07777);

    bool bOk = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && bOk) {
        bOk = false;
        error = errno;
    }
    if (bOk && ::rename(tempPath.c_str(), nativePath.c_str()) != 0) {
        bOk = false;
        error = errno;
    }
    if (!bOk) {
        ::unlink(tempPath.c_str());
        strError = ErrorText(error);
        return false;
    }
    SyncFolder(nativePath);
    return true;
}
