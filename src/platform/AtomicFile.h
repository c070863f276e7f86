#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Outcome of the operations below.
enum
{
    ATOMIC_OK = 0,
    ATOMIC_LINK = 1,     // a symbolic link is where the file or folder would go; left alone
    ATOMIC_NOT_FILE = 2, // something other than a regular file (or folder) is in the way
    ATOMIC_FAILED = 3,   // the system refused; the error number says why
};

// Size and last-write time (nanoseconds since the Unix epoch) of a file, as
// the file system gives them.
struct SFileStamp
{
    std::uint64_t nSize = 0;
    std::int64_t nMtimeNs = 0;

    bool operator==(const SFileStamp&) const = default;
    static SFileStamp FromStat(const struct stat& st);
};

// Writing files whole or not at all, and never through a symbolic link.
//
// The bytes go to a short unique temporary file in the target's folder
// (created exclusively, never through a link), which is then renamed over the
// target. Whatever happens, the target holds the complete old file or the
// complete new one, and the temporary file does not outlive the call. A
// rename replaces a link instead of following it, so a link at the target
// cannot redirect the write; a link there is refused all the same, because
// replacing it would lose what the author put there.
//
// Pages are not forced out to the disk one by one (a build writes thousands);
// bDurable adds the flush of the file and of its folder.
class CAtomicFile
{
public:
    // Writes `name` (one path component) in the open folder `dirFd`. When the
    // caller has just looked at the target with fstatat(AT_SYMLINK_NOFOLLOW),
    // it passes what it saw (null for nothing there) and bKnown; otherwise the
    // target is looked at here. On ATOMIC_OK `pWritten` (if given) receives
    // the new file's stamp; otherwise `nErrno` tells why.
    static int WriteAt(int dirFd, const std::string& name, std::string_view bytes, bool bDurable,
                       int& nErrno, SFileStamp* pWritten = nullptr, bool bKnown = false,
                       const struct stat* pKnown = nullptr);

    // The same with the bytes made while they are written: `produce` hands
    // them over in order, piece by piece, to the sink it is given, which
    // answers false once a write failed (the rest may then be skipped). For
    // files of megabytes, which need not be held whole in memory.
    using PieceSink = std::function<bool(std::string_view)>;
    using PieceSource = std::function<void(const PieceSink&)>;
    static int WritePiecesAt(int dirFd, const std::string& name, const PieceSource& produce,
                             bool bDurable, int& nErrno, SFileStamp* pWritten = nullptr,
                             bool bKnown = false, const struct stat* pKnown = nullptr);

    // What a caller may ask beyond the writes above.
    struct SOptions
    {
        // The file and then its folder are flushed to the disk.
        bool bDurable = false;
        // The temporary is named HELD_PREFIX and six letters or digits, and
        // an flock is held on it until it is renamed: a temporary of that
        // name that nobody holds is a dead writer's (IsHeldTemporaryName).
        bool bHeld = false;
        // A link at the target is replaced by the file (never written
        // through), keeping the mode of the file it named, instead of being
        // refused.
        bool bReplaceLink = false;
        // Called with the temporary's name once its bytes are written, just
        // before the rename.
        std::function<void(const std::string&)> beforeRename;
    };
    static constexpr const char* HELD_PREFIX = ".qm-";
    // The write itself: every other write comes here. A `produce` that
    // throws leaves the target as it was and no temporary.
    static int WriteWith(int dirFd, const std::string& name, const PieceSource& produce,
                         const SOptions& options, int& nErrno, SFileStamp* pWritten = nullptr,
                         bool bKnown = false, const struct stat* pKnown = nullptr);
    static bool IsHeldTemporaryName(std::string_view name);

    // A file made at `name` itself, where nothing may be yet: created
    // exclusively (never through a link), written, closed. EEXIST when
    // something is there, which is then left as it was. Whole or not at all
    // only while the process lives: a write that fails removes the file, but
    // a kill in the middle leaves it cut short, so a caller notes beforehand
    // what it is about to make (CPageRecord::PLACING_FILE_NAME). Safe to call
    // from several threads at once.
    static int CreateAt(int dirFd, const std::string& name, std::string_view bytes, int& nErrno,
                        SFileStamp* pWritten = nullptr);

    // The same for a model path; the folder is opened as it is named (a link
    // among the folders is followed), the last component never is.
    static int Write(std::string_view winPath, std::string_view bytes, bool bDurable, int& nErrno);

    // Opens the folder `name` inside `dirFd` without following a link,
    // creating it first when bCreate is set. On ATOMIC_OK `fdOut` is an open
    // descriptor of it (the caller closes it).
    static int OpenFolderAt(int dirFd, const std::string& name, bool bCreate, int& fdOut,
                            int& nErrno);

    // Whether `name` is one of the temporary names these writes use (".qm"
    // and six letters or digits), which a writer killed before its rename
    // leaves behind.
    static bool IsTemporaryName(std::string_view name);

    // The system's text for an error number, as GB2312 text.
    static std::string DescribeError(int nErrno);

    // Tests only: every later write of file data fails with this error
    // number (0 restores normal writing).
    static void SetWriteFailureForTest(int nErrno);
    // Tests only: called with the target's name right after each rename into
    // place; a hook that ends the process leaves what a crash there leaves.
    // Null removes it.
    static void SetRenamedHookForTest(void (*hook)(const std::string& name));
    // Tests only: called with the name of each file CreateAt made, before
    // any of its bytes are written; null removes it.
    static void SetCreatedHookForTest(void (*hook)(const std::string& name));
};
