#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ArchiveException.h"
#include "platform/ByteHash.h"

// A little-endian binary archive, either storing into memory or loading from
// a byte buffer held by the caller. Reads past the end throw
// CArchiveException(endOfFile).
class CArchive
{
public:
    // A storing archive.
    CArchive();
    // A loading archive over `data` (not copied; it must outlive the archive).
    explicit CArchive(std::string_view data);

    // A storing archive that keeps no bytes, only their hash (GetHash): what
    // a document would store, as one number. The writers may leave out what
    // the number is not to depend on (IsHashing).
    struct SHashOnly
    {
    };
    explicit CArchive(SHashOnly);
    // A storing archive that hands its bytes to `sink` in pieces of some tens
    // of kilobytes as they are written, the last on Flush; GetBuffer holds
    // only what is not handed over yet. Once the sink answers false, the
    // rest is dropped and Flush answers false.
    explicit CArchive(std::function<bool(std::string_view)> sink);
    bool Flush();
    bool IsHashing() const { return m_bHashing; }
    // The hash of everything written, piece by piece as the writers wrote
    // it (HashPiece): the same writes give the same number. A change
    // detector, not a protection against forgery.
    std::uint64_t GetHash() const { return m_nHash; }

    bool IsStoring() const { return m_bStoring; }
    bool IsLoading() const { return !m_bStoring; }

    void WriteU8(std::uint8_t v);
    void WriteU16(std::uint16_t v);
    // Little-endian, whatever the host: the archive is a Windows file format.
    // The writers a project's hundreds of thousands of fields go through are
    // inline.
    void WriteU32(std::uint32_t v)
    {
        const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                               static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        Put(bytes, sizeof bytes);
    }
    void WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }
    void WriteU64(std::uint64_t v);
    void WriteBytes(std::string_view bytes) { Put(bytes.data(), bytes.size()); }

    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    std::int32_t ReadI32();
    std::uint64_t ReadU64();
    // Reads exactly n bytes.
    std::string ReadBytes(std::size_t n);
    // Reads up to n bytes; returns how many were read (no exception).
    std::size_t ReadAtMost(void* dest, std::size_t n);

    // Loading: bytes not yet read.
    std::size_t Remaining() const { return m_data.size() - m_pos; }
    // Storing: everything written so far.
    const std::string& GetBuffer() const { return m_buffer; }
    // Storing: everything written, handed over; the archive is left empty.
    std::string TakeBuffer() { return std::move(m_buffer); }

private:
    void Need(std::size_t n) const;
    // FNV-1a, eight bytes at a step while eight are left: a project of
    // megabytes is hashed twice in a no-op build. Each step is a bijection of
    // the hash, so that one changed piece always changes the result.
    static std::uint64_t HashPiece(std::uint64_t hash, const char* bytes, std::size_t n)
    {
        for (; n >= 8; bytes += 8, n -= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, sizeof word);
            hash = (hash ^ word) * FNV_PRIME;
        }
        for (; n > 0; ++bytes, --n) {
            hash ^= static_cast<unsigned char>(*bytes);
            hash *= FNV_PRIME;
        }
        return hash;
    }
    void Put(const char* bytes, std::size_t n)
    {
        if (m_bHashing) {
            m_nHash = HashPiece(m_nHash, bytes, n);
            return;
        }
        m_buffer.append(bytes, n);
        if (m_sink && m_buffer.size() >= SINK_PIECE_SIZE)
            Flush();
    }

    static constexpr std::size_t SINK_PIECE_SIZE = 64 * 1024;

    bool m_bStoring;
    bool m_bHashing = false;
    std::uint64_t m_nHash = 0;
    std::string m_buffer;
    std::function<bool(std::string_view)> m_sink;
    bool m_bSinkGood = true;
    std::string_view m_data;
    std::size_t m_pos = 0;
};
