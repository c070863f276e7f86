#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/PlatformPath.h"
#include "platform/SystemText.h"

namespace {

std::atomic<int> g_nWriteFailure{0};
std::atomic<void (*)(const std::string&)> g_pRenamedHook{nullptr};
std::atomic<void (*)(const std::string&)> g_pCreatedHook{nullptr};

bool WriteAll(int fd, std::string_view bytes, int& nErrno)
{
    // Tested before the loop, so a simulated failure also hits an empty piece.
    if (int failure = g_nWriteFailure.load(); failure != 0) {
        nErrno = failure;
        return false;
    }
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            nErrno = errno;
            return false;
        }
        // write may take only part of the bytes: if 4 of 10 are accepted, the loop goes on with
        // the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

constexpr char TEMPORARY_PREFIX[] = ".qm";
constexpr std::size_t TEMPORARY_RANDOM_LENGTH = 6;
constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// ".qm" and six letters or digits: short enough for any name limit, and
// created exclusively, so a name taken by someone else is simply skipped.
std::string MakeTemporaryName()
{
    unsigned char random[6];
    // GRND_NONBLOCK makes the call fail rather than wait when the system has no random bytes ready
    // yet. The name then comes from the process id and a counter, which keeps calls within one
    // process apart; a clash with another process is caught by the exclusive creation.
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        static std::atomic<unsigned> s_nCounter{0};
        unsigned value = static_cast<unsigned>(::getpid()) * 2654435761u + s_nCounter++;
        for (unsigned char& c : random) {
            c = static_cast<unsigned char>(value);
            value = value * 1103515245u + 12345u;
        }
    }
    std::string name = TEMPORARY_PREFIX;
    // The terminating zero is not counted, which leaves 62 characters: a byte of 200 picks index
    // 14, the letter o.
    for (unsigned char c : random)
        name += LETTERS[c % (sizeof LETTERS - 1)];
    return name;
}

// What is at the target: ATOMIC_OK for nothing or a regular file.
int ClassifyTarget(const struct stat* st)
{
    if (st == nullptr || S_ISREG(st->st_mode))
        return ATOMIC_OK;
    return S_ISLNK(st->st_mode) ? ATOMIC_LINK : ATOMIC_NOT_FILE;
}

} // namespace

SFileStamp SFileStamp::FromStat(const struct stat& st)
{
    SFileStamp stamp;
    stamp.nSize = static_cast<std::uint64_t>(st.st_size);
    // The seconds are widened to 64 bits before multiplying; 1 s and 500 ns give 1000000500.
    stamp.nMtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL +
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

int CAtomicFile::WriteAt(int dirFd, const std::string& name, std::string_view bytes, bool bDurable,
                         int& nErrno, SFileStamp* pWritten, bool bKnown, const struct stat* pKnown)
{
    // The sink's answer can be ignored here, since there is no second piece to skip and
    // WritePiecesAt notes the failure itself.
    return WritePiecesAt(
        dirFd, name, [bytes](const PieceSink& sink) { sink(bytes); }, bDurable, nErrno, pWritten,
        bKnown, pKnown);
}

int CAtomicFile::WritePiecesAt(int dirFd, const std::string& name, const PieceSource& produce,
                               bool bDurable, int& nErrno, SFileStamp* pWritten, bool bKnown,
                               const struct stat* pKnown)
{
    SOptions options;
    options.bDurable = bDurable;
    return WriteWith(dirFd, name, produce, options, nErrno, pWritten, bKnown, pKnown);
}

int CAtomicFile::WriteWith(int dirFd, const std::string& name, const PieceSource& produce,
                           const SOptions& options, int& nErrno, SFileStamp* pWritten, bool bKnown,
                           const struct stat* pKnown)
{
    nErrno = 0;
    struct stat target;
    if (!bKnown) {
        pKnown = nullptr;
        if (::fstatat(dirFd, name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0) {
            pKnown = &target;
        } else if (errno != ENOENT) {
            nErrno = errno;
            return ATOMIC_FAILED;
        }
    }
    // The mode to keep: a replaced link's is that of the file it named.
    struct stat linked;
    const struct stat* pMode = pKnown;
    if (pKnown != nullptr && S_ISLNK(pKnown->st_mode) && options.bReplaceLink) {
        pMode = ::fstatat(dirFd, name.c_str(), &linked, 0) == 0 ? &linked : nullptr;
    } else {
        const int kind = ClassifyTarget(pKnown);
        if (kind != ATOMIC_OK) {
            nErrno = kind == ATOMIC_LINK ? ELOOP : (S_ISDIR(pKnown->st_mode) ? EISDIR : EEXIST);
            return kind;
        }
    }

    int fd = -1;
    std::string temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary =
            options.bHeld ? HELD_PREFIX + MakeTemporaryName().substr(3) : MakeTemporaryName();
        fd = ::openat(dirFd, temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
        struct stat st;
        // A remover of leftovers may take the file between its creation and
        // the lock; then another name is tried.
        if (fd >= 0 && options.bHeld &&
            (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0)) {
            ::close(fd);
            fd = -1;
            errno = EEXIST;
        }
    }
    if (fd < 0) {
        nErrno = errno;
        return ATOMIC_FAILED;
    }

    // A page the author made read-only for others stays so.
    if (pMode != nullptr)
        ::fchmod(fd, pMode->st_mode & 07777);

    bool bOk = true;
    try {
        produce([&](std::string_view piece) {
            if (bOk)
                bOk = WriteAll(fd, piece, nErrno);
            return bOk;
        });
    } catch (...) {
        ::unlinkat(dirFd, temporary.c_str(), 0);
        ::close(fd);
        throw;
    }
    if (bOk && options.bDurable && ::fsync(fd) != 0) {
        bOk = false;
        nErrno = errno;
    }
    struct stat written;
    if (bOk && pWritten != nullptr) {
        if (::fstat(fd, &written) == 0) {
            *pWritten = SFileStamp::FromStat(written);
        } else {
            bOk = false;
            nErrno = errno;
        }
    }
    // A held temporary stays open, and so locked, until it is renamed; its
    // bytes are on the disk already (bDurable), so the close cannot lose them.
    if (!options.bHeld && ::close(fd) != 0 && bOk) {
        bOk = false;
        nErrno = errno;
    }
    if (bOk && options.beforeRename)
        options.beforeRename(temporary);
    if (bOk && ::renameat(dirFd, temporary.c_str(), dirFd, name.c_str()) != 0) {
        bOk = false;
        nErrno = errno;
    }
    if (!bOk)
        ::unlinkat(dirFd, temporary.c_str(), 0);
    if (options.bHeld)
        ::close(fd);
    if (!bOk)
        return ATOMIC_FAILED;
    if (auto* hook = g_pRenamedHook.load())
        hook(name);
    if (options.bDurable)
        ::fsync(dirFd);
    return ATOMIC_OK;
}

int CAtomicFile::CreateAt(int dirFd, const std::string& name, std::string_view bytes, int& nErrno,
                          SFileStamp* pWritten)
{
    nErrno = 0;
    const int fd =
        ::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        nErrno = errno;
        return ATOMIC_FAILED;
    }
    if (auto* hook = g_pCreatedHook.load())
        hook(name);
    bool bOk = WriteAll(fd, bytes, nErrno);
    struct stat written;
    if (bOk && pWritten != nullptr) {
        if (::fstat(fd, &written) == 0) {
            *pWritten = SFileStamp::FromStat(written);
        } else {
            bOk = false;
            nErrno = errno;
        }
    }
    if (::close(fd) != 0 && bOk) {
        bOk = false;
        nErrno = errno;
    }
    if (bOk)
        return ATOMIC_OK;
    // The file is this call's own: nothing of a cut write stays.
    ::unlinkat(dirFd, name.c_str(), 0);
    return ATOMIC_FAILED;
}

int CAtomicFile::Write(std::string_view winPath, std::string_view bytes, bool bDurable, int& nErrno)
{
    std::string native;
    // A path ending in a slash has no last component to write to and is refused.
    if (!ToNativePath(winPath, native) || native.empty() || native.back() == '/') {
        nErrno = ENOENT;
        return ATOMIC_FAILED;
    }
    // "a.htm" is split into "." and "a.htm", "/a.htm" into "/" and "a.htm".
    const std::size_t slash = native.rfind('/');
    std::string folder = slash == std::string::npos ? "." : native.substr(0, slash);
    if (folder.empty())
        folder = "/";
    const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        nErrno = errno;
        return ATOMIC_FAILED;
    }
    const int result = WriteAt(dirFd, name, bytes, bDurable, nErrno);
    ::close(dirFd);
    return result;
}

int CAtomicFile::OpenFolderAt(int dirFd, const std::string& name, bool bCreate, int& fdOut,
                              int& nErrno)
{
    nErrno = 0;
    fdOut = -1;
    constexpr int FLAGS = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    // Folders are mostly there already: open first, make only what is missing.
    int fd = ::openat(dirFd, name.c_str(), FLAGS);
    if (fd < 0 && errno == ENOENT && bCreate) {
        // EEXIST is accepted because another process may have made the folder since the first
        // open. The second open then decides whether it really is a folder.
        if (::mkdirat(dirFd, name.c_str(), 0777) != 0 && errno != EEXIST) {
            nErrno = errno;
            return ATOMIC_FAILED;
        }
        fd = ::openat(dirFd, name.c_str(), FLAGS);
    }
    if (fd >= 0) {
        fdOut = fd;
        return ATOMIC_OK;
    }
    nErrno = errno;
    if (nErrno == ELOOP || nErrno == ENOTDIR) {
        // O_NOFOLLOW reports a link as ELOOP, and some systems as ENOTDIR
        // together with O_DIRECTORY: look again to tell a link from a file.
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(st.st_mode)) {
                nErrno = ELOOP;
                return ATOMIC_LINK;
            }
            nErrno = ENOTDIR;
            return ATOMIC_NOT_FILE;
        }
    }
    return ATOMIC_FAILED;
}

bool CAtomicFile::IsHeldTemporaryName(std::string_view name)
{
    const std::string_view prefix = HELD_PREFIX;
    return name.size() == prefix.size() + TEMPORARY_RANDOM_LENGTH &&
           name.substr(0, prefix.size()) == prefix &&
           name.substr(prefix.size()).find_first_not_of(LETTERS) == std::string_view::npos;
}

bool CAtomicFile::IsTemporaryName(std::string_view name)
{
    // The length check comes first: three characters of prefix and six of LETTERS, nine in all.
    const std::string_view prefix = TEMPORARY_PREFIX;
    return name.size() == prefix.size() + TEMPORARY_RANDOM_LENGTH &&
           name.substr(0, prefix.size()) == prefix &&
           name.substr(prefix.size()).find_first_not_of(LETTERS) == std::string_view::npos;
}

std::string CAtomicFile::DescribeError(int nErrno)
{
    return SystemErrorText(nErrno);
}

void CAtomicFile::SetWriteFailureForTest(int nErrno)
{
    g_nWriteFailure.store(nErrno);
}

void CAtomicFile::SetRenamedHookForTest(void (*hook)(const std::string& name))
{
    g_pRenamedHook.store(hook);
}

void CAtomicFile::SetCreatedHookForTest(void (*hook)(const std::string& name))
{
    g_pCreatedHook.store(hook);
}
