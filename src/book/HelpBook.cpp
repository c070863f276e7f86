#include "book/HelpBook.h"

#include <cctype>
#include <filesystem>

#include "book/ChmHelpBook.h"
#include "book/FolderHelpBook.h"
#include "book/SitemapReader.h"
#include "platform/CodePage.h"

namespace {

std::string LowerAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t nFollow = 0;
        if (c >= 0xF0 && c <= 0xF4)
            nFollow = 3;
        else if (c >= 0xE0)
            nFollow = c <= 0xEF ? 2 : 99;
        else if (c >= 0xC2)
            nFollow = 1;
        else if (c >= 0x80)
            return false;
        if (nFollow > 3 || i + nFollow >= text.size())
            return false;
        for (std::size_t k = 1; k <= nFollow; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += nFollow + 1;
    }
    return true;
}

// The GB2312 form of a stored name: a name in this system's UTF-8 becomes
// GB2312; GB2312 bytes (not valid UTF-8) stay as they are.
std::string GbFromStoredName(const std::string& stored)
{
    std::string gb;
    if (IsValidUtf8(stored) && Utf8ToGb2312(stored, gb))
        return gb;
    return stored;
}

bool IsHtmlName(std::string_view name)
{
    const std::string lower = LowerAscii(name);
    auto endsWith = [&lower](std::string_view suffix) {
        return lower.size() >= suffix.size() &&
               lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".htm") || endsWith(".html");
}

} // namespace

std::unique_ptr<CHelpBook> CHelpBook::Open(const std::string& nativePath, std::string& strError)
{
    std::error_code ec;
    if (std::filesystem::is_directory(nativePath, ec)) {
        auto book = std::make_unique<CFolderHelpBook>();
        if (!book->OpenFolder(nativePath, strError))
            return nullptr;
        return book;
    }
    auto book = std::make_unique<CChmHelpBook>();
    if (!book->OpenFile(nativePath, strError))
        return nullptr;
    return book;
}

std::string CHelpBook::NormalizePath(std::string_view path)
{
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&parts, &part] {
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : path) {
        if (c == '/' || c == '\\')
            flush();
        else
            part += c;
    }
    flush();
    std::string result;
    for (const std::string& p : parts) {
        if (!result.empty())
            result += '/';
        result += p;
    }
    return result;
}

void CHelpBook::AddObject(const std::string& storedName)
{
    m_objects.emplace(LowerAscii(GbFromStoredName(storedName)), storedName);
    m_storedNames.emplace(LowerAscii(storedName), storedName);
}

std::string CHelpBook::FindObject(std::string_view path) const
{
    const std::string wanted = LowerAscii(NormalizePath(path.substr(0, path.find('#'))));
    auto it = m_storedNames.find(wanted);
    if (it != m_storedNames.end())
        return it->second;
    it = m_objects.find(wanted);
    return it == m_objects.end() ? std::string() : it->second;
}

std::string CHelpBook::FindBySuffix(std::string_view suffix) const
{
    const std::string lower = LowerAscii(suffix);
    for (const auto& [key, stored] : m_objects) {
        if (key.size() >= lower.size() &&
            key.compare(key.size() - lower.size(), lower.size(), lower) == 0)
            return stored;
    }
    return {};
}

bool CHelpBook::HasPage(std::string_view path) const
{
    return !FindObject(path).empty();
}

bool CHelpBook::ReadPage(std::string_view path, std::string& bytes) const
{
    const std::string stored = FindObject(path);
    return !stored.empty() && ReadObject(stored, bytes);
}

std::vector<std::string> CHelpBook::GetPagePaths() const
{
    std::vector<std::string> pages;
    for (const auto& [key, stored] : m_objects) {
        if (IsHtmlName(key))
            pages.push_back(GbFromStoredName(stored));
    }
    return pages;
}

void CHelpBook::ReadSitemaps(std::string_view contentsName, std::string_view indexName)
{
    std::string bytes;
    if (!contentsName.empty() && ReadPage(contentsName, bytes))
        m_contents = CSitemapReader::Parse(bytes);
    bytes.clear();
    if (!indexName.empty() && ReadPage(indexName, bytes))
        m_index = CSitemapReader::Parse(bytes);

    if (!m_strDefaultTopic.empty() && HasPage(m_strDefaultTopic))
        return;
    // No usable default topic: the first page of the contents, else any page.
    auto findFirst = [this](const std::vector<CSitemapEntry>& list, auto& self) -> std::string {
        for (const CSitemapEntry& entry : list) {
            if (!entry.GetLocal().empty() && HasPage(entry.GetLocal()))
                return NormalizePath(entry.GetLocal());
            std::string found = self(entry.m_children, self);
            if (!found.empty())
                return found;
        }
        return {};
    };
    m_strDefaultTopic = findFirst(m_contents, findFirst);
    if (!m_strDefaultTopic.empty())
        return;
    const std::vector<std::string> pages = GetPagePaths();
    m_strDefaultTopic = pages.empty() ? std::string() : pages.front();
}
