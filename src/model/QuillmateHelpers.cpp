#include "model/QuillmateHelpers.h"

namespace {

char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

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
    if (text.substr(0, word.size()) == word)
        text.remove_prefix(word.size());
    return std::string(text);
}

bool StripPathPrefix(std::string_view prefix, std::string& path)
{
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
        // 文件未找到 ERROR_FILE_NOT_FOUND。
        return "\xCE\xC4\xBC\xFE\xCE\xB4\xD5\xD2\xB5\xBD ERROR_FILE_NOT_FOUND\xA1\xA3";
    case 3:
        // 路径未找到 ERROR_PATH_NOT_FOUND。
        return "\xC2\xB7\xBE\xB6\xCE\xB4\xD5\xD2\xB5\xBD ERROR_PATH_NOT_FOUND\xA1\xA3";
    case 5:
        // 文件拒绝访问 SE_ERR_ACCESSDENIED。
        return "\xCE\xC4\xBC\xFE\xBE\xDC\xBE\xF8\xB7\xC3\xCE\xCA SE_ERR_ACCESSDENIED\xA1\xA3";
    case 8:
        // 内存不足，无法完成操作 SE_ERR_OOM。
        return "\xC4\xDA\xB4\xE6\xB2\xBB\xD7\xE3\xA3\xAC\xCE\xDE\xB7\xA8\xCD\xEA\xB3\xC9\xB2\xD9"
               "\xD7\xF7 SE_ERR_OOM\xA1\xA3";
    case 11:
        // exe文件非法，可能不是Win32格式 ERROR_BAD_FORMAT。
        return "exe\xCE\xC4\xBC\xFE\xB7\xC7\xB7\xA8\xA3\xAC\xBF\xC9\xC4\xDC\xB2\xBB\xCA\xC7Win32"
               "\xB8\xF1\xCA\xBD ERROR_BAD_FORMAT\xA1\xA3";
    case 26:
        // 共享冲突 SE_ERR_SHARE。
        return "\xB9\xB2\xCF\xED\xB3\xE5\xCD\xBB SE_ERR_SHARE\xA1\xA3";
    case 27:
        // 文件关联错误 SE_ERR_ASSOCINCOMPLETE。
        return "\xCE\xC4\xBC\xFE\xB9\xD8\xC1\xAA\xB4\xED\xCE\xF3 SE_ERR_ASSOCINCOMPLETE\xA1\xA3";
    case 28:
        // DDE超时 SE_ERR_DDETIMEOUT。
        return "DDE\xB3\xAC\xCA\xB1 SE_ERR_DDETIMEOUT\xA1\xA3";
    case 29:
        // DDE事务失败 SE_ERR_DDEFAIL。
        return "DDE\xCA\xC2\xCE\xF1\xCA\xA7\xB0\xDC SE_ERR_DDEFAIL\xA1\xA3";
    case 31:
        // 没有应用程序和这种文件关联 SE_ERR_NOASSOC。
        return "\xC3\xBB\xD3\xD0\xD3\xA6\xD3\xC3\xB3\xCC\xD0\xF2\xBA\xCD\xD5\xE2\xD6\xD6\xCE\xC4"
               "\xBC\xFE\xB9\xD8\xC1\xAA SE_ERR_NOASSOC\xA1\xA3";
    case 32:
        // 动态链接库没找到 SE_ERR_DLLNOTFOUND。
        return "\xB6\xAF\xCC\xAC\xC1\xB4\xBD\xD3\xBF\xE2\xC3\xBB\xD5\xD2\xB5\xBD "
               "SE_ERR_DLLNOTFOUND\xA1\xA3";
    default:
        // 未知的错误代码。 30, a busy DDE conversation, has no text of its own.
        return "\xCE\xB4\xD6\xAA\xB5\xC4\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB\xA1\xA3";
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
