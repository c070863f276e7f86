#include "model/PageRunMark.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/AtomicFile.h"

namespace {

// Deeper than any folder of pages (64 chapter levels and a class); an
// author's own folders below that hold none of this program's files.
constexpr int MAX_FOLDER_DEPTH = 80;

bool IsSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the entry is of the type `mode` names, looked at without
// following a link when the folder listing does not tell.
bool IsOfType(int dirFd, const dirent& entry, unsigned char type, mode_t mode)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == type;
    struct stat st;
    return ::fstatat(dirFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           (st.st_mode & S_IFMT) == mode;
}

void RemoveTemporariesBelow(int dirFd, int nDepth)
{
    std::vector<std::string> folders;
    const int listFd = ::dup(dirFd);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (dir == nullptr) {
        if (listFd >= 0)
            ::close(listFd);
        return;
    }
    // The listing shares its position with dirFd: start from the beginning.
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (CAtomicFile::IsTemporaryName(name)) {
            if (IsOfType(dirFd, *entry, DT_REG, S_IFREG))
                ::unlinkat(dirFd, entry->d_name, 0);
        } else if (nDepth < MAX_FOLDER_DEPTH && IsOfType(dirFd, *entry, DT_DIR, S_IFDIR)) {
            folders.emplace_back(name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : folders) {
        const int fd =
            ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            RemoveTemporariesBelow(fd, nDepth + 1);
            ::close(fd);
        }
    }
}

} // namespace

CPageRunMark::~CPageRunMark()
{
    // Without Release the mark stays: the next run takes this one for dead.
    if (m_fd >= 0)
        ::close(m_fd);
}

void CPageRunMark::RemoveLeftovers(int rootFd)
{
    const int fd = ::openat(rootFd, FILE_NAME, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held, now;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(rootFd, FILE_NAME, &now, AT_SYMLINK_NOFOLLOW) == 0 && IsSameFile(held, now)) {
        RemoveTemporariesBelow(rootFd, 0);
        ::unlinkat(rootFd, FILE_NAME, 0);
    }
    ::close(fd);
}

void CPageRunMark::Hold(int rootFd)
{
    if (m_bTried)
        return;
    m_bTried = true;
    // A mark removed between its open and the lock (its run ended, or a run
    // after a dead one cleared it) is made again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::openat(rootFd, FILE_NAME,
                                O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0)
            return;
        struct stat st;
        if (::flock(fd, LOCK_SH) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_nlink > 0) {
            m_fd = fd;
            return;
        }
        ::close(fd);
    }
}

void CPageRunMark::Release(int rootFd)
{
    m_bTried = false;
    if (m_fd < 0)
        return;
    struct stat held, now;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(m_fd, &held) == 0 &&
        ::fstatat(rootFd, FILE_NAME, &now, AT_SYMLINK_NOFOLLOW) == 0 && IsSameFile(held, now))
        ::unlinkat(rootFd, FILE_NAME, 0);
    ::close(m_fd);
    m_fd = -1;
}
