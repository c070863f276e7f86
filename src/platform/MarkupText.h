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
