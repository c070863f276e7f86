#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <string>

#include "LogRecorder.h"
#include "SiteBook.h"
#include "book/SiteWriter.h"
#include "platform/CodePage.h"

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

std::set<std::string> FilesBelow(const std::string& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory())
            files.insert(entry.path().lexically_relative(folder).generic_string());
    }
    return files;
}

std::int64_t MtimeNs(const std::string& path)
{
    struct stat st;
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

class SiteWriterTest : public testing::Test
{
protected:
    SiteWriterTest() : m_pPrevious(SetLogSink(&m_log)) {}
    ~SiteWriterTest() override { SetLogSink(m_pPrevious); }

    CSiteWriter::SResult Write()
    {
        m_log.Reset();
        return CSiteWriter::Write(m_book.Book(), m_book.Site());
    }
    std::string SiteFile(std::string_view path) const { return ReadFileBytes(m_book.Site(path)); }
    bool Logged(std::string_view part) const
    {
        for (const std::string& line : m_log.m_vecLogLines) {
            if (Contains(Gb2312ToUtf8Lossy(line), part))
                return true;
        }
        return false;
    }

    CSiteBook m_book;
    CLogRecorder m_log;
    ILogSink* m_pPrevious;
};

TEST_F(SiteWriterTest, HoldsEveryFileOfTheBookAtItsPathAndNothingElse)
{
    ASSERT_TRUE(Write().bOk);
    std::set<std::string> bookFiles;
    for (const std::string& path : FilesBelow(m_book.Site())) {
        if (!path.starts_with("_site/") && path != "index.html" && path != ".quillmate-site")
            bookFiles.insert(path);
    }
    // Not the help project, contents, index, compiled book, hidden records
    // or the link to a file outside the book.
    EXPECT_EQ(bookFiles,
              (std::set<std::string>{"index.htm", "orphan.htm", "指南/guide.htm", "指南/pic.png",
                                     "指南/style.css", "CWindow/index.htm", "CWindow/GetLabel.htm",
                                     "CFrame/index.htm", "CFrame/GetLabel.htm"}));
    EXPECT_EQ(SiteFile("指南/pic.png"), ReadFileBytes(m_book.Book("指南/pic.png")));
    EXPECT_EQ(SiteFile("指南/style.css"), ".hand { color: #363; }\n");
}

TEST_F(SiteWriterTest, PagesAreUtf8WithTheirOwnTextInTheFrame)
{
    ASSERT_TRUE(Write().bOk);
    const std::string guide = SiteFile("指南/guide.htm");
    EXPECT_TRUE(IsValidUtf8(guide));
    // The declaration goes; the line it stood on stays.
    EXPECT_TRUE(Contains(guide, "<head><meta charset=\"utf-8\"><meta name=\"viewport\""));
    EXPECT_TRUE(Contains(guide, "defer></script>\r\n\r\n<title>使用指南</title>"));
    EXPECT_FALSE(Contains(guide, "gb2312"));
    // The author's markup, line ends and links as they were.
    EXPECT_TRUE(Contains(guide, "<p class=\"hand\">手写的页面：窗口标题用 GetLabel 读取。</p>"
                                "<img src=\"pic.png\" alt=\"图\"><a href=\"../index.htm\">"));
    EXPECT_TRUE(Contains(guide, "</main></div></div></body>\r\n</html>\r\n"));
    // The frame: title and search to the site's home, a way to the plain
    // contents, the breadcrumb of its branch, previous and next.
    EXPECT_TRUE(Contains(guide, "<a class=\"qm-title\" href=\"../index.html\">测试手册</a>"));
    EXPECT_TRUE(Contains(guide, "action=\"../index.html\"><input type=\"search\" name=\"q\""));
    EXPECT_TRUE(Contains(guide, "href=\"../_site/contents.html\""));
    EXPECT_TRUE(Contains(guide, "<li><a href=\"../index.htm\">概述</a></li><li><span "
                                "aria-current=\"page\">指南</span></li>"));
    EXPECT_TRUE(Contains(guide, "<a rel=\"prev\" href=\"../index.htm\">‹ 概述</a>"));
    EXPECT_TRUE(Contains(guide, "<a rel=\"next\" href=\"../CWindow/index.htm\">CWindow ›</a>"));
    EXPECT_TRUE(Contains(guide, "<script src=\"../_site/site.js\" defer></script>"));
}

TEST_F(SiteWriterTest, ContentsIndexAndHomeComeFromTheSitemaps)
{
    ASSERT_TRUE(Write().bOk);
    const std::string toc = SiteFile("_site/toc.js");
    EXPECT_TRUE(Contains(toc, "[[\"概述\",\"index.htm\",[[\"指南\",\"指南/guide.htm\"]]],"));

    // One entry a keyword, however many items name it, in alphabetical
    // order; a keyword of several pages names each by its class; a target
    // in another letter case links the file as it is named.
    const std::string keywords = SiteFile("_site/keywords.js");
    EXPECT_TRUE(Contains(keywords, "QM.keywordsLoaded([[\"CWindow\""));
    EXPECT_TRUE(Contains(keywords, "]]],\n[\"overview\",[[\"index.htm\",\"概述\"]]]]);"))
        << keywords;
    EXPECT_TRUE(Contains(keywords, "[\"GetLabel\",[[\"CWindow/GetLabel.htm\",\"CWindow\"],"
                                   "[\"CFrame/GetLabel.htm\",\"CFrame\"]]]"));
    EXPECT_TRUE(Contains(keywords, "[\"CWindow\",[[\"CWindow/index.htm\","));
    // The plain contents page links every page, the contents' and the rest.
    const std::string contents = SiteFile("_site/contents.html");
    for (const char* href : {"../index.htm", "../指南/guide.htm", "../CWindow/GetLabel.htm",
                             "../CFrame/GetLabel.htm", "../orphan.htm"})
        EXPECT_TRUE(Contains(contents, "href=\"" + std::string(href) + "\"")) << href;
    const std::string home = SiteFile("index.html");
    EXPECT_TRUE(Contains(home, "<div id=\"search-results\""));
    EXPECT_TRUE(Contains(home, "<div class=\"qm-frame qm-own\" data-qm-home=\"index.htm\""));
    EXPECT_TRUE(Contains(home, "<noscript><meta http-equiv=\"refresh\" content=\"0; "
                               "url=index.htm\"></noscript>"));
}

TEST_F(SiteWriterTest, AnUnchangedBookIsNotWrittenAgainAndAChangedPageAlone)
{
    ASSERT_TRUE(Write().bOk);
    const std::int64_t guideTime = MtimeNs(m_book.Site("指南/guide.htm"));
    const std::int64_t indexTime = MtimeNs(m_book.Site("CWindow/index.htm"));

    const CSiteWriter::SResult again = Write();
    EXPECT_TRUE(again.bOk);
    EXPECT_TRUE(again.bUnchanged);
    EXPECT_EQ(again.nWritten, 0);
    // What the first writing said is said again.
    EXPECT_TRUE(Logged("指南/guide.htm: broken link to missing.htm"));
    ASSERT_EQ(again.brokenLinks.size(), 1u);

    m_book.PutPage("CWindow/GetLabel.htm", "CWindow::GetLabel", "<p>New text.</p>");
    const CSiteWriter::SResult changed = Write();
    EXPECT_TRUE(changed.bOk);
    EXPECT_FALSE(changed.bUnchanged);
    EXPECT_GE(changed.nWritten, 2); // the page and the search pieces holding its words
    EXPECT_LE(changed.nWritten, 6);
    EXPECT_TRUE(Contains(SiteFile("CWindow/GetLabel.htm"), "<p>New text.</p>"));
    EXPECT_EQ(MtimeNs(m_book.Site("指南/guide.htm")), guideTime);
    EXPECT_EQ(MtimeNs(m_book.Site("CWindow/index.htm")), indexTime);

    // A site file someone changed is the site's to write again.
    WriteFileBytes(m_book.Site("CFrame/index.htm"), "changed");
    ASSERT_TRUE(Write().bOk);
    EXPECT_TRUE(Contains(SiteFile("CFrame/index.htm"), "A frame window."));
}

TEST_F(SiteWriterTest, RemovesOnlyTheFilesItWroteAndAsItWroteThem)
{
    ASSERT_TRUE(Write().bOk);
    WriteFileBytes(m_book.Site("notes.txt"), "mine");
    fs::remove(m_book.Book("orphan.htm"));
    fs::remove(m_book.Book("指南/pic.png"));
    WriteFileBytes(m_book.Site("指南/pic.png"), "edited in the site");
    const CSiteWriter::SResult result = Write();
    EXPECT_TRUE(result.bOk);
    EXPECT_EQ(result.nRemoved, 1);
    EXPECT_FALSE(fs::exists(m_book.Site("orphan.htm")));
    EXPECT_EQ(SiteFile("指南/pic.png"), "edited in the site");
    EXPECT_EQ(SiteFile("notes.txt"), "mine");
    EXPECT_TRUE(Logged("not written by the site, left alone: notes.txt"));
    EXPECT_TRUE(Logged("changed since the site wrote it, left alone: 指南/pic.png"));
    EXPECT_FALSE(Contains(SiteFile("_site/contents.html"), "orphan.htm"));
}

TEST_F(SiteWriterTest, ReportsMissingTargetsAsErrorsAndBrokenLinksAsWarnings)
{
    CSiteWriter::SResult result = Write();
    EXPECT_TRUE(result.bOk);
    // Links out of the site, to other schemes and inside the page are not
    // looked at; the one to a missing page is named with its page.
    EXPECT_EQ(result.brokenLinks,
              (std::vector<std::string>{"指南/guide.htm: broken link to missing.htm"}));
    EXPECT_TRUE(Logged("Warning: Site: 指南/guide.htm: broken link to missing.htm"));

    fs::remove(m_book.Book("CFrame/GetLabel.htm"));
    result = Write();
    EXPECT_FALSE(result.bOk);
    EXPECT_TRUE(Logged("Error: Site: the contents entry \"GetLabel\" names a page the book does "
                       "not hold: CFrame\\GetLabel.htm"));
    EXPECT_TRUE(Logged("Error: Site: the index keyword \"GetLabel\" names a page the book does "
                       "not hold: CFrame\\GetLabel.htm"));
    // Said again, and failing again, while nothing changes.
    EXPECT_FALSE(Write().bOk);
}

TEST_F(SiteWriterTest, NeverWritesInsideTheBookOrThroughALink)
{
    m_log.Reset();
    EXPECT_FALSE(CSiteWriter::Write(m_book.Book(), m_book.Book("Site")).bOk);
    EXPECT_FALSE(CSiteWriter::Write(m_book.Book(), m_book.Book()).bOk);
    EXPECT_FALSE(fs::exists(m_book.Book("Site")));
    EXPECT_TRUE(Logged("Error: Site: the site may not go inside the book's folder"));

    fs::create_directories(m_book.Site());
    WriteFileBytes(m_book.Dir().Native("victim.txt"), "keep");
    ASSERT_EQ(symlink(m_book.Dir().Native("victim.txt").c_str(), m_book.Site("orphan.htm").c_str()),
              0);
    EXPECT_FALSE(Write().bOk);
    EXPECT_EQ(ReadFileBytes(m_book.Dir().Native("victim.txt")), "keep");
    EXPECT_TRUE(fs::is_symlink(m_book.Site("orphan.htm")));
    EXPECT_TRUE(Logged("Error: Site: a link is in the way, left alone: orphan.htm"));
}

TEST_F(SiteWriterTest, KeepsItsOwnNamesAndLeavesABookInsideItAlone)
{
    m_book.Put("index.html", "<p>the author's</p>");
    fs::create_directories(m_book.Book("_site"));
    m_book.Put("_site/x.css", "p{}");
    // The site in the folder that holds the book.
    m_log.Reset();
    ASSERT_TRUE(CSiteWriter::Write(m_book.Book(), m_book.Dir().GetNativePath()).bOk);
    EXPECT_TRUE(Contains(ReadFileBytes(m_book.Dir().Native("index.html")), "search-results"));
    EXPECT_FALSE(fs::exists(m_book.Dir().Native("_site/x.css")));
    EXPECT_TRUE(Logged("the name is the site's own, the book's file is left out: index.html"));
    EXPECT_TRUE(Logged("the name is the site's own, the book's file is left out: _site/x.css"));
    EXPECT_TRUE(Logged("not written by the site, left alone: outside.txt"));
    EXPECT_FALSE(Logged("left alone: DocFiles/"));
}

TEST_F(SiteWriterTest, HooksTakeTheLogFollowTheProgressAndCancel)
{
    std::vector<std::string> lines;
    std::atomic<std::size_t> nLast{0}, nTotal{0};
    CSiteWriter::SHooks hooks;
    hooks.log = [&lines](std::string_view line) { lines.emplace_back(line); };
    hooks.progress = [&](std::size_t nDone, std::size_t nAll) {
        nLast = std::max<std::size_t>(nLast, nDone);
        nTotal = nAll;
    };
    std::atomic<int> nAsked{0};
    hooks.cancelled = [&nAsked] { return ++nAsked > 3; };
    m_log.Reset();
    const CSiteWriter::SResult cancelled = CSiteWriter::Write(m_book.Book(), m_book.Site(), hooks);
    EXPECT_TRUE(cancelled.bCancelled);
    EXPECT_FALSE(cancelled.bOk);
    EXPECT_LE(cancelled.nWritten, 3);
    EXPECT_TRUE(m_log.m_vecLogLines.empty()); // the hook had every line
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(Contains(lines.back(), "Site: cancelled;")) << lines.back();
    EXPECT_FALSE(fs::exists(m_book.Site("index.html")));

    // The next writing finishes the site, as if nothing had stopped it.
    hooks.cancelled = {};
    const CSiteWriter::SResult finished = CSiteWriter::Write(m_book.Book(), m_book.Site(), hooks);
    EXPECT_TRUE(finished.bOk);
    EXPECT_FALSE(finished.bCancelled);
    EXPECT_EQ(nLast.load(), nTotal.load());
    EXPECT_EQ(nTotal.load(), 9u);
    EXPECT_TRUE(Contains(SiteFile("index.html"), "search-results"));
    const CSiteWriter::SResult again = CSiteWriter::Write(m_book.Book(), m_book.Site(), hooks);
    EXPECT_TRUE(again.bUnchanged);
}

TEST_F(SiteWriterTest, SearchIndexHoldsEveryPage)
{
    ASSERT_TRUE(Write().bOk);
    const std::string docs = SiteFile("_site/search/d0.js");
    for (const char* href : {"\"index.htm\",\"概述\"", "\"指南/guide.htm\",\"使用指南\"",
                             "\"CFrame/GetLabel.htm\",\"CFrame::GetLabel\"", "\"orphan.htm\""})
        EXPECT_TRUE(Contains(docs, href)) << href;
    EXPECT_TRUE(Contains(SiteFile("_site/search/meta.js"), "docs:7"));
}

} // namespace
