#include "platform/FileAt.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/AtomicFile.h"

int ReadOpenFile(int fd, std::string& bytes, std::size_t nMaxBytes, struct stat* pStat)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return READ_AT_FAILED;
    if (!S_ISREG(st.st_mode))
        return READ_AT_NOT_FILE;
    if (static_cast<std::uint64_t>(st.st_size) > nMaxBytes)
        return READ_AT_TOO_LARGE;
    // One byte more than the size, to see a file that grew meanwhile.
    const std::size_t nCap = nMaxBytes + 1;
    std::string data(std::min(static_cast<std::size_t>(st.st_size), nMaxBytes) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == data.size()) {
            if (used > nMaxBytes)
                return READ_AT_TOO_LARGE;
            data.resize(std::min(data.size() * 2, nCap));
        }
        const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return READ_AT_FAILED;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    if (used > nMaxBytes)
        return READ_AT_TOO_LARGE;
    data.resize(used);
    bytes = std::move(data);
    if (pStat != nullptr)
        *pStat = st;
    return READ_AT_OK;
}

int ReadFileAt(int dirFd, const std::string& name, std::string& bytes, std::size_t nMaxBytes,
               struct stat* pStat)
{
    const int fd =
        ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return READ_AT_MISSING;
        return errno == ELOOP ? READ_AT_NOT_FILE : READ_AT_FAILED;
    }
    const int result = ReadOpenFile(fd, bytes, nMaxBytes, pStat);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return result;
}

int OpenFolderNoFollow(const std::string& nativePath, bool bCreate)
{
    std::string path = nativePath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    std::string parent = slash == std::string::npos ? "." : path.substr(0, slash);
    if (parent.empty())
        parent = "/";
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return -1;
    int fd = -1;
    int nErrno = 0;
    CAtomicFile::OpenFolderAt(parentFd, name, bCreate, fd, nErrno);
    ::close(parentFd);
    if (fd < 0)
        errno = nErrno;
    return fd;
}

bool ReadFolderEntry(const std::string& nativeFolder, const std::string& name, std::string& bytes,
                     std::size_t nMaxBytes)
{
    const int fd = OpenFolderNoFollow(nativeFolder, false);
    if (fd < 0)
        return false;
    const bool bRead = ReadFileAt(fd, name, bytes, nMaxBytes) == READ_AT_OK;
    ::close(fd);
    return bRead;
}

bool WriteFolderEntry(const std::string& nativeFolder, const std::string& name,
                      std::string_view bytes, bool bCreate)
{
    const int fd = OpenFolderNoFollow(nativeFolder, bCreate);
    if (fd < 0)
        return false;
    int nErrno = 0;
    const bool bWritten = CAtomicFile::WriteAt(fd, name, bytes, false, nErrno) == ATOMIC_OK;
    ::close(fd);
    return bWritten;
}

bool RemoveFolderEntry(const std::string& nativeFolder, const std::string& name)
{
    const int fd = OpenFolderNoFollow(nativeFolder, false);
    if (fd < 0)
        return false;
    const bool bRemoved = ::unlinkat(fd, name.c_str(), 0) == 0;
    ::close(fd);
    return bRemoved;
}
