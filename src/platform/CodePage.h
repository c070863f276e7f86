#pragma once

#include <string>
#include <string_view>

// All text of the model stays in GB2312 bytes, exactly as the files store it.
// These two conversions are used only at the edges: the screen, native file
// names and JSON output. Text that cannot be converted is reported (false),
// never replaced by garbage; `out` is left unchanged then.
bool Gb2312ToUtf8(std::string_view gb, std::string& out);
bool Utf8ToGb2312(std::string_view utf8, std::string& out);

// Convenience for the edges that can only show something: converts, or
// returns the input with every byte >= 0x80 replaced by '?' when it cannot.
std::string Gb2312ToUtf8Lossy(std::string_view gb);
