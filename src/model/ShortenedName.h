#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest folder or page file name (".htm" included) a clang-engine
// project writes: well below the file systems' 255 bytes, room left for the
// numbers that make names of one folder distinct.
inline constexpr std::size_t MAX_PATH_NAME_BYTES = 100;

// `name` when it has at most `maxBytes` bytes; otherwise its first bytes
// (never half a GB2312 character), "~" and eight hex digits of a hash of the
// whole name, `maxBytes` in all. The same name always gives the same result.
std::string ShortenedName(std::string_view name, std::size_t maxBytes = MAX_PATH_NAME_BYTES);
