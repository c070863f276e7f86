#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "project/PageSearch.h"

namespace {

std::string Describe(const std::vector<CPageSearch::SHit>& hits)
{
    std::string text;
    for (const CPageSearch::SHit& hit : hits)
        text += std::to_string(hit.nLine) + ":" + std::to_string(hit.nColumn) + " ";
    return text;
}

TEST(PageSearchTest, FindsEachHitAtItsLineAndCharacter)
{
    // "\xD6\xD0\xCE\xC4" is two characters; "\xD0\xCE" spans both halves.
    const std::string page = "<h1>Foo foo</h1>\n\xD6\xD0\xCE\xC4 foo\nfofoo\n\nFOO";
    const struct
    {
        const char* needle;
        bool bMatchCase;
        const char* hits;
    } cases[] = {
        {"foo", false, "1:4 1:8 2:3 3:2 5:0 "},
        {"foo", true, "1:8 2:3 3:2 "},
        {"\xCE\xC4", false, "2:1 "},
        {"\xD0\xCE", false, ""},
        {"oo", false, "1:5 1:9 2:4 3:3 5:1 "},
        {"</h1>\n\xD6\xD0", true, "1:11 "},
        {"\n\n", true, "3:5 "},
        {"", false, ""},
        {"bar", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(CPageSearch::FindInText("p", page, c.needle, c.bMatchCase)), c.hits)
            << c.needle;
    }
}

TEST(PageSearchTest, ALoneLeadByteNeverTakesTheLineEnd)
{
    // A damaged page: "\xB1" before a line end is no character's first half.
    EXPECT_EQ(Describe(CPageSearch::FindInText("p", "\xB1\xB1\xB1\nx\n", "x", true)), "2:0 ");
}

TEST(PageSearchTest, HitsNeverOverlap)
{
    EXPECT_EQ(Describe(CPageSearch::FindInText("p", "aaaa", "aa", true)), "1:0 1:2 ");
    // After a hit that ends a line, the next one counts from the new line.
    EXPECT_EQ(Describe(CPageSearch::FindInText("p", "a\nba\na", "a\n", true)), "1:0 2:1 ");
}

TEST(PageSearchTest, GivesTheLineOfEveryHitAndTheUnreadPages)
{
    CTempDir temp;
    ASSERT_TRUE(WriteFileBytes(temp.Native("a.htm"), "one\r\ntwo Two\r\n"));
    ASSERT_TRUE(WriteFileBytes(temp.Native("b.htm"), "two"));
    std::filesystem::create_directories(temp.Native("folder.htm"));
    const std::vector<std::string> pages = {temp.Model("missing.htm"), temp.Model("b.htm"),
                                            temp.Model("folder.htm"), temp.Model("a.htm")};

    std::vector<std::string> unread;
    const std::vector<CPageSearch::SHit> hits =
        CPageSearch::FindInPages(pages, "two", false, &unread);
    ASSERT_EQ(hits.size(), 3U);
    EXPECT_EQ(hits[0].strPage, temp.Model("b.htm"));
    EXPECT_EQ(hits[0].strLine, "two");
    EXPECT_EQ(hits[1].strPage, temp.Model("a.htm"));
    EXPECT_EQ(hits[1].nLine, 2);
    EXPECT_EQ(hits[1].strLine, "two Two");
    EXPECT_EQ(hits[2].nColumn, 4);
    EXPECT_EQ(unread,
              (std::vector<std::string>{temp.Model("missing.htm"), temp.Model("folder.htm")}));
}

} // namespace
