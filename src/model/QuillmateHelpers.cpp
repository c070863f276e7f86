/*
 * Escapes text for markup, removes prefixes, sorts paths by extension and turns shell result codes
 * into messages. The functions share no state. Prefixes of paths and extensions are compared
 * through EqualNoCase, which folds ASCII letters only, while StripLeadingWord compares bytes
 * exactly.
 */
#include "model/QuillmateHelpers.h"

#include "model/ModelTexts.h"

namespace {

// Bytes outside 'A' to 'Z' pass unchanged whatever the locale, so the bytes of a GB2312 character
// are compared as they are.
char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// "&" is copied, so a text that already holds "&lt;" keeps it as it is.
std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// One pass over the input, so the "&" of an entity just written is not escaped again: "a<b" gives
// "a&lt;b".
std::string EscapeMarkup(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string StripLeadingWord(std::string_view text, std::string_view word)
{
    // substr stops at the end of the text, so a text shorter than the word just fails to match.
    if (text.substr(0, word.size()) == word)
        text.remove_prefix(word.size());
    return std::string(text);
}

bool StripPathPrefix(std::string_view prefix, std::string& path)
{
    // A path equal to the prefix is refused too, so success never leaves `path` empty.
    if (prefix.size() >= path.size())
        return false;
    if (!EqualNoCase(prefix, std::string_view(path).substr(0, prefix.size())))
        return false;
    path.erase(0, prefix.size());
    return true;
}

const char* GetShellErrorText(int code)
{
    switch (code) {
    case 2:
        return TXT_SHELL_FILE_NOT_FOUND;
    case 3:
        return TXT_SHELL_PATH_NOT_FOUND;
    case 5:
        return TXT_SHELL_ACCESS_DENIED;
    case 8:
        return TXT_SHELL_OUT_OF_MEMORY;
    case 11:
        return TXT_SHELL_BAD_FORMAT;
    case 26:
        return TXT_SHELL_SHARE;
    case 27:
        return TXT_SHELL_ASSOC_INCOMPLETE;
    case 28:
        return TXT_SHELL_DDE_TIMEOUT;
    case 29:
        return TXT_SHELL_DDE_FAIL;
    case 31:
        return TXT_SHELL_NO_ASSOC;
    case 32:
        return TXT_SHELL_DLL_NOT_FOUND;
    default:
        // 30, a busy DDE conversation, has no text of its own.
        return TXT_SHELL_UNKNOWN;
    }
}

int GetSourceFileKind(std::string_view path)
{
    std::string_view ext = GetPathExtension(path);
    if (EqualNoCase(ext, ".cpp") || EqualNoCase(ext, ".c"))
        return 1;
    if (EqualNoCase(ext, ".h"))
        return 2;
    return 0;
}

std::string_view GetPathExtension(std::string_view path)
{
    std::size_t sep = path.find_last_of("\\/");
    std::size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
    std::size_t dot = path.rfind('.');
    // A full stop in a folder name is no extension: in "a.b\c" it stands at 1 and the name starts
    // at 4, so the result is empty.
    if (dot == std::string_view::npos || dot < nameStart)
        return {};
    return path.substr(dot);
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
