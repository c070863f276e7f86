/*
 * Stores a text as a four-byte length and its bytes and reads it back, once through CArchive and
 * once through a stdio stream. Both pairs use the same layout, so a change to one has to be made
 * in the other. The writers cut the text at its first zero byte before counting. The readers take
 * the full count from the source, cut afterwards and assign the caller's text last, so a failed
 * read leaves it as it was.
 */
#include "model/TextRecord.h"

#include <cstdint>
#include <cstring>

#include "platform/Archive.h"

namespace {

std::size_t LengthToZero(const std::string& text)
{
    std::size_t n = text.find('\0');
    return n == std::string::npos ? text.size() : n;
}

void CutAtZero(std::string& text)
{
    std::size_t n = text.find('\0');
    if (n != std::string::npos)
        text.resize(n);
}

} // namespace

void WriteArchiveString(CArchive& ar, const std::string& text)
{
    std::size_t n = LengthToZero(text);
    ar.WriteI32(static_cast<std::int32_t>(n));
    ar.WriteBytes(std::string_view(text.data(), n));
}

void ReadArchiveString(CArchive& ar, std::string& text)
{
    std::int32_t n = ar.ReadI32();
    if (n < 0)
        throw CArchiveException(CArchiveException::badIndex,
                                "negative text length " + std::to_string(n));
    // A length beyond the data left throws here before a string is made. The cut follows once all
    // n bytes are consumed, so the next field starts at the right place.
    std::string bytes = ar.ReadBytes(static_cast<std::size_t>(n));
    CutAtZero(bytes);
    text = std::move(bytes);
}

// The file form holds C strings as well, so the length also stops at a zero
// byte and a round trip gives back what a reader sees.
bool WriteFileString(std::FILE* file, const std::string& text)
{
    std::size_t n = LengthToZero(text);
    std::uint32_t len = static_cast<std::uint32_t>(n);
    // Shifts fix the byte order whatever the host: a length of 300 becomes 2C 01 00 00.
    unsigned char head[4] = {
        static_cast<unsigned char>(len),
        static_cast<unsigned char>(len >> 8),
        static_cast<unsigned char>(len >> 16),
        static_cast<unsigned char>(len >> 24),
    };
    if (std::fwrite(head, 1, 4, file) != 4)
        return false;
    return n == 0 || std::fwrite(text.data(), 1, n, file) == n;
}

bool ReadFileString(std::FILE* file, std::string& text)
{
    unsigned char head[4];
    if (std::fread(head, 1, 4, file) != 4)
        return false;
    std::uint32_t len =
        static_cast<std::uint32_t>(head[0]) | (static_cast<std::uint32_t>(head[1]) << 8) |
        (static_cast<std::uint32_t>(head[2]) << 16) | (static_cast<std::uint32_t>(head[3]) << 24);
    // A highest byte of 0x80 or more turns the number negative, which is refused.
    std::int32_t n = static_cast<std::int32_t>(len);
    if (n < 0)
        return false;

    // A damaged length can claim up to 2 GB; the buffer grows only as fast as
    // bytes actually arrive.
    std::string bytes;
    std::size_t want = static_cast<std::size_t>(n);
    std::size_t have = 0;
    while (have < want) {
        std::size_t step = want - have;
        if (step > 64 * 1024)
            step = 64 * 1024;
        // A length of 100000 is read as 65536 and then 34464 bytes.
        bytes.resize(have + step);
        std::size_t got = std::fread(bytes.data() + have, 1, step, file);
        have += got;
        if (got < step)
            return false;
    }
    CutAtZero(bytes);
    text = std::move(bytes);
    return true;
}
