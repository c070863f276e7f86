#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>

// Reading files at an open folder, and opening the folders themselves, so
// that what the program keeps beside a project (its records, its cache) is
// read as it is there and nowhere else: no link followed, no FIFO or device
// opened for reading, nothing larger than the caller's bound held.

// Results of the reads below.
enum
{
    READ_AT_OK = 0,
    READ_AT_MISSING = 1,   // nothing of that name
    READ_AT_NOT_FILE = 2,  // a link, folder, FIFO, device or socket: never read
    READ_AT_TOO_LARGE = 3, // more bytes than the bound, now or while it was read
    READ_AT_FAILED = 4,    // the system refused; errno tells why
};

// No bound on the size (what a page file gets: an author's page may be big).
constexpr std::size_t READ_AT_ANY_SIZE = static_cast<std::size_t>(-1) - 1;

// Reads the whole regular file `name` of the folder open at `dirFd`
// (AT_FDCWD with a path works too; then only the last component is not
// followed). It is opened without blocking and checked on its open handle.
// `pStat` (when given) receives the file's stat on READ_AT_OK; `bytes` is
// left unchanged on failure.
int ReadFileAt(int dirFd, const std::string& name, std::string& bytes, std::size_t nMaxBytes,
               struct stat* pStat = nullptr);

// The same for a file the caller has opened (and closes).
int ReadOpenFile(int fd, std::string& bytes, std::size_t nMaxBytes, struct stat* pStat = nullptr);

// Opens the folder at the native path: the folders above it as they are
// named, the folder itself never through a link. With bCreate a missing
// folder is made (its parent must exist). Returns a descriptor the caller
// closes, or -1 with errno set (ELOOP for a link, ENOTDIR for another file).
int OpenFolderNoFollow(const std::string& nativePath, bool bCreate);

// An entry of a folder the program keeps for itself (a cache beside the
// project), by the folder's native path: the folder is opened as above, the
// entry read as ReadFileAt reads it, written whole through a temporary
// (CAtomicFile, never through a link or into a special file), or removed.
// bCreate makes a missing folder first. False when it could not be done.
bool ReadFolderEntry(const std::string& nativeFolder, const std::string& name, std::string& bytes,
                     std::size_t nMaxBytes);
bool WriteFolderEntry(const std::string& nativeFolder, const std::string& name,
                      std::string_view bytes, bool bCreate);
bool RemoveFolderEntry(const std::string& nativeFolder, const std::string& name);
