/*
 * Compares and trims text without locale rules: path prefixes ignore ASCII letter case, leading
 * words must match exactly.
 */
#include "model/TextMatch.h"

namespace {

char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string StripLeadingWord(std::string_view text, std::string_view word)
{
    if (text.substr(0, word.size()) == word)
        text.remove_prefix(word.size());
    return std::string(text);
}

bool StripPathPrefix(std::string_view prefix, std::string& path)
{
    if (prefix.size() >= path.size())
        return false;
    // The length test above keeps this slice as long as the prefix. "C:\src\" taken from
    // "c:\SRC\a.h" leaves "a.h".
    if (!EqualNoCase(prefix, std::string_view(path).substr(0, prefix.size())))
        return false;
    path.erase(0, prefix.size());
    return true;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
            return false;
    }
    return true;
}
