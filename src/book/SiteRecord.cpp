#include "book/SiteRecord.h"

#include <charconv>
#include <cstdio>

namespace {

template <typename T> bool ParseNumber(std::string_view text, T& value, int base)
{
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// Cuts the next field, up to a space, off the front of `rest`.
std::string_view TakeField(std::string_view& rest)
{
    const std::size_t space = rest.find(' ');
    const std::string_view field = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return field;
}

std::string Hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

bool CSiteRecord::IsSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return path.find('\0') == std::string_view::npos && path.find('\\') == std::string_view::npos;
}

bool CSiteRecord::Parse(std::string_view text)
{
    CSiteRecord record;
    bool bHeader = false;
    bool bKey = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            return false; // cut short
        std::string_view rest = text.substr(start, end - start);
        start = end + 1;
        const std::string_view kind = TakeField(rest);
        if (!bHeader) {
            if (kind != "quillmate-site" || rest != "1")
                return false;
            bHeader = true;
        } else if (kind == "key") {
            if (!ParseNumber(rest, record.m_nKey, 16))
                return false;
            bKey = true;
        } else if (kind == "msg") {
            record.m_messages.emplace_back(rest);
        } else if (kind == "file") {
            SFile file;
            if (!ParseNumber(TakeField(rest), file.nHash, 16) ||
                !ParseNumber(TakeField(rest), file.stamp.nSize, 10) ||
                !ParseNumber(TakeField(rest), file.stamp.nMtimeNs, 10) || !IsSafePath(rest))
                return false;
            record.m_files[std::string(rest)] = file;
        } else {
            return false;
        }
    }
    if (!bHeader || !bKey)
        return false;
    *this = std::move(record);
    return true;
}

std::string CSiteRecord::Format() const
{
    std::string out = "quillmate-site 1\nkey " + Hex(m_nKey) + "\n";
    for (const std::string& message : m_messages) {
        out += "msg ";
        for (char c : message)
            out += (c == '\n' || c == '\r') ? ' ' : c;
        out += '\n';
    }
    for (const auto& [path, file] : m_files) {
        out += "file " + Hex(file.nHash) + ' ' + std::to_string(file.stamp.nSize) + ' ' +
               std::to_string(file.stamp.nMtimeNs) + ' ' + path + '\n';
    }
    return out;
}
