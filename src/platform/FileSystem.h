#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// File-system operations on model (Windows-form) paths. Each maps the path
// with ToNativePath first; a path that cannot be mapped behaves like a file
// that does not exist or cannot be opened.

// A FILETIME value: 100-nanosecond intervals since 1601-01-01 00:00 UTC.
using FileTime = std::uint64_t;

// Something (file or folder) exists at the path.
bool PathExists(std::string_view winPath);

// A folder exists at the path.
bool IsFolder(std::string_view winPath);

// Creates one folder (its parent must exist). False when it could not be
// created, an existing folder included.
bool CreateSingleFolder(std::string_view winPath);

// The last-write time of the file or folder at the path, taken from the file
// system's own value at full precision.
bool GetLastWriteTime(std::string_view winPath, FileTime& time);

// Opens a file with a C stdio mode ("rb", "wb", ...). Null on failure.
std::FILE* OpenFile(std::string_view winPath, const char* mode);

// Why a whole-file read gave up.
enum class EReadFailure
{
    none,
    cannotOpen, // missing, or the system refused to open it
    notRegular, // a folder, FIFO, device or socket (after following links)
    tooLarge,   // more bytes than the reader's bound
    readError,  // the system reported an error while reading
};

// Removes the CR of every CR LF pair in place, as a text-mode read does.
void CollapseCrLf(std::string& text);
// Every "\n" as CR LF, as a text-mode write does (a CR before it stays).
std::string ToCrLf(std::string_view text);

// What a file at a path is right now: which file (device and inode), how
// long, and when it last changed. A save replaces the file, so any writer
// since a read shows up as a different stamp.
struct CFileStamp
{
    std::uint64_t m_nDevice = 0;
    std::uint64_t m_nInode = 0;
    std::int64_t m_nSize = -1;
    std::int64_t m_nModifiedNs = 0;

    bool operator==(const CFileStamp&) const = default;
};

// False when nothing is at the path.
bool GetFileStamp(std::string_view winPath, CFileStamp& stamp);

// Reads a whole regular file unchanged. Only a regular file is read (a FIFO
// is opened without waiting for a writer and refused at once, like a device
// or a folder), and only up to `nMaxBytes`: a longer file, or one that grows
// past the bound while it is read, is refused. On failure `out` is untouched
// and `pFailure` (when given) says why; on success `pStamp` (when given)
// describes the file that was read.
bool ReadBinaryFile(std::string_view winPath, std::string& out, std::size_t nMaxBytes,
                    EReadFailure* pFailure = nullptr, CFileStamp* pStamp = nullptr);

// ReadBinaryFile, with the text as a text-mode stream would give it: every
// CR LF pair becomes a single "\n" (a lone CR stays).
bool ReadTextFile(std::string_view winPath, std::string& out, std::size_t nMaxBytes,
                  EReadFailure* pFailure = nullptr);

// The reason for the user (GB2312), naming the bound for a file too large.
std::string DescribeReadFailure(EReadFailure failure, std::size_t nMaxBytes);

// Converts a FILETIME to and from the Unix epoch in nanoseconds (for tests and
// for setting file times).
FileTime FileTimeFromUnixNanoseconds(std::int64_t ns);
std::int64_t UnixNanosecondsFromFileTime(FileTime time);
