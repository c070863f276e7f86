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

// Reads a whole file as a text-mode stream would give it: every CR LF pair
// becomes a single "\n" (a lone CR stays). False when it cannot be opened.
bool ReadTextFile(std::string_view winPath, std::string& out);
// Removes the CR of every CR LF pair in place, as a text-mode read does.
void CollapseCrLf(std::string& text);

// Reads a whole file unchanged. False when it cannot be opened or read.
bool ReadBinaryFile(std::string_view winPath, std::string& out);

// Converts a FILETIME to and from the Unix epoch in nanoseconds (for tests and
// for setting file times).
FileTime FileTimeFromUnixNanoseconds(std::int64_t ns);
std::int64_t UnixNanosecondsFromFileTime(FileTime time);
