#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Results of ReadRegularTextFile.
enum
{
    REGULAR_READ_OK = 0,
    REGULAR_READ_MISSING = 1,     // nothing at the path
    REGULAR_READ_FOLDER = 2,      // a folder
    REGULAR_READ_NOT_REGULAR = 3, // a FIFO, a device, a socket: never read
    REGULAR_READ_FAILED = 4,      // could not be opened or read; see nError
    REGULAR_READ_TOO_LARGE = 5,   // more bytes than the bound given
};

// Reads a whole regular file as ReadTextFile does (CR LF becomes "\n"). Only
// a regular file is read: a FIFO would block until a writer came, a device
// might never end. The file is opened without blocking and checked on its
// open handle, so nothing can be swapped in between. A file longer than
// nMaxBytes, or one that grows past it while it is read, is refused without
// being read whole. On REGULAR_READ_FAILED nError holds the system's error
// number; `out` is left unchanged on failure.
int ReadRegularTextFile(std::string_view winPath, std::string& out, std::size_t nMaxBytes,
                        int& nError);
