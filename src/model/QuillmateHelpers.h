#pragma once

#include <string>
#include <string_view>

// "<" becomes "&lt;", ">" becomes "&gt;"; every other byte is copied.
std::string EscapeHtml(std::string_view text);

// What generated pages and sitemap files write for a text taken from the
// model: "&", "<", ">" and '"' become "&amp;", "&lt;", "&gt;" and "&quot;",
// so the text stays text inside an element and inside a quoted attribute.
// Byte by byte: no GB2312 byte is one of these.
std::string EscapeMarkup(std::string_view text);

// The rest of `text` after `word` when it starts with it (no word boundary,
// no trimming); otherwise `text` unchanged.
std::string StripLeadingWord(std::string_view text, std::string_view word);

// When `prefix` is shorter than `path` and equals its start ignoring ASCII
// letter case, `path` becomes the remainder and the result is true.
bool StripPathPrefix(std::string_view prefix, std::string& path);

// The message text for a failed shell launch result code (GB2312).
const char* GetShellErrorText(int code);

// 1 for ".cpp" or ".c", 2 for ".h", 0 otherwise (extension compared without
// regard to letter case).
int GetSourceFileKind(std::string_view path);

// The extension of the last path component, from its last full stop on
// (dot included), or empty.
std::string_view GetPathExtension(std::string_view path);

// Equality ignoring ASCII letter case.
bool EqualNoCase(std::string_view a, std::string_view b);
