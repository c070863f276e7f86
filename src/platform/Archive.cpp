/*
 * Moves integers and raw bytes in and out of an archive in little-endian order. The writers end in
 * Put, which either updates the hash or appends to the buffer and, with a sink, calls Flush once
 * 64 KB have gathered. The readers go through Need before they advance m_pos, except ReadAtMost,
 * which shortens the request instead of throwing.
 */
#include "platform/Archive.h"

#include "platform/ByteHash.h"

#include <cstring>
#include <string>
#include <utility>

CArchive::CArchive() : m_bStoring(true) {}

CArchive::CArchive(std::string_view data) : m_bStoring(false), m_data(data) {}

CArchive::CArchive(SHashOnly) : m_bStoring(true), m_bHashing(true), m_nHash(FNV_OFFSET_BASIS) {}

CArchive::CArchive(std::function<bool(std::string_view)> sink)
    : m_bStoring(true), m_sink(std::move(sink))
{
    m_buffer.reserve(SINK_PIECE_SIZE + 4096);
}

bool CArchive::Flush()
{
    // A sink that has failed is not called again, but the buffer is still emptied so that it
    // cannot keep growing. Without a sink the bytes stay and the answer is true.
    if (m_sink && m_bSinkGood && !m_buffer.empty())
        m_bSinkGood = m_sink(m_buffer);
    if (m_sink)
        m_buffer.clear();
    return m_bSinkGood;
}

void CArchive::WriteU8(std::uint8_t v)
{
    const char byte = static_cast<char>(v);
    Put(&byte, 1);
}

void CArchive::WriteU16(std::uint16_t v)
{
    const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    Put(bytes, sizeof bytes);
}

void CArchive::WriteU64(std::uint64_t v)
{
    WriteU32(static_cast<std::uint32_t>(v));
    WriteU32(static_cast<std::uint32_t>(v >> 32));
}

std::uint8_t CArchive::ReadU8()
{
    Need(1);
    return static_cast<std::uint8_t>(m_data[m_pos++]);
}

std::uint16_t CArchive::ReadU16()
{
    // Checking for both bytes first keeps a short read from consuming one of them before it
    // throws.
    Need(2);
    std::uint16_t lo = ReadU8();
    std::uint16_t hi = ReadU8();
    return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::uint32_t CArchive::ReadU32()
{
    Need(4);
    // Bytes 01 02 03 04 give lo 0x0201 and hi 0x0403, together 0x04030201.
    std::uint32_t lo = ReadU16();
    std::uint32_t hi = ReadU16();
    return lo | (hi << 16);
}

std::int32_t CArchive::ReadI32()
{
    return static_cast<std::int32_t>(ReadU32());
}

std::uint64_t CArchive::ReadU64()
{
    Need(8);
    std::uint64_t lo = ReadU32();
    std::uint64_t hi = ReadU32();
    return lo | (hi << 32);
}

std::string CArchive::ReadBytes(std::size_t n)
{
    Need(n);
    std::string bytes(m_data.substr(m_pos, n));
    m_pos += n;
    return bytes;
}

std::size_t CArchive::ReadAtMost(void* dest, std::size_t n)
{
    std::size_t count = n < Remaining() ? n : Remaining();
    if (count > 0)
        std::memcpy(dest, m_data.data() + m_pos, count);
    m_pos += count;
    return count;
}

void CArchive::Need(std::size_t n) const
{
    // Compared this way round, a huge n cannot overflow as m_pos + n could.
    if (Remaining() < n)
        throw CArchiveException(CArchiveException::endOfFile,
                                "unexpected end of file: " + std::to_string(n) + " bytes needed, " +
                                    std::to_string(Remaining()) + " left");
}
