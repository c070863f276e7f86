#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Fields of the program's own line files in the documentation folder (the
// content record, the build state): space-separated, numbers in decimal or
// as 16 hex digits.

// Takes the next space-separated field off the front of `line`.
inline std::string_view NextField(std::string_view& line)
{
    const std::size_t space = line.find(' ');
    std::string_view field = line.substr(0, space);
    line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    return field;
}

// The whole field as a number; false for an empty field or anything after it.
template <typename T> bool ParseNumber(std::string_view field, T& value, int base = 10)
{
    if (field.empty())
        return false;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value, base);
    return ec == std::errc() && end == field.data() + field.size();
}

inline std::string Hex16(std::uint64_t value)
{
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}
