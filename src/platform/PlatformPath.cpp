#include "platform/PlatformPath.h"

#include "platform/CodePage.h"

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool HasDrive(std::string_view winPath)
{
    return winPath.size() >= 2 && IsAsciiLetter(winPath[0]) && winPath[1] == ':';
}

} // namespace

bool ToNativePath(std::string_view winPath, std::string& out)
{
    // A zero byte would silently cut the name short at the system call.
    if (winPath.find('\0') != std::string_view::npos)
        return false;

    std::string path;
    if (HasDrive(winPath)) {
        // "C:" and "C:Docs" name the root as "C:\" and "C:\Docs" do.
        winPath.remove_prefix(2);
        if (winPath.empty() || winPath[0] != '\\')
            path = "\\";
    }
    path.append(winPath);
    // GB2312 bytes of a double-byte character are all >= 0xA1, so a 0x5C byte
    // is always a real backslash.
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    return Gb2312ToUtf8(path, out);
}

bool FromNativePath(std::string_view nativePath, std::string& out)
{
    if (nativePath.find('\\') != std::string_view::npos ||
        nativePath.find('\0') != std::string_view::npos)
        return false;
    std::string path;
    if (!Utf8ToGb2312(nativePath, path))
        return false;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    out = std::move(path);
    return true;
}

std::string WithBackslash(std::string_view folder)
{
    std::string result(folder);
    if (!result.empty() && result.back() != '\\')
        result += '\\';
    return result;
}

bool PathIsRelative(std::string_view winPath)
{
    if (!winPath.empty() && winPath[0] == '\\')
        return false;
    return !HasDrive(winPath);
}

std::string ToNativePathText(std::string_view winPath)
{
    std::string native;
    std::string text;
    if (ToNativePath(winPath, native) && Utf8ToGb2312(native, text))
        return text;
    return std::string(winPath);
}

std::string MakeAbsolute(std::string_view root, std::string_view winPath)
{
    std::string path;
    if (PathIsRelative(winPath))
        path = root;
    path.append(winPath);
    return path;
}
