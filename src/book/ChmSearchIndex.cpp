#include "book/ChmSearchIndex.h"

#include <algorithm>

#include "platform/CodePage.h"

namespace {

constexpr std::size_t HEADER_SIZE = 0x400;
constexpr std::size_t NODE_SIZE = 4096;
constexpr std::size_t LEAF_HEADER = 8;
constexpr std::size_t INDEX_HEADER = 2;
constexpr std::size_t MAX_WORD = 99;
// Scale 2 for every number; the roots (bits of a small number) as the
// readers expect them in most books.
constexpr std::uint8_t DOC_ROOT = 1;
constexpr std::uint8_t COUNT_ROOT = 1;
constexpr std::uint8_t PLACE_ROOT = 4;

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

void Put16(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// 7 bits a byte, least significant first, the high bit set on all but the
// last.
void AppendEncInt(std::string& out, std::uint64_t value)
{
    do {
        const auto low = static_cast<char>(value & 0x7F);
        value >>= 7;
        out += static_cast<char>(low | (value != 0 ? 0x80 : 0));
    } while (value != 0);
}

// Bits most significant first into bytes.
class BitBytes
{
public:
    explicit BitBytes(std::string& out) : m_out(out) {}
    void Put(std::uint32_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            m_nByte = static_cast<std::uint8_t>((m_nByte << 1) | ((value >> i) & 1));
            if (++m_nBits == 8) {
                m_out += static_cast<char>(m_nByte);
                m_nByte = 0;
                m_nBits = 0;
            }
        }
    }
    // A number with scale 2 and root `root`: below 2^root, a 0 and the
    // number in `root` bits; else as many 1s as it has bits beyond the root,
    // a 0, and its bits without the leading 1.
    void PutScaleRoot(std::uint32_t value, int root)
    {
        int nBits = 0;
        while (nBits < 32 && (value >> nBits) != 0)
            ++nBits;
        if (nBits <= root) {
            Put(0, 1);
            Put(value, root);
            return;
        }
        for (int i = 0; i < nBits - root; ++i)
            Put(1, 1);
        Put(0, 1);
        Put(value, nBits - 1);
    }
    void Flush()
    {
        if (m_nBits > 0)
            Put(0, 8 - m_nBits);
    }

private:
    std::string& m_out;
    std::uint8_t m_nByte = 0;
    int m_nBits = 0;
};

bool IsWordByte(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsHanzi(unsigned char lead, unsigned char trail)
{
    return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word)
{
    if (at + word.size() > text.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[at + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// The text of a page: markup, scripts and style sheets become spaces.
std::string PageText(std::string_view page)
{
    std::string text;
    text.reserve(page.size());
    for (std::size_t i = 0; i < page.size();) {
        if (page[i] == '<') {
            const bool bScript = StartsWithNoCase(page, i + 1, "script");
            const bool bStyle = StartsWithNoCase(page, i + 1, "style");
            std::size_t end = page.find('>', i);
            if (bScript || bStyle) {
                const std::string_view close = bScript ? "</script" : "</style";
                std::size_t at = end;
                while (at != std::string_view::npos && !StartsWithNoCase(page, at, close))
                    at = page.find('<', at + 1);
                end = at == std::string_view::npos ? at : page.find('>', at);
            }
            if (end == std::string_view::npos)
                break;
            text += ' ';
            i = end + 1;
        } else if (page[i] == '&') {
            const std::size_t end = page.find(';', i);
            text += ' ';
            i = end != std::string_view::npos && end - i <= 10 ? end + 1 : i + 1;
        } else {
            text += page[i++];
        }
    }
    return text;
}

// The leading bytes `word` shares with `previous` (at most 255).
std::size_t Shared(const std::string& previous, const std::string& word)
{
    std::size_t n = 0;
    const std::size_t limit = std::min<std::size_t>({previous.size(), word.size(), 255});
    while (n < limit && previous[n] == word[n])
        ++n;
    return n;
}

} // namespace

std::vector<std::string> CChmSearchIndex::Words(std::string_view text)
{
    std::vector<std::string> words;
    std::string previousHanzi;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsWordByte(c)) {
            std::string word;
            while (i < text.size() && IsWordByte(static_cast<unsigned char>(text[i]))) {
                char w = text[i++];
                if (w >= 'A' && w <= 'Z')
                    w = static_cast<char>(w - 'A' + 'a');
                word += w;
            }
            if (word.size() <= MAX_WORD)
                words.push_back(std::move(word));
            previousHanzi.clear();
        } else if (c >= 0x80 && i + 1 < text.size()) {
            const auto trail = static_cast<unsigned char>(text[i + 1]);
            if (IsHanzi(c, trail)) {
                std::string hanzi(text.substr(i, 2));
                words.push_back(hanzi);
                if (!previousHanzi.empty())
                    words.push_back(previousHanzi + hanzi);
                previousHanzi = std::move(hanzi);
            } else {
                previousHanzi.clear();
            }
            i += 2;
        } else {
            previousHanzi.clear();
            ++i;
        }
    }
    return words;
}

void CChmSearchIndex::AddText(std::uint32_t nTopic, std::string_view text, bool bTitle)
{
    std::uint32_t nPlace = 0;
    for (std::string& word : Words(text)) {
        m_words[{std::move(word), bTitle}][nTopic].push_back(nPlace++);
        ++m_nWordsIndexed;
    }
}

namespace {

// A page's text in GB2312, the code page the index's words are in.
std::string GbPageText(std::string_view page)
{
    std::string text = PageText(page);
    if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }) &&
        IsValidUtf8(text))
        text = Utf8ToGb2312WithReferences(text);
    return text;
}

} // namespace

std::vector<std::string> CChmSearchIndex::PageWords(std::string_view page)
{
    return Words(GbPageText(page));
}

void CChmSearchIndex::AddTopic(std::uint32_t nTopic, std::string_view page, std::string_view title)
{
    m_nTopics = std::max(m_nTopics, nTopic + 1);
    AddText(nTopic, GbPageText(page), false);
    AddText(nTopic, title, true);
}

std::string CChmSearchIndex::Write(std::uint32_t nLanguage, std::uint32_t nCodePage) const
{
    // The places of each word, then the leaf nodes that name them in word
    // order, then the index nodes over the leaves, the root last.
    std::string places;
    struct SEntry
    {
        const SKey* pKey;
        std::size_t nDocs;
        std::size_t nOffset;
        std::size_t nSize;
    };
    std::vector<SEntry> entries;
    entries.reserve(m_words.size());
    std::uint64_t nUniqueLength = 0;
    std::size_t nLongest = 0;
    for (const auto& [key, docs] : m_words) {
        const std::size_t at = places.size();
        BitBytes bits(places);
        std::uint32_t nLastDoc = 0;
        for (const auto& [doc, where] : docs) {
            bits.PutScaleRoot(doc - nLastDoc, DOC_ROOT);
            nLastDoc = doc;
            bits.PutScaleRoot(static_cast<std::uint32_t>(where.size()), COUNT_ROOT);
            std::uint32_t nLast = 0;
            for (std::uint32_t place : where) {
                bits.PutScaleRoot(place - nLast, PLACE_ROOT);
                nLast = place;
            }
            bits.Flush();
        }
        entries.push_back({&key, docs.size(), HEADER_SIZE + at, places.size() - at});
        nUniqueLength += key.strWord.size();
        nLongest = std::max(nLongest, key.strWord.size());
    }

    std::vector<std::string> leaves;
    std::vector<std::string> lastWords;
    std::string previous;
    for (const SEntry& entry : entries) {
        const std::string& word = entry.pKey->strWord;
        std::string bytes;
        const std::size_t shared = leaves.empty() ? 0 : Shared(previous, word);
        bytes += static_cast<char>(word.size() - shared + 1);
        bytes += static_cast<char>(shared);
        bytes += word.substr(shared);
        bytes += static_cast<char>(entry.pKey->bTitle ? 1 : 0);
        AppendEncInt(bytes, entry.nDocs);
        Append32(bytes, static_cast<std::uint32_t>(entry.nOffset));
        Append16(bytes, 0);
        AppendEncInt(bytes, entry.nSize);
        if (leaves.empty() || leaves.back().size() + bytes.size() > NODE_SIZE) {
            leaves.emplace_back(LEAF_HEADER, '\0');
            lastWords.emplace_back();
            bytes.clear();
            bytes += static_cast<char>(word.size() + 1);
            bytes += '\0';
            bytes += word;
            bytes += static_cast<char>(entry.pKey->bTitle ? 1 : 0);
            AppendEncInt(bytes, entry.nDocs);
            Append32(bytes, static_cast<std::uint32_t>(entry.nOffset));
            Append16(bytes, 0);
            AppendEncInt(bytes, entry.nSize);
        }
        leaves.back() += bytes;
        lastWords.back() = word;
        previous = word;
    }
    if (leaves.empty()) {
        leaves.emplace_back(LEAF_HEADER, '\0');
        lastWords.emplace_back();
    }

    const std::size_t leafStart = HEADER_SIZE + places.size();
    std::string out(HEADER_SIZE, '\0');
    out += places;
    const std::size_t nLastFree = NODE_SIZE - leaves.back().size();
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        std::string& leaf = leaves[i];
        Put32(leaf, 0,
              i + 1 < leaves.size() ? static_cast<std::uint32_t>(leafStart + (i + 1) * NODE_SIZE)
                                    : 0);
        Put16(leaf, 6, static_cast<std::uint32_t>(NODE_SIZE - leaf.size()));
        leaf.resize(NODE_SIZE, '\0');
        out += leaf;
    }

    // Each index entry names a node of the level below by its last word.
    std::vector<std::pair<std::string, std::size_t>> level;
    for (std::size_t i = 0; i < leaves.size(); ++i)
        level.emplace_back(lastWords[i], leafStart + i * NODE_SIZE);
    std::uint32_t nDepth = 1;
    std::size_t nRoot = leafStart;
    while (level.size() > 1) {
        std::vector<std::pair<std::string, std::size_t>> upper;
        std::string node(INDEX_HEADER, '\0');
        std::string last;
        auto finish = [&] {
            Put16(node, 0, static_cast<std::uint32_t>(NODE_SIZE - node.size()));
            node.resize(NODE_SIZE, '\0');
            upper.emplace_back(last, out.size());
            out += node;
            node.assign(INDEX_HEADER, '\0');
        };
        for (const auto& [word, offset] : level) {
            std::size_t shared = node.size() == INDEX_HEADER ? 0 : Shared(last, word);
            if (node.size() + 2 + (word.size() - shared) + 6 > NODE_SIZE) {
                finish();
                shared = 0;
            }
            node += static_cast<char>(word.size() - shared + 1);
            node += static_cast<char>(shared);
            node += word.substr(shared);
            Append32(node, static_cast<std::uint32_t>(offset));
            Append16(node, 0);
            last = word;
        }
        finish();
        nRoot = upper.back().second;
        level = std::move(upper);
        ++nDepth;
    }

    out[2] = 0x28;
    Put32(out, 0x04, m_nTopics);
    Put32(out, 0x08, static_cast<std::uint32_t>(nRoot));
    Put32(out, 0x10, static_cast<std::uint32_t>(leaves.size()));
    Put32(out, 0x14, static_cast<std::uint32_t>(nRoot));
    Put16(out, 0x18, nDepth);
    Put32(out, 0x1A, 7);
    out[0x1E] = 2;
    out[0x1F] = static_cast<char>(DOC_ROOT);
    out[0x20] = 2;
    out[0x21] = static_cast<char>(COUNT_ROOT);
    out[0x22] = 2;
    out[0x23] = static_cast<char>(PLACE_ROOT);
    Put32(out, 0x2E, NODE_SIZE);
    Put32(out, 0x36, 1);
    Put32(out, 0x3A, 5);
    Put32(out, 0x3E, static_cast<std::uint32_t>(nLongest));
    Put32(out, 0x42, static_cast<std::uint32_t>(m_nWordsIndexed));
    Put32(out, 0x46, static_cast<std::uint32_t>(entries.size()));
    Put32(out, 0x52, static_cast<std::uint32_t>(nUniqueLength));
    Put32(out, 0x56, static_cast<std::uint32_t>(nLastFree));
    Put32(out, 0x5E, m_nTopics == 0 ? 0 : m_nTopics - 1);
    Put32(out, 0x7A, nCodePage);
    Put32(out, 0x7E, nLanguage);
    return out;
}
