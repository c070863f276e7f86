#include "project/SafeFileWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/PlatformPath.h"
#include "platform/SystemText.h"

namespace {

void (*s_beforeRename)(const std::string& tempPath) = nullptr;

std::string ErrorText(int error)
{
    return SystemErrorText(error);
}

std::string FolderOf(const std::string& nativeFile)
{
    // "/p/a.qmp" gives "/p", "/a.qmp" gives "/" (cutting at the slash would leave an empty name),
    // and "a.qmp" gives ".".
    std::size_t slash = nativeFile.rfind('/');
    if (slash == 0)
        return "/";
    if (slash == std::string::npos)
        return ".";
    return nativeFile.substr(0, slash);
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Earlier versions named the temporary of "<name>.qmp" or "<name>.lopt"
// "<name>.qmp.tmp<pid>-<n>"; true with the pid for such a name.
bool ParseLegacyTemporary(std::string_view name, long& pid)
{
    std::size_t tmp = name.rfind(".tmp");
    if (tmp == std::string_view::npos)
        return false;
    std::string_view target = name.substr(0, tmp);
    std::string_view rest = name.substr(tmp + 4);
    std::size_t dash = rest.find('-');
    // For "a.qmp.tmp1234-2", `rest` is "1234-2" and `dash` is 4. At most nine digits may stand
    // before the dash, so the largest pid is 999999999 and std::stol cannot overflow; after the
    // dash eleven digits are the limit.
    if (dash == std::string_view::npos || !IsDigits(rest.substr(0, dash)) ||
        !IsDigits(rest.substr(dash + 1)) || rest.size() - dash > 12 || dash > 9)
        return false;
    auto endsWith = [target](std::string_view end) {
        return target.size() > end.size() && target.substr(target.size() - end.size()) == end;
    };
    if (!endsWith(".qmp") && !endsWith(".lopt"))
        return false;
    pid = std::stol(std::string(rest.substr(0, dash)));
    return true;
}

// Removes the temporary `name` in the folder when no writer holds it.
void RemoveIfUnheld(int folderFd, const char* name)
{
    // O_NONBLOCK keeps the open from waiting when the name belongs to a FIFO; the S_ISREG test
    // then passes over it.
    int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    // Between the open and the lock the writer may have renamed its file, and the name may since
    // belong to another one. So the name is looked up again under the lock and removed only if
    // device and inode still match the locked file.
    struct stat held, now;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == held.st_dev &&
        now.st_ino == held.st_ino)
        ::unlinkat(folderFd, name, 0);
    ::close(fd);
}

} // namespace

bool SafeWriteFile(std::string_view winPath, std::string_view bytes, std::string& strError)
{
    // The sink's answer can be dropped here, because SafeWriteFilePieces keeps its own record of a
    // failed write.
    return SafeWriteFilePieces(
        winPath, [bytes](const std::function<bool(std::string_view)>& sink) { sink(bytes); },
        strError);
}

bool SafeWriteFilePieces(
    std::string_view winPath,
    const std::function<void(const std::function<bool(std::string_view)>&)>& produce,
    std::string& strError)
{
    std::string nativePath;
    if (winPath.empty() || !ToNativePath(winPath, nativePath) || nativePath.back() == '/') {
        strError = ErrorText(ENOENT);
        return false;
    }
    const std::string folder = FolderOf(nativePath);
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        strError = ErrorText(errno);
        return false;
    }
    CAtomicFile::SOptions options;
    options.bDurable = true;
    options.bHeld = true;
    // A project file that is a link has always been replaced by the file.
    options.bReplaceLink = true;
    if (s_beforeRename != nullptr)
        options.beforeRename = [&folder](const std::string& temporary) {
            s_beforeRename(folder + "/" + temporary);
        };
    int nErrno = 0;
    int nResult = ATOMIC_FAILED;
    try {
        nResult = CAtomicFile::WriteWith(folderFd, nativePath.substr(nativePath.rfind('/') + 1),
                                         produce, options, nErrno);
    } catch (...) {
        ::close(folderFd);
        throw;
    }
    ::close(folderFd);
    if (nResult != ATOMIC_OK) {
        strError = ErrorText(nErrno);
        return false;
    }
    return true;
}

void RemoveStaleTemporaries(std::string_view winFolder)
{
    std::string folder;
    if (!ToNativePath(winFolder, folder))
        return;
    if (folder.empty())
        folder = ".";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const int folderFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        long pid = 0;
        if (CAtomicFile::IsHeldTemporaryName(name)) {
            RemoveIfUnheld(folderFd, entry->d_name);
        } else if (ParseLegacyTemporary(name, pid) && pid > 0 &&
                   ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            struct stat st;
            if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(st.st_mode))
                ::unlinkat(folderFd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

void SetSafeWriteBeforeRenameHook(void (*hook)(const std::string& tempPath))
{
    s_beforeRename = hook;
}
