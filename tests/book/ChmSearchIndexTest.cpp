#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "book/ChmBookWriter.h"
#include "book/ChmContainer.h"
#include "book/ChmSearchIndex.h"
#include "platform/CodePage.h"

namespace {

std::string Gb(const std::string& utf8)
{
    std::string gb;
    EXPECT_TRUE(Utf8ToGb2312(utf8, gb));
    return gb;
}

std::uint32_t Get(const std::string& bytes, std::size_t at, int n)
{
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i)
        value |= std::uint32_t{static_cast<unsigned char>(bytes.at(at + i))} << (8 * i);
    return value;
}

// A search over the full-text index as the readers that look a query up as
// one word do it: down the index nodes to the first whose last word is not
// below the query, along the leaf to the word, then its topics from its
// word-location codes. Independent of the writer: only the format.
class CIndexSearch
{
public:
    explicit CIndexSearch(std::string index) : m_index(std::move(index)) {}

    // The topics whose text (or, with `bTitle`, title) holds `word`.
    std::set<std::uint32_t> Find(const std::string& word, bool bTitle = false) const
    {
        std::set<std::uint32_t> topics;
        std::uint32_t node = Get(m_index, 0x14, 4);
        for (std::uint32_t depth = Get(m_index, 0x18, 2); depth > 1; --depth) {
            const std::uint32_t end = node + 4096 - Get(m_index, node, 2);
            std::size_t at = node + 2;
            std::string last;
            std::uint32_t child = 0;
            while (at < end) {
                last = ReadWord(at, last);
                child = Get(m_index, at, 4);
                at += 6;
                if (last >= word)
                    break;
            }
            if (last < word)
                return topics;
            node = child;
        }
        for (; node != 0; node = Get(m_index, node, 4)) {
            const std::uint32_t end = node + 4096 - Get(m_index, node + 6, 2);
            std::size_t at = node + 8;
            std::string last;
            while (at < end) {
                last = ReadWord(at, last);
                const bool bInTitle = m_index.at(at++) == 1;
                const std::uint64_t nDocs = EncInt(at);
                const std::uint32_t offset = Get(m_index, at, 4);
                at += 6;
                EncInt(at);
                if (last == word && bInTitle == bTitle)
                    Topics(offset, nDocs, topics);
                if (last > word)
                    return topics;
            }
        }
        return topics;
    }

private:
    std::string ReadWord(std::size_t& at, const std::string& last) const
    {
        const std::size_t n = static_cast<unsigned char>(m_index.at(at)) - 1u;
        const std::size_t shared = static_cast<unsigned char>(m_index.at(at + 1));
        std::string word = last.substr(0, shared) + m_index.substr(at + 2, n);
        at += 2 + n;
        return word;
    }
    std::uint64_t EncInt(std::size_t& at) const
    {
        std::uint64_t value = 0;
        int shift = 0;
        unsigned char c = 0;
        do {
            c = static_cast<unsigned char>(m_index.at(at++));
            value |= std::uint64_t{c & 0x7Fu} << shift;
            shift += 7;
        } while ((c & 0x80) != 0);
        return value;
    }
    void Topics(std::size_t at, std::uint64_t nDocs, std::set<std::uint32_t>& topics) const
    {
        std::size_t bit = at * 8;
        auto read = [&](int n) {
            std::uint32_t v = 0;
            for (int i = 0; i < n; ++i, ++bit)
                v = (v << 1) |
                    ((static_cast<unsigned char>(m_index.at(bit / 8)) >> (7 - bit % 8)) & 1);
            return v;
        };
        auto scaleRoot = [&](int root) {
            int prefix = 0;
            while (read(1) == 1)
                ++prefix;
            if (prefix == 0)
                return read(root);
            const int n = root + prefix - 1;
            return (std::uint32_t{1} << n) | read(n);
        };
        const int docRoot = m_index.at(0x1F), countRoot = m_index.at(0x21),
                  placeRoot = m_index.at(0x23);
        std::uint32_t doc = 0;
        for (std::uint64_t d = 0; d < nDocs; ++d) {
            doc += scaleRoot(docRoot);
            topics.insert(doc);
            const std::uint32_t nPlaces = scaleRoot(countRoot);
            for (std::uint32_t p = 0; p < nPlaces; ++p)
                scaleRoot(placeRoot);
            bit = (bit + 7) / 8 * 8;
        }
    }

    std::string m_index;
};

} // namespace

TEST(ChmSearchIndexTest, WordsAreIdentifiersLowerCaseAndChineseCharactersAndPairs)
{
    struct SCase
    {
        std::string text;
        std::vector<std::string> words;
    } cases[] = {
        {"Call deflateBound(x_y2) now", {"call", "deflatebound", "x_y2", "now"}},
        {Gb("压缩句柄"),
         {Gb("压"), Gb("缩"), Gb("压缩"), Gb("句"), Gb("缩句"), Gb("柄"), Gb("句柄")}},
        // Punctuation and Latin text break a run of characters.
        {Gb("压缩。句") + "a" + Gb("柄"),
         {Gb("压"), Gb("缩"), Gb("压缩"), Gb("句"), "a", Gb("柄")}},
        {"", {}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CChmSearchIndex::Words(c.text), c.words) << Gb2312ToUtf8Lossy(c.text);
}

// A hand page among many generated ones: its English identifier, a
// two-character Chinese word and a single Chinese character find it, in a
// book whose index spans several leaves under an index node; markup and
// scripts are not text, and the book says one language throughout.
TEST(ChmSearchIndexTest, ABookIsSearchableForCodeAndChinese)
{
    CChmBookWriter::SProject project;
    project.strTitle = "Demo";
    project.strDefaultTopic = "index.htm";
    project.strContentsFile = "Table of Contents.hhc";
    project.strIndexFile = "Index.hhk";
    project.strCompiledFile = "Demo";
    CChmBookWriter writer(project);
    writer.SetSitemaps("", "");
    writer.AddFile("index.htm", "<html>home</html>");
    writer.AddFile("手写/页面.htm", "<html><head><title>" + Gb("手写页面") +
                                        "</title><script>var hidden;</script></head><body><p>" +
                                        Gb("调用 deflateBound 之前先压缩，再关闭句柄。") +
                                        "</p></body></html>");
    for (int i = 0; i < 400; ++i)
        writer.AddFile("gen/w" + std::to_string(i) + ".htm",
                       "<p>word" + std::to_string(i) + " member_" + std::to_string(i * 7) +
                           " shared</p>");
    std::string book, strError;
    ASSERT_TRUE(writer.Write(book, strError)) << strError;
    CChmContainer container;
    ASSERT_TRUE(container.Load(book, strError)) << strError;
    auto read = [&](const char* name) {
        std::string bytes;
        const SChmEntry* entry = container.Find(name);
        EXPECT_NE(entry, nullptr) << name;
        if (entry != nullptr) {
            EXPECT_TRUE(container.Read(*entry, bytes));
        }
        return bytes;
    };
    const std::string index = read("/$FIftiMain");
    const std::string topics = read("/#TOPICS");
    const std::string urlTable = read("/#URLTBL");
    const std::string urlStrings = read("/#URLSTR");
    ASSERT_GT(index.size(), 0x400u);
    EXPECT_EQ(Get(index, 0, 4), 0x00280000u);
    EXPECT_GE(Get(index, 0x18, 2), 2u) << "the words should fill more than one leaf";
    EXPECT_EQ(Get(index, 0x7E, 4), 0x804u);
    EXPECT_EQ(Get(index, 0x7A, 4), 936u);

    const CIndexSearch search(index);
    auto pages = [&](const std::set<std::uint32_t>& found) {
        std::set<std::string> urls;
        for (std::uint32_t topic : found) {
            const std::uint32_t url = Get(urlTable, Get(topics, topic * 16 + 8, 4) + 8, 4) + 8;
            urls.insert(std::string(urlStrings.c_str() + url));
        }
        return urls;
    };
    const std::set<std::string> hand = {"手写/页面.htm"};
    EXPECT_EQ(pages(search.Find("deflatebound")), hand);
    EXPECT_EQ(pages(search.Find(Gb("压缩"))), hand);
    EXPECT_EQ(pages(search.Find(Gb("句"))), hand);
    EXPECT_EQ(pages(search.Find(Gb("页面"), true)), hand);
    EXPECT_TRUE(search.Find("hidden").empty());
    EXPECT_TRUE(search.Find("html").empty());
    EXPECT_EQ(pages(search.Find("word399")), std::set<std::string>{"gen/w399.htm"});
    EXPECT_EQ(search.Find("shared").size(), 400u);
    EXPECT_TRUE(search.Find("zzz").empty());
}
