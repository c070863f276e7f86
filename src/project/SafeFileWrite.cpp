#include "project/SafeFileWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>

#include "platform/PlatformPath.h"
#include "platform/SystemText.h"

namespace {

constexpr std::string_view TEMP_PREFIX = ".qm-";
constexpr std::size_t TEMP_RANDOM_LENGTH = 6;
constexpr std::string_view TEMP_ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

void (*s_beforeRename)(const std::string& tempPath) = nullptr;

std::string ErrorText(int error)
{
    return SystemErrorText(error);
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

std::string FolderOf(const std::string& nativeFile)
{
    std::size_t slash = nativeFile.rfind('/');
    if (slash == 0)
        return "/";
    if (slash == std::string::npos)
        return ".";
    return nativeFile.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be synced is no
// reason to report the save as failed, the file is in place.
void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string RandomTempName()
{
    static std::mutex s_mutex;
    static std::mt19937 s_random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, TEMP_ALPHABET.size() - 1);
    std::string name(TEMP_PREFIX);
    std::lock_guard<std::mutex> lock(s_mutex);
    for (std::size_t i = 0; i < TEMP_RANDOM_LENGTH; ++i)
        name += TEMP_ALPHABET[pick(s_random)];
    return name;
}

bool IsTemporaryName(std::string_view name)
{
    if (name.size() != TEMP_PREFIX.size() + TEMP_RANDOM_LENGTH ||
        name.substr(0, TEMP_PREFIX.size()) != TEMP_PREFIX)
        return false;
    return name.substr(TEMP_PREFIX.size()).find_first_not_of(TEMP_ALPHABET) ==
           std::string_view::npos;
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

// A new temporary in the folder, locked by this process. A leftover remover
// may take the file between its creation and the lock; then it removes it,
// and another name is tried.
int CreateTemporary(const std::string& folder, std::string& tempPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = folder + "/" + RandomTempName();
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        struct stat st;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            tempPath = std::move(path);
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Removes the temporary `name` in the folder when no writer holds it.
void RemoveIfUnheld(int folderFd, const char* name)
{
    int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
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
    if (winPath.empty() || !ToNativePath(winPath, nativePath)) {
        strError = ErrorText(ENOENT);
        return false;
    }
    const std::string folder = FolderOf(nativePath);

    std::string tempPath;
    int fd = CreateTemporary(folder, tempPath);
    if (fd < 0) {
        strError = ErrorText(errno);
        return false;
    }

    struct stat oldStat;
    if (::stat(nativePath.c_str(), &oldStat) == 0)
        ::fchmod(fd, oldStat.st_mode & 07777);

    bool bWritten = true;
    int error = 0;
    try {
        produce([&](std::string_view piece) {
            if (bWritten && !WriteAll(fd, piece)) {
                bWritten = false;
                error = errno;
            }
            return bWritten;
        });
    } catch (...) {
        ::unlink(tempPath.c_str());
        ::close(fd);
        throw;
    }
    bool bOk = bWritten && ::fsync(fd) == 0;
    if (bWritten)
        error = errno;
    if (bOk && s_beforeRename != nullptr)
        s_beforeRename(tempPath);
    // The lock on the temporary lasts until after the rename, so that no
    // leftover remover can take it for one.
    if (bOk && ::rename(tempPath.c_str(), nativePath.c_str()) != 0) {
        bOk = false;
        error = errno;
    }
    if (!bOk) {
        ::unlink(tempPath.c_str());
        ::close(fd);
        strError = ErrorText(error);
        return false;
    }
    // The bytes are on the disk already; closing cannot lose them.
    ::close(fd);
    SyncFolder(folder);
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
        if (IsTemporaryName(name)) {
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
