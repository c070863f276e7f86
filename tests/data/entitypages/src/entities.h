#ifndef ENTITIES_H
#define ENTITIES_H

/// Largest frame a stream takes.
#define MAX_FRAME 4096
/// The smaller of two values.
#define MIN(a, b) ((a) < (b) ? (a) : (b))

/// How a call ended.
enum Status
{
    OK = 0,         ///< Everything went well.
    FAILED = OK - 1 ///< Something broke.
};

/// How a stream is opened.
enum class Mode : unsigned char
{
    Read = 1 << 0, ///< Bytes come in.
    Write          ///< Bytes go out.
};

/// A count of bytes.
typedef unsigned long count_t;
/// One byte.
using byte = unsigned char;

/// How chatty the library is.
extern int verbose;

/// A stream of bytes.
class Stream
{
public:
    /// Frames a stream keeps at most.
    static const int kFrames = 8;

    /// Reads up to `size` bytes.
    count_t Read(byte* data, count_t size);
    /// Opens the stream.
    Status Open(Mode mode);

    count_t total; ///< Bytes moved so far.
    Mode mode;     ///< How it was opened.

protected:
    unsigned flags : 3; ///< State bits.
};

/// A stream over a file.
class FileStream : public Stream
{
public:
    /// Where the next byte comes from.
    count_t position;
};

#endif
