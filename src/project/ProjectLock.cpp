/*
 * Takes, tests and drops an exclusive flock on a project's folder. The descriptor m_fd is the
 * whole state: it is open while the lock is held and -1 otherwise. Acquire opens the folder and
 * polls for the lock until its deadline, Release closes the descriptor, and Covers compares the
 * open folder with the one a path names.
 */
#include "project/ProjectLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/PlatformPath.h"

namespace {

// The native folder that holds the file at the model path.
bool NativeFolderOf(std::string_view projectPath, std::string& folder)
{
    // The backslash stays on the folder, so a file directly under the root gives "\" and not an
    // empty path. A bare file name means the current folder.
    std::size_t slash = projectPath.find_last_of('\\');
    if (slash == std::string_view::npos) {
        folder = ".";
        return true;
    }
    std::string winFolder(projectPath.substr(0, slash + 1));
    return ToNativePath(winFolder, folder);
}

} // namespace

CProjectLock::~CProjectLock()
{
    Release();
}

CProjectLock::EResult CProjectLock::Acquire(std::string_view projectPath, int nWaitMs)
{
    // An flock belongs to the open descriptor, not to the process. Without this release, a second
    // open of the same folder would be blocked by our own lock and end as busy.
    Release();
    std::string folder;
    if (!NativeFolderOf(projectPath, folder))
        return noFolder;
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile, which would otherwise hold
    // the lock on after Release.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return noFolder;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nWaitMs);
    // The lock is tried before the clock is looked at, so a wait of 0 still makes one attempt. The
    // steady clock keeps the wait the same when the system time is changed.
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return acquired;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without flock cannot hold anyone else out either.
            ::close(fd);
            return noFolder;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return busy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void CProjectLock::Release()
{
    // Closing the descriptor drops the lock. Setting -1 makes a second call, such as the one from
    // the destructor, do nothing.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool CProjectLock::Covers(std::string_view projectPath) const
{
    std::string folder;
    // Device and inode identify the folder whatever the spelling of the path. If another folder
    // has since taken its place under that path, the lock no longer covers it.
    struct stat held, wanted;
    return m_fd >= 0 && NativeFolderOf(projectPath, folder) && ::fstat(m_fd, &held) == 0 &&
           ::stat(folder.c_str(), &wanted) == 0 && held.st_dev == wanted.st_dev &&
           held.st_ino == wanted.st_ino;
}
