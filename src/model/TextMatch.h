#pragma once

#include <string>
#include <string_view>

// The rest of `text` after `word` when it starts with it (no word boundary,
// no trimming); otherwise `text` unchanged.
std::string StripLeadingWord(std::string_view text, std::string_view word);

// When `prefix` is shorter than `path` and equals its start ignoring ASCII
// letter case, `path` becomes the remainder and the result is true.
bool StripPathPrefix(std::string_view prefix, std::string& path);

// Equality ignoring ASCII letter case.
bool EqualNoCase(std::string_view a, std::string_view b);
