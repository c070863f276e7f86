#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "book/ChmBookWriter.h"
#include "book/ChmContainer.h"
#include "platform/CodePage.h"

namespace {

std::string Gb(const std::string& utf8)
{
    std::string gb;
    EXPECT_TRUE(Utf8ToGb2312(utf8, gb));
    return gb;
}

std::uint32_t Get32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t{static_cast<unsigned char>(bytes.at(at + i))} << (8 * i);
    return value;
}

std::uint32_t Get16(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes.at(at)) |
           (std::uint32_t{static_cast<unsigned char>(bytes.at(at + 1))} << 8);
}

std::string CString(const std::string& bytes, std::size_t at)
{
    return std::string(bytes.c_str() + at);
}

std::string Item(const std::string& name, const std::string& local)
{
    return "<LI> <OBJECT type=\"text/sitemap\">\r\n<param name=\"Name\" value=\"" + name +
           "\">\r\n<param name=\"Local\" value=\"" + local + "\">\r\n</OBJECT>\r\n";
}

// A small book as the compile makes one: a Chinese title, a page in a
// Chinese-named folder named by the contents, a page only its <title>
// names, and an index with a keyword below another.
class ChmBookWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CChmBookWriter::SProject project;
        project.strTitle = Gb("演示手册");
        project.strDefaultTopic = "index.htm";
        project.strContentsFile = "Table of Contents.hhc";
        project.strIndexFile = "Index.hhk";
        project.strCompiledFile = "Demo";
        CChmBookWriter writer(project);
        const std::string contents = "<UL>\r\n" + Item(Gb("首页"), "index.htm") +
                                     Item(Gb("第一章"), Gb("第一章") + "/" + Gb("页面") + ".htm") +
                                     "</UL>\r\n";
        const std::string index =
            "<UL>\r\n" + Item(Gb("压缩"), Gb("第一章") + "\\" + Gb("页面") + ".htm") + "<UL>\r\n" +
            Item("deflateBound", "other.htm") + "</UL>\r\n</UL>\r\n";
        writer.SetSitemaps(contents, index);
        writer.AddFile("index.htm", "<html>home</html>");
        writer.AddFile("第一章/页面.htm", "<html>chapter</html>");
        writer.AddFile("other.htm", "<html><head><TITLE>" + Gb("其他") + "</TITLE></head></html>");
        // Enough titles for #STRINGS to run over several blocks.
        for (int i = 0; i < 300; ++i)
            writer.AddFile("many/p" + std::to_string(i) + ".htm",
                           "<title>" + std::string(20 + i % 17, 'a' + i % 26) + "</title>");
        std::string book, strError;
        ASSERT_TRUE(writer.Write(book, strError)) << strError;
        ASSERT_TRUE(m_book.Load(book, strError)) << strError;
    }

    std::string File(const std::string& name)
    {
        const SChmEntry* entry = m_book.Find(name);
        EXPECT_NE(entry, nullptr) << name;
        std::string bytes;
        if (entry != nullptr) {
            EXPECT_TRUE(m_book.Read(*entry, bytes)) << name;
        }
        return bytes;
    }

    CChmContainer m_book;
};

TEST_F(ChmBookWriterTest, SystemFileNamesTitleTopicFilesAndLanguage)
{
    const std::string system = File("/#SYSTEM");
    std::map<std::uint32_t, std::string> records;
    for (std::size_t at = 4; at + 4 <= system.size();) {
        const std::uint32_t code = Get16(system, at);
        const std::uint32_t length = Get16(system, at + 2);
        records[code] = system.substr(at + 4, length);
        at += 4 + length;
    }
    EXPECT_EQ(Get32(system, 0), 3u);
    EXPECT_EQ(CString(records[0], 0), "Table of Contents.hhc");
    EXPECT_EQ(CString(records[1], 0), "Index.hhk");
    EXPECT_EQ(CString(records[2], 0), "index.htm");
    EXPECT_EQ(CString(records[3], 0), Gb("演示手册"));
    EXPECT_EQ(Get32(records[4], 0), 0x804u);
    EXPECT_EQ(CString(records[5], 0), "MainWindow");
    EXPECT_EQ(CString(records[6], 0), "Demo");
    EXPECT_EQ(Get32(records[4], 0x0C), 1u) << "the book has a binary index";
    EXPECT_EQ(records.count(7), 1u) << "the binary index's record";
}

// The window opens on the default topic, Home goes there, and the
// navigation pane has a width.
TEST_F(ChmBookWriterTest, WindowHasDefaultTopicHomeAndWidth)
{
    const std::string windows = File("/#WINDOWS");
    const std::string strings = File("/#STRINGS");
    ASSERT_EQ(Get32(windows, 0), 1u);
    const std::string entry = windows.substr(8, Get32(windows, 4));
    ASSERT_EQ(entry.size(), 0xC4u);
    EXPECT_EQ(CString(strings, Get32(entry, 0x08)), "MainWindow");
    EXPECT_EQ(CString(strings, Get32(entry, 0x14)), Gb("演示手册"));
    EXPECT_EQ(CString(strings, Get32(entry, 0x68)), "index.htm");
    EXPECT_EQ(CString(strings, Get32(entry, 0x6C)), "index.htm");
    EXPECT_EQ(CString(strings, Get32(entry, 0x60)), "Table of Contents.hhc");
    EXPECT_GT(static_cast<std::int32_t>(Get32(entry, 0x4C)), 0);
    EXPECT_NE(Get32(entry, 0x0C) & 0x20, 0u) << "the width is not marked as given";
    EXPECT_EQ(Get32(entry, 0x10), 0x23520u);
    EXPECT_EQ(Get32(entry, 0x70), 0x387Eu);
}

// A reader maps each page to its title through the topic table, the URL
// table and the URL strings, by the page's name in the directory; no string
// runs over a block of #STRINGS.
TEST_F(ChmBookWriterTest, TopicsGiveEveryPageItsTitleByItsStoredName)
{
    const std::string topics = File("/#TOPICS");
    const std::string urlTable = File("/#URLTBL");
    const std::string urlStrings = File("/#URLSTR");
    const std::string strings = File("/#STRINGS");
    std::map<std::string, std::string> titles;
    for (std::size_t at = 0; at + 16 <= topics.size(); at += 16) {
        const std::uint32_t title = Get32(topics, at + 4);
        const std::uint32_t url = Get32(urlTable, Get32(topics, at + 8) + 8) + 8;
        titles[CString(urlStrings, url)] = title < strings.size() ? CString(strings, title) : "";
    }
    EXPECT_EQ(titles["第一章/页面.htm"], Gb("第一章"));
    EXPECT_EQ(titles["index.htm"], Gb("首页"));
    EXPECT_EQ(titles["other.htm"], Gb("其他"));
    EXPECT_EQ(titles["many/p3.htm"], std::string(23, 'd'));
    EXPECT_EQ(titles.size(), 303u);
    for (const auto& [url, title] : titles)
        EXPECT_NE(m_book.Find("/" + url), nullptr) << url;

    ASSERT_GT(strings.size(), 4096u);
    for (std::size_t at = 0; at < strings.size();) {
        const std::size_t end = strings.find('\0', at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(at / 4096, end / 4096)
            << "a string crosses a block: " << strings.substr(at, end - at);
        at = end + 1;
    }
}

// The binary index holds every keyword in UTF-16, "parent, child" below
// another, each with the topic it names, in the book's language.
TEST_F(ChmBookWriterTest, KeywordTreeHoldsTheIndex)
{
    const std::string tree = File("/$WWKeywordLinks/BTree");
    ASSERT_GE(tree.size(), 0x4Cu + 2048u);
    EXPECT_EQ(tree.substr(0, 2), ";)");
    EXPECT_EQ(Get16(tree, 4), 2048u);
    EXPECT_EQ(Get32(tree, 0x2C), 2u);
    EXPECT_EQ(Get32(tree, 0x30), 936u);
    EXPECT_EQ(Get32(tree, 0x34), 0x804u);

    const std::string block = tree.substr(0x4C, 2048);
    ASSERT_EQ(Get16(block, 2), 2u);
    const std::string first("\x8B\x53\x29\x7F\0\0", 6); // 压缩
    ASSERT_EQ(block.substr(12, 6), first);
    std::size_t at = 12 + 6;
    EXPECT_EQ(Get16(block, at + 2), 0u);
    EXPECT_EQ(Get32(block, at + 12), 1u);
    const std::uint32_t topic = Get32(block, at + 16);
    const std::string topics = File("/#TOPICS");
    const std::string urlTable = File("/#URLTBL");
    const std::string urlStrings = File("/#URLSTR");
    EXPECT_EQ(CString(urlStrings, Get32(urlTable, Get32(topics, topic * 16 + 8) + 8) + 8),
              "第一章/页面.htm");
    at += 16 + 4 + 8;
    std::string child("\x8B\x53\x29\x7F", 4);
    for (char c : std::string(", deflateBound"))
        child += std::string{c, '\0'};
    child += std::string(2, '\0');
    ASSERT_EQ(block.substr(at, child.size()), child);
    at += child.size();
    EXPECT_EQ(Get16(block, at + 2), 1u) << "the child's depth";
    EXPECT_EQ(Get32(block, at + 4), 4u) << "where the child's name begins";
}

// A test-side reader of the binary index: the listing blocks walked through
// their links, and a keyword looked up by descending from the root.
class KeywordIndexReader
{
public:
    struct SKeyword
    {
        std::u16string name;
        std::vector<std::uint32_t> topics;
        std::size_t size = 0; // of the listing entry
    };

    explicit KeywordIndexReader(std::string tree) : m_tree(std::move(tree)) {}

    std::uint32_t Header32(std::size_t at) const { return Get32(m_tree, at); }
    std::string Block(std::uint32_t n) const { return m_tree.substr(0x4C + 2048 * n, 2048); }

    static SKeyword Entry(const std::string& block, std::size_t at)
    {
        SKeyword keyword;
        std::size_t i = at;
        for (; Get16(block, i) != 0; i += 2)
            keyword.name += static_cast<char16_t>(Get16(block, i));
        i += 2 + 2 + 2 + 4 + 4;
        const std::uint32_t nPairs = Get32(block, i);
        i += 4;
        for (std::uint32_t p = 0; p < nPairs; ++p, i += 4)
            keyword.topics.push_back(Get32(block, i));
        keyword.size = i - at; // the closing fields follow
        return keyword;
    }

    // Every keyword, in the order of the listing blocks' links.
    std::vector<SKeyword> Listing() const
    {
        std::vector<SKeyword> out;
        std::uint32_t previous = 0xFFFFFFFF;
        for (std::uint32_t n = 0; n != 0xFFFFFFFF;) {
            const std::string block = Block(n);
            EXPECT_EQ(Get32(block, 4), previous) << "block " << n;
            std::size_t at = 12;
            for (std::uint32_t e = 0; e < Get16(block, 2); ++e) {
                out.push_back(Entry(block, at));
                at += out.back().size + 8;
            }
            EXPECT_EQ(Get16(block, 0), 2048 - at) << "free space of block " << n;
            previous = n;
            n = Get32(block, 8);
        }
        EXPECT_EQ(previous, Header32(0x1A)) << "the last listing block";
        return out;
    }

    // The keyword `name`, found through the index blocks; `nLevels` counts
    // the blocks passed on the way.
    std::optional<SKeyword> Find(const std::u16string& name, std::uint32_t& nLevels) const
    {
        std::uint32_t n = Header32(0x1E);
        nLevels = 1;
        for (; n >= Header32(0x1A) + 1; ++nLevels) {
            const std::string block = Block(n);
            std::uint32_t child = Get32(block, 4);
            std::size_t at = 8;
            for (std::uint32_t e = 0; e < Get16(block, 2); ++e) {
                const SKeyword entry = Entry(block, at);
                if (entry.name > name)
                    break;
                child = Get32(block, at + entry.size);
                at += entry.size + 4;
            }
            n = child;
        }
        const std::string block = Block(n);
        std::size_t at = 12;
        for (std::uint32_t e = 0; e < Get16(block, 2); ++e) {
            SKeyword entry = Entry(block, at);
            if (entry.name == name)
                return entry;
            at += entry.size + 8;
        }
        return std::nullopt;
    }

private:
    std::string m_tree;
};

// An index too big for one block: listing blocks under levels of index
// blocks, each keyword reachable from the root, a Chinese keyword of several
// pages among them, and the map and data beside the tree.
TEST(ChmBookWriterIndexTest, BigIndexIsATreeOfBlocks)
{
    CChmBookWriter::SProject project;
    project.strTitle = "Big";
    project.strDefaultTopic = "p0.htm";
    project.strContentsFile = "toc.hhc";
    project.strIndexFile = "index.hhk";
    project.strCompiledFile = "big";
    CChmBookWriter writer(project);
    // Names long enough for a few to a block; sorted as the index sorts them.
    std::string index = "<UL>\r\n";
    std::vector<std::u16string> names;
    for (int i = 0; i < 150; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", i);
        const std::string name = std::string("k") + number + std::string(180, 'x');
        index += Item(name, "p" + std::to_string(i % 7) + ".htm");
        names.emplace_back(name.begin(), name.end());
    }
    // 压缩 (U+538B U+7F29) after every Latin keyword, naming three pages.
    index += "<LI> <OBJECT type=\"text/sitemap\">\r\n<param name=\"Name\" value=\"" + Gb("压缩") +
             "\">\r\n<param name=\"Local\" value=\"p1.htm\">\r\n<param name=\"Local\" "
             "value=\"p3.htm\">\r\n<param name=\"Local\" value=\"p5.htm\">\r\n</OBJECT>\r\n";
    names.push_back(u"\u538B\u7F29");
    index += "</UL>\r\n";
    writer.SetSitemaps("<UL>\r\n</UL>\r\n", index);
    for (int i = 0; i < 7; ++i)
        writer.AddFile("p" + std::to_string(i) + ".htm", "<html>" + std::to_string(i) + "</html>");
    std::string bytes, strError;
    ASSERT_TRUE(writer.Write(bytes, strError)) << strError;
    CChmContainer book;
    ASSERT_TRUE(book.Load(bytes, strError)) << strError;
    auto file = [&](const std::string& name) {
        std::string out;
        const SChmEntry* entry = book.Find(name);
        EXPECT_NE(entry, nullptr) << name;
        if (entry != nullptr) {
            EXPECT_TRUE(book.Read(*entry, out)) << name;
        }
        return out;
    };

    const KeywordIndexReader reader(file("/$WWKeywordLinks/BTree"));
    const std::uint32_t nBlocks = reader.Header32(0x26);
    EXPECT_EQ(file("/$WWKeywordLinks/BTree").size(), 0x4Cu + 2048u * nBlocks);
    EXPECT_EQ(reader.Header32(0x1E), nBlocks - 1) << "the root is the last block";
    EXPECT_EQ(reader.Header32(0x2C), 151u);
    // Five keywords to a listing block, six to an index block: 31 listing
    // blocks under 6, 2 and 1 index blocks.
    EXPECT_EQ(reader.Header32(0x1A), 30u);
    EXPECT_EQ(nBlocks, 40u);
    EXPECT_EQ(Get16(file("/$WWKeywordLinks/BTree"), 0x2A), 4u) << "the levels of blocks";

    const std::vector<KeywordIndexReader::SKeyword> listing = reader.Listing();
    ASSERT_EQ(listing.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(listing[i].name, names[i]) << i;

    for (const std::u16string& name : {names.front(), names[77], names[149], names.back()}) {
        std::uint32_t nLevels = 0;
        const auto found = reader.Find(name, nLevels);
        ASSERT_TRUE(found.has_value()) << std::string(name.begin(), name.end());
        EXPECT_EQ(nLevels, 4u);
    }
    std::uint32_t nLevels = 0;
    EXPECT_FALSE(reader.Find(u"k0077", nLevels).has_value());
    const auto chinese = reader.Find(names.back(), nLevels);
    ASSERT_TRUE(chinese.has_value());
    const std::string topics = file("/#TOPICS");
    const std::string urlTable = file("/#URLTBL");
    const std::string urlStrings = file("/#URLSTR");
    std::vector<std::string> pages;
    for (std::uint32_t topic : chinese->topics)
        pages.push_back(
            CString(urlStrings, Get32(urlTable, Get32(topics, topic * 16 + 8) + 8) + 8));
    EXPECT_EQ(pages, (std::vector<std::string>{"p1.htm", "p3.htm", "p5.htm"}));

    // The map gives each listing block with the keywords ahead of it.
    const std::string map = file("/$WWKeywordLinks/Map");
    const std::uint32_t nListing = reader.Header32(0x1A) + 1;
    ASSERT_EQ(Get16(map, 0), nListing);
    ASSERT_EQ(map.size(), 2 + 6u * nListing);
    std::uint32_t nAhead = 0;
    for (std::uint32_t b = 0; b < nListing; ++b) {
        EXPECT_EQ(Get32(map, 2 + 6 * b), nAhead) << b;
        EXPECT_EQ(Get16(map, 2 + 6 * b + 4), b);
        nAhead += Get16(reader.Block(b), 2);
    }
    EXPECT_EQ(file("/$WWKeywordLinks/Data").size(), 13u * 151u);
    EXPECT_EQ(file("/$WWKeywordLinks/Property").size(), 4u);
}

} // namespace
