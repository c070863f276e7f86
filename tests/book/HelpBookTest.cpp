#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "book/HelpBook.h"
#include "book/SitemapReader.h"
#include "platform/CodePage.h"

namespace {

const std::string kBookDir = QUILLMATE_TEST_DATA_DIR "/helpbook/";

std::string Gb(std::string_view utf8)
{
    std::string gb;
    EXPECT_TRUE(Utf8ToGb2312(utf8, gb)) << utf8;
    return gb;
}

std::unique_ptr<CHelpBook> OpenBook(const std::string& path)
{
    std::string error;
    std::unique_ptr<CHelpBook> book = CHelpBook::Open(path, error);
    EXPECT_NE(book, nullptr) << path << ": " << Gb2312ToUtf8Lossy(error);
    return book;
}

// The fixture book is the same text compiled (Book.chm) and uncompiled
// (DocFiles): both readers must give the same contents, index and pages.
class HelpBookFixture : public testing::TestWithParam<const char*>
{
protected:
    std::unique_ptr<CHelpBook> Open() { return OpenBook(kBookDir + GetParam()); }
};

TEST_P(HelpBookFixture, ReadsTitleAndDefaultTopic)
{
    auto book = Open();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetTitle(), Gb("测试手册"));
    EXPECT_EQ(book->GetDefaultTopic(), "index.htm");
}

TEST_P(HelpBookFixture, ReadsNestedContentsWithGb2312Names)
{
    auto book = Open();
    ASSERT_NE(book, nullptr);
    const auto& contents = book->GetContents();
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents[0].m_strName, Gb("概述"));
    EXPECT_EQ(contents[0].GetLocal(), "index.htm");
    ASSERT_EQ(contents[0].m_children.size(), 1u);
    EXPECT_EQ(contents[0].m_children[0].m_strName, Gb("指南"));
    EXPECT_EQ(contents[0].m_children[0].GetLocal(), Gb("指南\\guide.htm"));
    EXPECT_EQ(contents[1].m_strName, "Other & more");
    EXPECT_TRUE(contents[1].m_children.empty());
}

TEST_P(HelpBookFixture, ReadsIndexWithSubKeywords)
{
    auto book = Open();
    ASSERT_NE(book, nullptr);
    const auto& index = book->GetIndex();
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[1].m_strName, Gb("指南"));
    ASSERT_EQ(index[1].m_children.size(), 1u);
    EXPECT_EQ(index[1].m_children[0].m_strName, "Pomegranate");
    EXPECT_EQ(index[1].m_children[0].GetLocal(), Gb("指南\\guide.htm#fruit"));
    EXPECT_EQ(index[2].m_strName, "Other");
}

TEST_P(HelpBookFixture, ReadsPagesByPathInAnySpelling)
{
    auto book = Open();
    ASSERT_NE(book, nullptr);
    const std::string guidePath = Gb("指南\\guide.htm");
    for (const std::string& path :
         {guidePath, Gb("指南/guide.htm"), Gb("/指南/./GUIDE.HTM"), Gb("指南/../指南/guide.htm"),
          Gb("指南\\Guide.htm#fruit"), Gb("指南/guide.htm#")}) {
        std::string bytes;
        ASSERT_TRUE(book->ReadPage(path, bytes)) << Gb2312ToUtf8Lossy(path);
        EXPECT_NE(bytes.find(Gb("指南页")), std::string::npos);
        EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    }
    std::string bytes;
    ASSERT_TRUE(book->ReadPage("pic.png", bytes));
    EXPECT_EQ(bytes.substr(0, 4), "\x89PNG");
    EXPECT_FALSE(book->ReadPage("missing.htm", bytes));
    EXPECT_FALSE(book->HasPage(""));
    EXPECT_FALSE(book->HasPage("#index.htm"));
    EXPECT_FALSE(book->HasPage(Gb("指南/missing.htm#guide.htm")));
}

TEST_P(HelpBookFixture, ListsEveryHtmlPageOnceInGb2312)
{
    auto book = Open();
    ASSERT_NE(book, nullptr);
    const std::vector<std::string> expected{"index.htm", "other.htm", Gb("指南/guide.htm")};
    EXPECT_EQ(book->GetPagePaths(), expected);
}

INSTANTIATE_TEST_SUITE_P(Books, HelpBookFixture, testing::Values("Book.chm", "DocFiles"),
                         [](const auto& info) {
                             return std::string(info.param) == "Book.chm" ? "Chm" : "Folder";
                         });

TEST(HelpBookOpen, RefusesWhatIsNotABook)
{
    CTempDir dir;
    const std::string notChm = dir.Native("notes.chm");
    std::ofstream(notChm) << "not a help book";
    const std::string emptyFolder = dir.Native("empty");
    std::filesystem::create_directory(emptyFolder);
    for (const std::string& path : {notChm, emptyFolder, dir.Native("missing.chm")}) {
        std::string error;
        EXPECT_EQ(CHelpBook::Open(path, error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST(HelpBookOpen, FolderWithoutProjectFileUsesTheFixedNames)
{
    CTempDir dir;
    std::ofstream(dir.Native("Table of Contents.hhc"))
        << "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
           "<param name=\"Local\" value=\"a.htm\"></OBJECT></UL>";
    std::ofstream(dir.Native("a.htm")) << "<p>a</p>";
    auto book = OpenBook(dir.GetNativePath());
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetContents().size(), 1u);
    EXPECT_TRUE(book->GetIndex().empty());
    // No default topic named: the first page of the contents.
    EXPECT_EQ(book->GetDefaultTopic(), "a.htm");
}

// A folder whose file names are stored both ways: GB2312 bytes (as a book
// compiled from GB2312 sitemaps stores them) and this system's UTF-8.
TEST(HelpBookOpen, FindsGb2312AndUtf8StoredNames)
{
    CTempDir dir;
    std::ofstream(dir.Native("Table of Contents.hhc")) << "<UL></UL>";
    // "\xD0\xB0" is a GB2312 character whose bytes also read as UTF-8 (a
    // Cyrillic letter that GB2312 has too): the stored bytes must win.
    std::ofstream(dir.Native("\xD0\xB0.htm")) << "gb";
    std::ofstream(dir.Native("\xA7\xD1.htm")) << "cyrillic";
    std::ofstream(dir.Native("中文.htm")) << "utf8";
    auto book = OpenBook(dir.GetNativePath());
    ASSERT_NE(book, nullptr);
    const std::pair<std::string, std::string> cases[] = {
        {"\xD0\xB0.htm", "gb"},
        {"\xA7\xD1.htm#x", "cyrillic"},
        {Gb("中文.HTM"), "utf8"},
    };
    for (const auto& [path, expected] : cases) {
        std::string bytes;
        EXPECT_TRUE(book->ReadPage(path, bytes)) << path;
        EXPECT_EQ(bytes, expected) << path;
    }
}

// A book from anywhere may nest its lists a million deep: the items are all
// kept, but the tree stays shallow enough for recursive walks (the viewer's)
// and for its own destruction.
TEST(SitemapReader, DeepListsStopAtTheDepthLimitKeepingEveryItem)
{
    constexpr std::size_t N = 20000;
    std::string text = "<UL>";
    for (std::size_t i = 0; i < N; ++i)
        text += "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"x\"></OBJECT><UL>";
    for (std::size_t i = 0; i < N; ++i)
        text += "</UL>";
    text += "</UL>";

    const std::vector<CSitemapEntry> top = CSitemapReader::Parse(text);
    std::size_t nItems = 0;
    std::size_t nDeepest = 0;
    std::vector<std::pair<const std::vector<CSitemapEntry>*, std::size_t>> stack{{&top, 1}};
    while (!stack.empty()) {
        const auto [list, depth] = stack.back();
        stack.pop_back();
        nDeepest = std::max(nDeepest, depth);
        for (const CSitemapEntry& entry : *list) {
            ++nItems;
            if (!entry.m_children.empty())
                stack.emplace_back(&entry.m_children, depth + 1);
        }
    }
    EXPECT_EQ(nItems, N);
    EXPECT_EQ(nDeepest, CSitemapReader::MAX_DEPTH);
}

TEST(SitemapReader, ToleratesLooseHandWrittenSitemaps)
{
    struct Case
    {
        const char* text;
        const char* shape; // name(local)[children] per item
    };
    const Case cases[] = {
        {"", ""},
        {"<ul><li><object type='text/sitemap'><param name=name value=A>"
         "<param name=local value=a.htm></object></ul>",
         "A(a.htm)"},
        // Missing </OBJECT>, a nested list, a comment hiding an item.
        {"<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
         "<UL><!-- <LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"X\"> -->"
         "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"B\"></OBJECT></UL>"
         "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"C\"></OBJECT></UL>",
         "A()[B()]C()"},
        // Second Name is ignored, every Local is kept; entities decoded.
        {"<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"K &lt;T&gt;\">"
         "<param name=\"Name\" value=\"Other\"><param name=\"Local\" value=\"1.htm\">"
         "<param name=\"Local\" value=\"2.htm\"></OBJECT></UL>",
         "K <T>(1.htm,2.htm)"},
        // A "Local" is kept as written, anchor and references included; a quoted
        // value may hold '>'.
        {"<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"a > b &apos;\">"
         "<param name=\"Local\" value=\"x&amp;y.htm#top\"></OBJECT></UL>",
         "a > b '(x&amp;y.htm#top)"},
        // A quote left open ends the text.
        {"<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\"></OBJECT>"
         "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"B></OBJECT></UL>",
         "A()()"},
        // The site properties object is not an item; an unclosed list ends the text.
        {"<OBJECT type=\"text/site properties\"><param name=\"Name\" value=\"P\"></OBJECT>"
         "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\"></OBJECT>",
         "A()"},
        // A stray </UL> at the top and a list with no item before it.
        {"</UL><UL><UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
         "</OBJECT></UL></UL>",
         "A()"},
    };
    auto shape = [](const std::vector<CSitemapEntry>& entries, auto& self) -> std::string {
        std::string text;
        for (const CSitemapEntry& entry : entries) {
            text += entry.m_strName + "(";
            for (std::size_t i = 0; i < entry.m_vecLocal.size(); ++i)
                text += (i > 0 ? "," : "") + entry.m_vecLocal[i];
            text += ")";
            if (!entry.m_children.empty())
                text += "[" + self(entry.m_children, self) + "]";
        }
        return text;
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape(CSitemapReader::Parse(c.text), shape), c.shape) << c.text;
}

TEST(SitemapReader, UnescapesMarkup)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"&#65;&#x42;&#X43;&#39;", "ABC'"},
        // Not references this reader resolves: kept as written.
        {"&#0;&#128;&#x;&#;&#1234567;&#65", "&#0;&#128;&#x;&#;&#1234567;&#65"},
        {"&nbsp; & &am", "&nbsp; & &am"},
        {"\xD6\xD0&amp;", "\xD6\xD0&"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CSitemapReader::UnescapeMarkup(in), out) << in;
}

TEST(HelpBookPath, Normalizes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a\\b/./c/../d", "a/b/d"},
        {"/x.htm", "x.htm"},
        {"../../x.htm", "x.htm"},
        {"a//b\\\\c", "a/b/c"},
        {"", ""},
        {"./", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CHelpBook::NormalizePath(in), out) << in;
}

#ifdef QUILLMATE_MANUAL_CHM
// The built manual holds every page and picture of the manual project, and
// its contents lead to every page.
TEST(Manual, BuiltBookHoldsEveryManualPage)
{
    auto book = OpenBook(QUILLMATE_MANUAL_CHM);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetDefaultTopic(), "index.htm");
    // A compiled book that is whole says nothing is damaged.
    EXPECT_TRUE(book->GetDamage().empty()) << Gb2312ToUtf8Lossy(book->GetDamage().front());
    const std::filesystem::path docFiles = QUILLMATE_SOURCE_DIR "/docs/manual/DocFiles";
    int nFiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(docFiles)) {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = entry.path().lexically_relative(docFiles).generic_string();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string onDisk((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        std::string inBook;
        EXPECT_TRUE(book->ReadPage(relative, inBook)) << relative;
        EXPECT_EQ(inBook, onDisk) << relative;
        ++nFiles;
    }
    EXPECT_GT(nFiles, 0);
    std::vector<std::string> linked;
    auto collect = [&linked](const std::vector<CSitemapEntry>& entries, auto& self) -> void {
        for (const CSitemapEntry& entry : entries) {
            linked.push_back(entry.GetLocal());
            self(entry.m_children, self);
        }
    };
    collect(book->GetContents(), collect);
    std::sort(linked.begin(), linked.end());
    EXPECT_EQ(linked, book->GetPagePaths());
}
#endif

} // namespace
