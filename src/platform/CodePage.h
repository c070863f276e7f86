#pragma once

#include <string>
#include <string_view>

// All text of the model stays in GB2312 bytes, exactly as the files store it.
// These two conversions are used only at the edges: the screen, native file
// names and JSON output. Text that cannot be converted is reported (false),
// never replaced by garbage; `out` is left unchanged then.
bool Gb2312ToUtf8(std::string_view gb, std::string& out);
bool Utf8ToGb2312(std::string_view utf8, std::string& out);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);
// UTF-8 text read from outside (a source file's comments) as model text:
// every character GB2312 holds is converted, every other one becomes a
// numeric character reference "&#NNNN;" that a page shows as the character.
// The bytes must be valid UTF-8 (IsValidUtf8).
std::string Utf8ToGb2312WithReferences(std::string_view utf8);

// Convenience for the edges that can only show something: converts, or
// returns the input with every byte >= 0x80 replaced by '?' when it cannot.
std::string Gb2312ToUtf8Lossy(std::string_view gb);

// Text in the character set a page declares ("gb2312", "GBK", "utf-8",
// "iso-8859-1", ...) as UTF-8. GB2312 and GBK are read as GB18030, which
// holds both, so a GBK character in a page declared gb2312 still reads. A
// sequence the set does not hold becomes U+FFFD and clears bExact. False
// (out unchanged) for a set this system does not know.
bool CharsetToUtf8(std::string_view charset, std::string_view bytes, std::string& out,
                   bool& bExact);
