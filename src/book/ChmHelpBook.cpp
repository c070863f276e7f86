#include "book/ChmHelpBook.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>

#include "book/BookTexts.h"

namespace {

std::uint16_t ReadWord(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// A sitemap "Local" that names a page of this book, not another place.
bool IsBookLocal(std::string_view local)
{
    return !local.empty() && local.front() != '#' && local.find("::") == std::string_view::npos &&
           local.find(':') == std::string_view::npos;
}

// One of the texts with its placeholders filled.
template <typename... TArgs> std::string Format(const char* format, TArgs... args)
{
    const int nLength = std::snprintf(nullptr, 0, format, args...);
    if (nLength < 0)
        return format;
    std::string line(static_cast<std::size_t>(nLength) + 1, '\0');
    std::snprintf(line.data(), line.size(), format, args...);
    line.pop_back();
    return line;
}

} // namespace

bool CChmHelpBook::OpenFile(const std::string& nativePath, std::string& strError)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(nativePath, ec)) {
        strError = TXT_HELPBOOK_MISSING;
        return false;
    }
    std::string reason;
    if (!m_container.LoadFile(nativePath, reason)) {
        strError =
            reason == CChmContainer::NOT_A_BOOK ? TXT_HELPBOOK_NOT_CHM : TXT_HELPBOOK_DAMAGED;
        return false;
    }
    return ReadBook(strError);
}

bool CChmHelpBook::OpenBytes(std::string bytes, std::string& strError, bool bParseSitemaps)
{
    std::string reason;
    if (!m_container.Load(std::move(bytes), reason)) {
        strError =
            reason == CChmContainer::NOT_A_BOOK ? TXT_HELPBOOK_NOT_CHM : TXT_HELPBOOK_DAMAGED;
        return false;
    }
    return ReadBook(strError, bParseSitemaps);
}

bool CChmHelpBook::ReadBook(std::string& strError, bool bParseSitemaps)
{
    for (const SChmEntry& entry : m_container.GetEntries()) {
        const std::string& name = entry.strName;
        if (name.size() > 1 && name.front() == '/' && name.back() != '/')
            AddObject(name.substr(1));
    }

    std::string contentsName, indexName;
    ReadSystem(contentsName, indexName);
    const std::string namedContents = contentsName, namedIndex = indexName;
    const std::string namedTopic = GetDefaultTopic();
    if (contentsName.empty() || !HasPage(contentsName))
        contentsName = FindBySuffix(".hhc");
    if (indexName.empty() || !HasPage(indexName))
        indexName = FindBySuffix(".hhk");
    // A book whose sitemaps are listed but cannot be unpacked shows nothing:
    // say that it is damaged instead of opening it blank.
    std::string bytes;
    if ((!contentsName.empty() && !ReadPage(contentsName, bytes)) ||
        (!indexName.empty() && !ReadPage(indexName, bytes))) {
        strError = TXT_HELPBOOK_DAMAGED;
        return false;
    }
    if (bParseSitemaps)
        ReadSitemaps(contentsName, indexName);
    if (!GetDefaultTopic().empty() && !ReadPage(GetDefaultTopic(), bytes)) {
        strError = TXT_HELPBOOK_DAMAGED;
        return false;
    }
    NoteDamage(namedContents, contentsName, namedIndex, indexName, namedTopic);
    return true;
}

void CChmHelpBook::NoteDamage(const std::string& namedContents, const std::string& contentsName,
                              const std::string& namedIndex, const std::string& indexName,
                              const std::string& namedTopic)
{
    m_damage.clear();
    if (m_container.GetLostChunks() > 0 || m_container.HasDisorderedNames())
        m_damage.push_back(TXT_HELPBOOK_LOST_CHUNKS);
    for (const auto& [named, used] :
         {std::pair{&namedContents, &contentsName}, std::pair{&namedIndex, &indexName}}) {
        // Named by #SYSTEM but gone (another one stands in, or none), or
        // held at a damaged place.
        if ((!named->empty() && !HasPage(*named)) || (!used->empty() && IsPageSuspect(*used)))
            m_damage.push_back(
                Format(TXT_HELPBOOK_SITEMAP_DAMAGED, (named->empty() ? *used : *named).c_str()));
    }

    std::set<std::string> missing;
    if (!namedTopic.empty() && !HasPage(namedTopic))
        missing.insert(namedTopic);
    auto walk = [this, &missing](const std::vector<CSitemapEntry>& entries, auto& self) -> void {
        for (const CSitemapEntry& entry : entries) {
            for (const std::string& local : entry.m_vecLocal) {
                const std::string page = NormalizePath(local.substr(0, local.find('#')));
                if (IsBookLocal(local) && !page.empty() && !HasPage(page))
                    missing.insert(page);
            }
            self(entry.m_children, self);
        }
    };
    walk(m_contents, walk);
    walk(m_index, walk);
    if (!missing.empty())
        m_damage.push_back(
            Format(TXT_HELPBOOK_PAGES_MISSING, missing.size(), missing.begin()->c_str()));

    std::size_t nSuspect = 0;
    for (const SChmEntry& entry : m_container.GetEntries()) {
        if (entry.strName.size() > 1 && entry.strName.front() == '/' &&
            m_container.IsSuspect(entry))
            ++nSuspect;
    }
    if (nSuspect > 0)
        m_damage.push_back(Format(TXT_HELPBOOK_PAGES_SUSPECT, nSuspect));
}

bool CChmHelpBook::IsPageSuspect(std::string_view path) const
{
    const std::string stored = FindObject(path);
    const SChmEntry* entry = stored.empty() ? nullptr : m_container.Find("/" + stored);
    return entry != nullptr && m_container.IsSuspect(*entry);
}

bool CChmHelpBook::ReadObject(const std::string& storedName, std::string& bytes) const
{
    const SChmEntry* entry = m_container.Find("/" + storedName);
    return entry != nullptr && m_container.Read(*entry, bytes);
}

void CChmHelpBook::ReadSystem(std::string& contentsName, std::string& indexName)
{
    // #SYSTEM: a 4-byte version, then records of a 16-bit code, a 16-bit
    // length and that many bytes (a zero-terminated string for the codes
    // read here).
    std::string bytes;
    if (!ReadObject("#SYSTEM", bytes))
        return;
    std::size_t at = 4;
    while (at + 4 <= bytes.size()) {
        const std::uint16_t nCode = ReadWord(bytes, at);
        const std::uint16_t nLength = ReadWord(bytes, at + 2);
        at += 4;
        if (at + nLength > bytes.size())
            break;
        std::string value = bytes.substr(at, nLength);
        value = value.substr(0, value.find('\0'));
        switch (nCode) {
        case 0:
            contentsName = value;
            break;
        case 1:
            indexName = value;
            break;
        case 2:
            m_strDefaultTopic = NormalizePath(value);
            break;
        case 3:
            m_strTitle = value;
            break;
        default:
            break;
        }
        at += nLength;
    }
}
