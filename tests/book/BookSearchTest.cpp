#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/BookSearch.h"

namespace {

// 压缩 (compress) and 句柄 (handle) in GB2312.
const std::string kCompress("\xD1\xB9\xCB\xF5");
const std::string kHandle("\xBE\xE4\xB1\xFA");

std::vector<std::uint32_t> Pages(const CBookSearch& search, const std::string& query)
{
    std::vector<std::uint32_t> pages;
    for (const CBookSearch::SHit& hit : search.Find(query))
        pages.push_back(hit.nPage);
    return pages;
}

} // namespace

// The viewer finds what the compiled index holds: identifiers whole whatever
// their case, Chinese by character and by pair, every word of the query, and
// no word of markup or scripts.
TEST(BookSearch, FindsTheWordsTheBooksIndexHolds)
{
    CBookSearch search;
    search.AddPage(0, "<html><body><p>Call deflateBound() first.</p></body></html>", "Zlib");
    search.AddPage(1,
                   "<html><head><script>var hidden;</script></head><body><p>" + kCompress +
                       "\xB5\xC4" + kHandle + " GetLabel</p></body></html>",
                   "Guide");
    search.AddPage(2, "<html><body><p>A <b>label</b> alone.</p></body></html>", "Label");
    const struct
    {
        std::string query;
        std::vector<std::uint32_t> pages;
    } cases[] = {
        {"deflatebound", {0}},
        {"DEFLATEBOUND", {0}},
        {"bound", {}},
        {"getlabel", {1}},
        {"label", {2}},
        {kCompress, {1}},
        {"\xD1\xB9", {1}},
        {kCompress + " getlabel", {1}},
        {kCompress + " deflatebound", {}},
        {"hidden", {}},
        {"b", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pages(search, c.query), c.pages) << c.query;
}

TEST(BookSearch, RanksByHowOftenAndTheTitleCountsTen)
{
    CBookSearch search;
    search.AddPage(0, "<p>alpha</p>", "Once");
    search.AddPage(1, "<p>alpha alpha alpha</p>", "Thrice");
    search.AddPage(2, "<p>alpha</p>", "Alpha at the top");
    search.AddPage(3, "<p>beta</p>", "Alpha without it");
    const std::vector<CBookSearch::SHit> hits = search.Find("alpha");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].nPage, 2u);
    EXPECT_EQ(hits[0].nScore, 11);
    EXPECT_EQ(hits[1].nPage, 1u);
    EXPECT_EQ(hits[1].nScore, 3);
    EXPECT_EQ(hits[2].nPage, 0u);
}
