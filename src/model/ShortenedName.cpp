#include "model/ShortenedName.h"

#include <cstdio>

#include "platform/ByteHash.h"

std::string ShortenedName(std::string_view name, std::size_t maxBytes)
{
    constexpr std::size_t HASH_BYTES = 9; // "~" and eight hex digits
    if (name.size() <= maxBytes || maxBytes <= HASH_BYTES)
        return std::string(name);
    const std::size_t keep = maxBytes - HASH_BYTES;
    std::size_t end = 0;
    while (end < name.size()) {
        // A byte above 0x80 leads a character of two.
        const std::size_t next = static_cast<unsigned char>(name[end]) > 0x80 ? end + 2 : end + 1;
        if (next > keep)
            break;
        end = next;
    }
    char hash[16];
    std::snprintf(hash, sizeof hash, "~%08x", static_cast<unsigned>(HashBytes(name) & 0xFFFFFFFFu));
    return std::string(name.substr(0, end)) + hash;
}
