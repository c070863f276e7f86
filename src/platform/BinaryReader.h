#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The program's own binary records (the clang engine's cache entries and
// marks, a build's mark): numbers as 8 little-endian bytes, texts as their
// length and bytes. Reading refuses what runs past the end.

inline void PutNumber(std::string& out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void PutText(std::string& out, std::string_view text)
{
    PutNumber(out, text.size());
    out += text;
}

class CBinaryReader
{
public:
    explicit CBinaryReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Number(std::uint64_t& value)
    {
        if (m_bytes.size() < 8)
            return false;
        value = 0;
        for (int i = 0; i < 8; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[i])) << (8 * i);
        m_bytes.remove_prefix(8);
        return true;
    }
    // A count of items that each take at least `itemBytes`: a count beyond
    // what is left is damage.
    bool Count(std::size_t& count, std::size_t itemBytes = 8)
    {
        std::uint64_t value = 0;
        if (!Number(value) || value > m_bytes.size() / itemBytes)
            return false;
        count = static_cast<std::size_t>(value);
        return true;
    }
    bool Text(std::string& text)
    {
        std::uint64_t size = 0;
        if (!Number(size) || size > m_bytes.size())
            return false;
        text.assign(m_bytes.substr(0, size));
        m_bytes.remove_prefix(size);
        return true;
    }
    bool Int(int& value)
    {
        std::uint64_t number = 0;
        if (!Number(number))
            return false;
        value = static_cast<int>(static_cast<std::int64_t>(number));
        return true;
    }
    bool AtEnd() const { return m_bytes.empty(); }

private:
    std::string_view m_bytes;
};
