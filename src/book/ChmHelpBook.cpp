#include "book/ChmHelpBook.h"

#include <cstdint>
#include <filesystem>

#include "book/BookTexts.h"

namespace {

std::uint16_t ReadWord(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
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
    return true;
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
