#pragma once

#include <cstdint>
#include <string_view>

// 64-bit FNV-1a: a change detector for the program's own caches and records,
// not a protection against forgery.
constexpr std::uint64_t FNV_OFFSET_BASIS = 14695981039346656037ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;

// The hash of `bytes` continued from `hash` (FNV_OFFSET_BASIS to start).
inline std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash = FNV_OFFSET_BASIS)
{
    for (char ch : bytes) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= FNV_PRIME;
    }
    return hash;
}
