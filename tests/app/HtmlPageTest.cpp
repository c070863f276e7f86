/*
 * Exercises the HTML page windows that m_views opens in the fixture's MDI area: the charset used
 * when a page is loaded, the charset lookup in raw bytes, editing and closing, missing files and
 * the titles of new pages. Pages are written to the fixture's temporary folder, opened by path and
 * read back through the area's current sub-window. One Chinese text is kept both as GB2312 and as
 * UTF-8 bytes, so pages stored in either encoding have to show the same characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QTest>

#include "HtmlChildFrame.h"
#include "HtmlDoc.h"
#include "ListsFixture.h"
#include "MyHtmlView.h"

namespace {

using HtmlPageTest = ListsTest;

// 类列表与成员 in GB2312 and in UTF-8.
const std::string TEXT_GB = "\xC0\xE0\xC1\xD0\xB1\xED\xD3\xEB\xB3\xC9\xD4\xB1";
const char* const TEXT_UTF8 =
    "\xE7\xB1\xBB\xE5\x88\x97\xE8\xA1\xA8\xE4\xB8\x8E\xE6\x88\x90\xE5\x91\x98";

// The cast gives null both when no sub-window is current and when the current one is of another
// class, so callers assert on the result before using it.
CHtmlChildFrame* CurrentPage(QMdiArea& area)
{
    return qobject_cast<CHtmlChildFrame*>(area.currentSubWindow());
}

TEST_F(HtmlPageTest, PageShowsInTheCharsetItDeclares)
{
    struct Case
    {
        const char* name;
        std::string head;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"generated page",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">", TEXT_GB},
        {"upper case", "<META CHARSET='GB2312'>", TEXT_GB},
        {"utf-8 page", "<meta charset=\"utf-8\">", TEXT_UTF8},
        {"no declaration", "", TEXT_GB},
        {"utf-8 with a byte order mark", "", "\xEF\xBB\xBF" + std::string(TEXT_UTF8)},
    };
    for (const Case& c : cases) {
        const std::string page = "<html><head>" + c.head + "<title>T</title></head><body><p>" +
                                 c.text + "</p></body></html>";
        // The offset of c from the first element gives its index, so the files are page-0.htm to
        // page-4.htm. This works only while c is a reference into the vector. A shared path would
        // bring back the window of an earlier case.
        const std::string path =
            m_dir.Native(std::string("page-") + std::to_string(&c - &cases[0]) + ".htm");
        ASSERT_TRUE(WriteFileBytes(path, page));

        ASSERT_TRUE(m_views.OpenHtmlDocument(QString::fromStdString(path))) << c.name;

        CHtmlChildFrame* frame = CurrentPage(m_area);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_TRUE(frame->GetView()->toPlainText().contains(QString::fromUtf8(TEXT_UTF8)))
            << c.name << ": " << frame->GetView()->toPlainText().toStdString();
        EXPECT_EQ(CNodeViews::GetDocumentKind(frame), CNodeViews::KIND_HTML);
    }
}

TEST_F(HtmlPageTest, DeclaredCharsetIsFoundInTheMetaElement)
{
    struct Case
    {
        const char* page;
        const char* charset;
    };
    // The result is lower case whatever the page writes, and only a meta element counts: the same
    // words in a paragraph give an empty result.
    for (const Case& c :
         {Case{"<meta http-equiv=Content-Type content='text/html; charset=GB2312'>", "gb2312"},
          Case{"<head><meta charset = \"UTF-8\" /></head>", "utf-8"},
          Case{"<p>charset=gb2312 in the text</p>", ""},
          Case{"<html><body>nothing</body></html>", ""}}) {
        EXPECT_EQ(CHtmlDoc::FindDeclaredCharset(c.page), QByteArray(c.charset)) << c.page;
    }
}

TEST_F(HtmlPageTest, EditsStayOnTheScreenAndClosingAsksNothing)
{
    const std::string page =
        "<html><head><meta charset=gb2312></head><body>" + TEXT_GB + "</body></html>";
    const std::string path = m_dir.Native("index.htm");
    ASSERT_TRUE(WriteFileBytes(path, page));
    ASSERT_TRUE(m_views.OpenHtmlDocument(QString::fromStdString(path)));
    CHtmlChildFrame* frame = CurrentPage(m_area);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "index.htm");
    EXPECT_FALSE(frame->GetView()->isReadOnly());

    frame->GetView()->setFocus();
    QTest::keyClicks(frame->GetView(), "edited");
    EXPECT_TRUE(frame->GetView()->toPlainText().contains("edited"));

    // Opening it again shows the same window.
    ASSERT_TRUE(m_views.OpenHtmlDocument(QString::fromStdString(path)));
    EXPECT_EQ(OpenWindows().size(), 1);

    EXPECT_TRUE(frame->close());
    // The typed text never reaches the file: its bytes still equal the page written at the start.
    EXPECT_EQ(ReadFileBytes(path), page);
    EXPECT_TRUE(OpenWindows().isEmpty());
    DeleteClosedWindows();
}

TEST_F(HtmlPageTest, MissingPageOpensNoWindowAndNewPagesAreNumbered)
{
    EXPECT_FALSE(m_views.OpenHtmlDocument(QString::fromStdString(m_dir.Native("none.html"))));
    EXPECT_TRUE(OpenWindows().isEmpty());

    // The failed open above used up no number, so counting starts at 1.
    EXPECT_EQ(m_views.NewHtmlDocument()->windowTitle(), "QuillmTemplate1");
    EXPECT_EQ(m_views.NewHtmlDocument()->windowTitle(), "QuillmTemplate2");
}

} // namespace
