#include "book/ChmBookWriter.h"

#include <algorithm>
#include <map>
#include <set>

#include "book/ChmContainer.h"
#include "book/ChmSearchIndex.h"
#include "book/ChmWriter.h"
#include "book/SitemapReader.h"
#include "platform/CodePage.h"

namespace {

// One reader reads #STRINGS in blocks of this size and takes a string only
// from its block; #URLTBL is made of blocks of this size too.
constexpr std::size_t BLOCK = 4096;
constexpr std::size_t URLTBL_PER_BLOCK = BLOCK / 12;
constexpr std::uint32_t NONE = 0xFFFFFFFF;
constexpr std::size_t WINDOW_ENTRY = 0xC4;
// The window fields given: properties, navigation width, buttons.
constexpr std::uint32_t WINDOW_VALID = 0x0002 | 0x0020 | 0x0100;

void Append16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Append32(std::string& out, std::uint32_t value)
{
    Append16(out, value & 0xFFFF);
    Append16(out, value >> 16);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// #STRINGS: offset 0 is the empty string; each string once; none across a
// block's end.
class StringTable
{
public:
    StringTable() : m_bytes(1, '\0') {}
    std::uint32_t Add(const std::string& text)
    {
        if (text.empty())
            return 0;
        auto it = m_offsets.find(text);
        if (it != m_offsets.end())
            return it->second;
        const std::size_t n = text.size() + 1;
        if (n <= BLOCK && m_bytes.size() / BLOCK != (m_bytes.size() + n - 1) / BLOCK)
            m_bytes.resize((m_bytes.size() / BLOCK + 1) * BLOCK, '\0');
        const auto offset = static_cast<std::uint32_t>(m_bytes.size());
        m_bytes += text;
        m_bytes += '\0';
        m_offsets.emplace(text, offset);
        return offset;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    std::map<std::string, std::uint32_t> m_offsets;
};

void SystemRecord(std::string& out, std::uint32_t code, const std::string& data)
{
    Append16(out, code);
    Append16(out, static_cast<std::uint32_t>(data.size()));
    out += data;
}

std::string Terminated(const std::string& text)
{
    return text + '\0';
}

bool IsPage(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return ext == "htm" || ext == "html";
}

// The text of a page's <title>, or empty.
std::string PageTitle(const std::string& page)
{
    const std::size_t nLook = std::min<std::size_t>(page.size(), 8192);
    std::string head = page.substr(0, nLook);
    for (char& c : head)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const std::size_t open = head.find("<title>");
    if (open == std::string::npos)
        return {};
    const std::size_t start = open + 7;
    const std::size_t close = head.find("</title>", start);
    if (close == std::string::npos)
        return {};
    std::string title = page.substr(start, close - start);
    title.erase(
        std::remove_if(title.begin(), title.end(), [](char c) { return c == '\r' || c == '\n'; }),
        title.end());
    return CSitemapReader::UnescapeMarkup(title);
}

void CollectTitles(const std::vector<CSitemapEntry>& entries, bool bContents,
                   std::vector<std::string>& order, std::map<std::string, std::string>& titles,
                   std::set<std::string>& inContents)
{
    for (const CSitemapEntry& entry : entries) {
        for (const std::string& local : entry.m_vecLocal) {
            const std::string path = CChmBookWriter::BookPath(local);
            if (path.empty())
                continue;
            if (titles.emplace(path, bContents ? entry.m_strName : std::string()).second)
                order.push_back(path);
            if (bContents)
                inContents.insert(path);
        }
        CollectTitles(entry.m_children, bContents, order, titles, inContents);
    }
}

constexpr std::size_t BTREE_BLOCK = 2048;
constexpr std::size_t BTREE_HEADER = 0x4C;
constexpr std::size_t BTREE_BLOCK_HEADER = 12;
constexpr std::size_t BTREE_INDEX_HEADER = 8;

// UTF-16LE of GB2312 text, NUL-terminated.
std::string Utf16Terminated(const std::string& gb)
{
    std::string utf8;
    if (!Gb2312ToUtf8(gb, utf8))
        utf8 = Gb2312ToUtf8Lossy(gb);
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = c;
        std::size_t n = 1;
        if (c >= 0xF0 && i + 3 < utf8.size()) {
            cp = ((c & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) |
                 ((utf8[i + 2] & 0x3Fu) << 6) | (utf8[i + 3] & 0x3Fu);
            n = 4;
        } else if (c >= 0xE0 && i + 2 < utf8.size()) {
            cp = ((c & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            cp = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
            n = 2;
        }
        i += n;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            Append16(out, 0xD800 + (cp >> 10));
            Append16(out, 0xDC00 + (cp & 0x3FF));
        } else {
            Append16(out, cp);
        }
    }
    Append16(out, 0);
    return out;
}

// The keywords of the index in file order: a keyword below another is
// stored as "parent, child" with the depth and where the child begins.
void CollectKeywords(const std::vector<CSitemapEntry>& entries, const std::string& parent,
                     std::uint32_t nDepth, const std::map<std::string, std::uint32_t>& topicOf,
                     std::vector<std::string>& out)
{
    for (const CSitemapEntry& entry : entries) {
        const std::string name = parent.empty() ? entry.m_strName : parent + ", " + entry.m_strName;
        std::vector<std::uint32_t> pairs;
        for (const std::string& local : entry.m_vecLocal) {
            auto it = topicOf.find(CChmBookWriter::BookPath(local));
            if (it != topicOf.end())
                pairs.push_back(it->second);
        }
        std::string bytes = Utf16Terminated(name);
        Append16(bytes, 0); // not a "see also"
        Append16(bytes, nDepth);
        std::uint32_t nCharIndex = 0;
        if (!parent.empty()) {
            const std::string prefix = Utf16Terminated(parent + ", ");
            nCharIndex = static_cast<std::uint32_t>(prefix.size() / 2 - 1);
        }
        Append32(bytes, nCharIndex);
        Append32(bytes, 0);
        Append32(bytes, static_cast<std::uint32_t>(pairs.size()));
        for (std::uint32_t topic : pairs)
            Append32(bytes, topic);
        Append32(bytes, 1);
        Append32(bytes, static_cast<std::uint32_t>(13 * out.size()));
        out.push_back(std::move(bytes));
        CollectKeywords(entry.m_children, name, nDepth + 1, topicOf, out);
    }
}

struct SKeywordFiles
{
    std::string strTree, strData, strMap, strProperty;
};

// An index entry is a listing entry whose two closing fields give way to the
// number of the block it leads to; `head` is the entry without them.
std::string IndexEntry(const std::string& head, std::uint32_t nChild)
{
    std::string entry = head;
    Append32(entry, nChild);
    return entry;
}

// The binary index: a header, the listing blocks of the keywords in order
// (linked both ways), then each level of index blocks up to the root, which
// is the last block. Each index entry names the first keyword of a block of
// the level below; an index block's header names the block of its first.
SKeywordFiles KeywordTree(const std::vector<std::string>& keywords, std::uint32_t nLanguage)
{
    struct SBlock
    {
        std::string strBytes;
        std::uint16_t nCount = 0;
        std::string strFirst; // the first entry without its closing fields
        std::uint32_t nFirstChild = 0;
    };
    SKeywordFiles files;
    std::vector<SBlock> listing;
    std::vector<std::uint32_t> before; // keywords ahead of each listing block
    std::uint32_t nKeywords = 0;
    for (const std::string& keyword : keywords) {
        if (keyword.size() > BTREE_BLOCK - BTREE_BLOCK_HEADER)
            continue;
        if (listing.empty() || listing.back().strBytes.size() + keyword.size() > BTREE_BLOCK) {
            listing.push_back({std::string(BTREE_BLOCK_HEADER, '\0'), 0,
                               keyword.substr(0, keyword.size() - 8), 0});
            before.push_back(nKeywords);
        }
        listing.back().strBytes += keyword;
        ++listing.back().nCount;
        ++nKeywords;
        files.strData += std::string("\0\0\0\0\x05\0\0\0\x80\0\0\0\0", 13);
    }

    std::string body;
    for (std::size_t b = 0; b < listing.size(); ++b) {
        std::string& block = listing[b].strBytes;
        const auto nFree = static_cast<std::uint32_t>(BTREE_BLOCK - block.size());
        block.resize(BTREE_BLOCK, '\0');
        std::string head;
        Append16(head, nFree);
        Append16(head, listing[b].nCount);
        Append32(head, b == 0 ? NONE : static_cast<std::uint32_t>(b - 1));
        Append32(head, b + 1 == listing.size() ? NONE : static_cast<std::uint32_t>(b + 1));
        block.replace(0, BTREE_BLOCK_HEADER, head);
        body += block;
    }

    std::uint32_t nBlocks = static_cast<std::uint32_t>(listing.size());
    std::uint16_t nDepth = listing.empty() ? 0 : 1;
    // The level below: each block's first entry and its number.
    std::vector<std::pair<std::string, std::uint32_t>> below;
    for (std::size_t b = 0; b < listing.size(); ++b)
        below.emplace_back(IndexEntry(listing[b].strFirst, static_cast<std::uint32_t>(b)),
                           static_cast<std::uint32_t>(b));
    while (below.size() > 1) {
        std::vector<SBlock> level;
        for (const auto& [entry, nChild] : below) {
            if (level.empty() || level.back().strBytes.size() + entry.size() > BTREE_BLOCK)
                level.push_back({std::string(BTREE_INDEX_HEADER, '\0'), 0,
                                 entry.substr(0, entry.size() - 4), nChild});
            level.back().strBytes += entry;
            ++level.back().nCount;
        }
        std::vector<std::pair<std::string, std::uint32_t>> above;
        for (SBlock& block : level) {
            std::string head;
            Append16(head, static_cast<std::uint32_t>(BTREE_BLOCK - block.strBytes.size()));
            Append16(head, block.nCount);
            Append32(head, block.nFirstChild);
            block.strBytes.replace(0, BTREE_INDEX_HEADER, head);
            block.strBytes.resize(BTREE_BLOCK, '\0');
            body += block.strBytes;
            above.emplace_back(IndexEntry(block.strFirst, nBlocks), nBlocks);
            ++nBlocks;
        }
        below = std::move(above);
        ++nDepth;
    }

    std::string& out = files.strTree;
    out += ";)";
    Append16(out, 0x0402);
    Append16(out, BTREE_BLOCK);
    out += "X44";
    out.resize(0x16, '\0');
    Append32(out, 0);
    Append32(out, listing.empty() ? 0 : static_cast<std::uint32_t>(listing.size() - 1));
    Append32(out, nBlocks == 0 ? NONE : nBlocks - 1);
    Append32(out, NONE);
    Append32(out, nBlocks);
    Append16(out, nDepth);
    Append32(out, nKeywords);
    Append32(out, 936); // GB2312's code page
    Append32(out, nLanguage);
    Append32(out, 1); // part of a book, not of a collection
    Append32(out, 10031);
    out.resize(BTREE_HEADER, '\0');
    out += body;

    Append16(files.strMap, static_cast<std::uint32_t>(listing.size()));
    for (std::size_t b = 0; b < listing.size(); ++b) {
        Append32(files.strMap, before[b]);
        Append16(files.strMap, static_cast<std::uint32_t>(b));
    }
    Append32(files.strProperty, 0);
    return files;
}

} // namespace

std::string CChmBookWriter::BookPath(const std::string& local)
{
    std::string path = local.substr(0, local.find('#'));
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.substr(0, 2) == "./")
        path.erase(0, 2);
    while (!path.empty() && path.front() == '/')
        path.erase(0, 1);
    if (path.find("://") != std::string::npos || path.substr(0, 3) == "mk:")
        return {};
    std::string utf8;
    return Gb2312ToUtf8(path, utf8) ? utf8 : path;
}

void CChmBookWriter::SetSitemaps(std::string contents, std::string index)
{
    m_strContents = std::move(contents);
    m_strIndex = std::move(index);
}

void CChmBookWriter::AddFile(std::string path, std::string bytes)
{
    m_files.push_back({std::move(path), std::move(bytes)});
}

bool CChmBookWriter::Write(std::string& out, std::string& strError)
{
    const SProject& p = m_project;
    StringTable strings;

    // The topics: the pages the contents names, in its order, then those
    // only the index names, then every other page of the book by name.
    std::vector<std::string> order;
    std::map<std::string, std::string> titles;
    std::set<std::string> inContents;
    CollectTitles(CSitemapReader::Parse(m_strContents), true, order, titles, inContents);
    CollectTitles(CSitemapReader::Parse(m_strIndex), false, order, titles, inContents);
    // The contents and index are stored from the texts given.
    const std::string contentsName = BookPath(p.strContentsFile);
    const std::string indexName = BookPath(p.strIndexFile);
    std::erase_if(m_files, [&](const SFile& file) {
        return CChmContainer::CompareNames(file.strPath, contentsName) == 0 ||
               CChmContainer::CompareNames(file.strPath, indexName) == 0;
    });
    std::sort(m_files.begin(), m_files.end(), [](const SFile& a, const SFile& b) {
        return CChmContainer::CompareNames(a.strPath, b.strPath) < 0;
    });
    std::map<std::string, const SFile*> byPath;
    for (const SFile& file : m_files)
        byPath.emplace(file.strPath, &file);
    std::vector<std::string> topics;
    for (const std::string& path : order)
        if (byPath.count(path) != 0)
            topics.push_back(path);
    for (const SFile& file : m_files)
        if (IsPage(file.strPath) && titles.count(file.strPath) == 0)
            topics.push_back(file.strPath);

    std::string topicTable, urlTable, urlStrings(1, '\0');
    CChmSearchIndex search;
    for (std::size_t i = 0; i < topics.size(); ++i) {
        const std::string& path = topics[i];
        std::string title;
        auto it = titles.find(path);
        if (it != titles.end())
            title = it->second;
        if (title.empty())
            title = PageTitle(byPath.at(path)->bytes);
        search.AddTopic(static_cast<std::uint32_t>(i), byPath.at(path)->bytes, title);
        if (urlTable.size() % BLOCK == URLTBL_PER_BLOCK * 12)
            urlTable.resize(urlTable.size() + BLOCK - URLTBL_PER_BLOCK * 12, '\0');
        const auto urlEntry = static_cast<std::uint32_t>(urlTable.size());
        const auto urlString = static_cast<std::uint32_t>(urlStrings.size());
        Append32(urlStrings, 0);
        Append32(urlStrings, 0);
        urlStrings += Terminated(path);
        Append32(urlTable, static_cast<std::uint32_t>(i));
        Append32(urlTable, static_cast<std::uint32_t>(i));
        Append32(urlTable, urlString);
        Append32(topicTable, 0);
        Append32(topicTable, title.empty() ? NONE : strings.Add(title));
        Append32(topicTable, urlEntry);
        Append16(topicTable, inContents.count(path) != 0 ? 2 : 6);
        Append16(topicTable, 0);
    }

    std::map<std::string, std::uint32_t> topicOf;
    for (std::size_t i = 0; i < topics.size(); ++i)
        topicOf.emplace(topics[i], static_cast<std::uint32_t>(i));
    std::vector<std::string> keywords;
    CollectKeywords(CSitemapReader::Parse(m_strIndex), {}, 0, topicOf, keywords);

    const std::string defaultTopic = BookPath(p.strDefaultTopic);
    std::string windows;
    Append32(windows, 1);
    Append32(windows, WINDOW_ENTRY);
    std::string entry(WINDOW_ENTRY, '\0');
    Put32(entry, 0x00, WINDOW_ENTRY);
    Put32(entry, 0x08, strings.Add(p.strWindow));
    Put32(entry, 0x0C, WINDOW_VALID);
    Put32(entry, 0x10, p.nNavigationStyle);
    Put32(entry, 0x14, strings.Add(p.strTitle));
    Put32(entry, 0x4C, static_cast<std::uint32_t>(p.nNavigationWidth));
    Put32(entry, 0x60, strings.Add(p.strContentsFile));
    Put32(entry, 0x64, strings.Add(p.strIndexFile));
    Put32(entry, 0x68, strings.Add(defaultTopic));
    Put32(entry, 0x6C, strings.Add(defaultTopic));
    Put32(entry, 0x70, p.nButtons);
    windows += entry;

    std::string system;
    Append32(system, 3);
    SystemRecord(system, 0, Terminated(p.strContentsFile));
    SystemRecord(system, 1, Terminated(p.strIndexFile));
    SystemRecord(system, 2, Terminated(defaultTopic));
    SystemRecord(system, 3, Terminated(p.strTitle));
    std::string locale;
    Append32(locale, p.nLanguage);
    Append32(locale, 1);                        // double-byte code page
    Append32(locale, search.IsEmpty() ? 0 : 1); // full-text search
    Append32(locale, keywords.empty() ? 0 : 1); // binary index
    Append32(locale, 0);                        // A links
    locale.resize(0x24, '\0');
    SystemRecord(system, 4, locale);
    SystemRecord(system, 5, Terminated(p.strWindow));
    SystemRecord(system, 6, Terminated(p.strCompiledFile));
    if (!keywords.empty()) {
        std::string binaryIndex;
        Append32(binaryIndex, 0);
        SystemRecord(system, 7, binaryIndex);
    }
    SystemRecord(system, 9, Terminated("HHA Version 4.74.8702"));
    std::string zero;
    Append32(zero, 0);
    SystemRecord(system, 10, zero);
    SystemRecord(system, 12, zero);

    std::string header("T#SM", 4);
    Append32(header, 0);
    Append32(header, 1);
    Append32(header, static_cast<std::uint32_t>(topics.size()));
    Append32(header, 0);
    Append32(header, NONE); // image list
    header.resize(BLOCK, '\0');

    CChmWriter writer;
    writer.SetLanguage(p.nLanguage);
    writer.SetThreads(m_nThreads);
    writer.Add("/#SYSTEM", std::move(system));
    writer.Add("/#WINDOWS", std::move(windows));
    writer.Add("/#IDXHDR", std::move(header));
    writer.Add("/#TOPICS", std::move(topicTable));
    writer.Add("/#URLTBL", std::move(urlTable));
    writer.Add("/#URLSTR", std::move(urlStrings));
    writer.Add("/#STRINGS", strings.Bytes());
    if (!keywords.empty()) {
        SKeywordFiles index = KeywordTree(keywords, p.nLanguage);
        writer.Add("/$WWKeywordLinks/BTree", std::move(index.strTree));
        writer.Add("/$WWKeywordLinks/Data", std::move(index.strData));
        writer.Add("/$WWKeywordLinks/Map", std::move(index.strMap));
        writer.Add("/$WWKeywordLinks/Property", std::move(index.strProperty));
        writer.Add("/$WWAssociativeLinks/Property", std::string(4, '\0'));
    }
    if (!search.IsEmpty())
        writer.Add("/$FIftiMain", search.Write(p.nLanguage, 936));
    writer.Add("/" + contentsName, std::move(m_strContents));
    writer.Add("/" + indexName, std::move(m_strIndex));
    for (SFile& file : m_files)
        writer.Add("/" + file.strPath, std::move(file.bytes));
    m_files.clear();
    return writer.Write(out, strError);
}
