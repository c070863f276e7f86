#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/SitePage.h"
#include "book/SiteRecord.h"
#include "book/SiteSearchIndex.h"

namespace {

TEST(SitePage, FindsTheDeclaredCharset)
{
    struct SCase
    {
        const char* pszHtml;
        const char* pszCharset;
    } cases[] = {
        {"<html><head><meta charset=\"GB2312\"></head>", "gb2312"},
        {"<HEAD><META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=gbk'></HEAD>", "gbk"},
        {"<meta http-equiv=content-type content=\"text/html;charset=utf-8\">", "utf-8"},
        {"<meta name=\"keywords\" content=\"charset=big5\"><title>t</title>", ""},
        // A declaration in the body or in a script is not the page's.
        {"<head><script>var s='<meta charset=big5>';</script></head>", ""},
        {"<body><meta charset=\"big5\"></body>", ""},
        {"no markup at all", ""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CSitePage::FindDeclaredCharset(c.pszHtml), c.pszCharset) << c.pszHtml;
}

TEST(SitePage, ConvertsFromTheDeclaredCharsetWithGbkByDefault)
{
    struct SCase
    {
        std::string bytes;
        std::string utf8;
        bool bExact;
    } cases[] = {
        // 中文 in GB2312, undeclared.
        {"<p>\xD6\xD0\xCE\xC4</p>", "<p>中文</p>", true},
        // 镕 is GBK, not GB2312: a page that says gb2312 still reads it.
        {"<meta charset=gb2312><p>\xE9\x46</p>", "<meta charset=gb2312><p>镕</p>", true},
        {"<meta charset=utf-8><p>中文</p>", "<meta charset=utf-8><p>中文</p>", true},
        {"<meta charset=iso-8859-1><p>caf\xE9</p>", "<meta charset=iso-8859-1><p>café</p>", true},
        // A byte no character set holds is replaced, and said.
        {"<p>\xD6\xD0\xFF</p>", "<p>中\xEF\xBF\xBD</p>", false},
        {"<meta charset=no-such-set><p>\xD6\xD0</p>", "<meta charset=no-such-set><p>中</p>", true},
    };
    for (const SCase& c : cases) {
        bool bExact = true;
        EXPECT_EQ(CSitePage::ToUtf8(c.bytes, bExact), c.utf8) << c.utf8;
        EXPECT_EQ(bExact, c.bExact) << c.utf8;
    }
}

TEST(SitePage, PutsTheFrameAroundTheBodyAndLeavesTheRest)
{
    const CSitePage::SFrame frame{"[HEAD]", "[TOP]", "[BOTTOM]"};
    struct SCase
    {
        const char* pszPage;
        const char* pszFramed;
    } cases[] = {
        {"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
         "<title>T</title></head><body bgcolor=white><p>x</p></body></html>",
         "<html><head><meta charset=\"utf-8\">[HEAD]<title>T</title></head><body "
         "bgcolor=white>[TOP]<p>x</p>[BOTTOM]</body></html>"},
        {"<HTML><HEAD><META CHARSET=GB2312></HEAD><BODY><P>x</BODY></HTML>",
         "<HTML><HEAD><meta charset=\"utf-8\">[HEAD]</HEAD><BODY>[TOP]<P>x[BOTTOM]</BODY></HTML>"},
        // Without head and body the frame still finds its places.
        {"<p>x</p>", "<meta charset=\"utf-8\">[HEAD][TOP]<p>x</p>[BOTTOM]"},
        {"<!DOCTYPE html><p>x</p>",
         "<!DOCTYPE html><meta charset=\"utf-8\">[HEAD][TOP]<p>x</p>[BOTTOM]"},
        // A tag inside a script or a comment is not the page's.
        {"<head><script>document.write('<body>')</script></head><body><!-- </body> -->x</body>",
         "<head><meta charset=\"utf-8\">[HEAD]<script>document.write('<body>')</script></head>"
         "<body>[TOP]<!-- </body> -->x[BOTTOM]</body>"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CSitePage::WithFrame(c.pszPage, frame), c.pszFramed) << c.pszPage;
}

TEST(SitePage, ExtractsTitleHeadingsAndBodyText)
{
    const CSitePage::SText text = CSitePage::ExtractText(
        "<!DOCTYPE html><html><head><title> Get&amp;Set </title><style>p{color:red}</style>"
        "</head><body><h1>CWindow::GetLabel</h1><p>Returns&nbsp;the <b>label</b>.</p>"
        "<script>var hidden = 1;</script><!-- not shown --><h2>Remarks</h2><p>&#20013;&#x6587;"
        "</p></body></html>");
    EXPECT_EQ(text.strTitle, "Get&Set");
    EXPECT_EQ(text.strHeadings, "CWindow::GetLabel\nRemarks");
    EXPECT_EQ(text.strBody, "Returns the label.\n中文");
}

TEST(SitePage, FindsLinksOfEveryKind)
{
    EXPECT_EQ(CSitePage::FindLinks("<a href=\"a.htm#x\">a</a><IMG SRC='pic/one.png'>"
                                   "<link rel=stylesheet href=style.css><a name=top></a>"
                                   "<script src=\"s.js\">var a='<a href=no.htm>';</script>"
                                   "<a href=\"b&amp;c.htm\">"),
              (std::vector<std::string>{"a.htm#x", "pic/one.png", "style.css", "s.js", "b&c.htm"}));
}

TEST(SiteSearchIndex, SplitsIdentifiersAndChinese)
{
    struct SCase
    {
        const char* pszText;
        std::vector<std::string> terms;
    } cases[] = {
        {"deflateBound", {"deflatebound", "deflate", "bound"}},
        {"GetLabel()", {"getlabel", "get", "label"}},
        {"HTMLParser", {"htmlparser", "html", "parser"}},
        {"get_label_text", {"get_label_text", "get", "label", "text"}},
        {"wxWindow2D", {"wxwindow2d", "wx", "window2d"}},
        {"plain words", {"plain", "words"}},
        {"中文字", {"中", "中文", "文", "文字", "字"}},
        {"wx窗口,Show", {"wx", "窗", "窗口", "口", "show"}},
        {"，。 ", {}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CSiteSearchIndex::Terms(c.pszText), c.terms) << c.pszText;
}

// The postings of `term` as the index writes them: document, weight, ...
std::string PostingsOf(const std::vector<std::pair<std::string, std::string>>& files,
                       const std::string& term)
{
    for (const auto& [name, bytes] : files) {
        const std::size_t at = bytes.find("\"" + term + "\":[");
        if (name.starts_with("p") && at != std::string::npos) {
            const std::size_t start = at + term.size() + 4;
            return bytes.substr(start, bytes.find(']', start) - start);
        }
    }
    return "missing";
}

TEST(SiteSearchIndex, WeighsTitleOverHeadingsOverBodyAndCountsRepeats)
{
    CSiteSearchIndex index;
    index.AddPage("a.htm", {"Bound", "", ""});
    index.AddPage("b.htm", {"", "Bound", ""});
    index.AddPage("c.htm", {"", "", "bound bound"});
    index.AddPage("d.htm", {"Other", "", "nothing"});
    const auto files = index.Write();
    // Documents are written as the gap from the one before.
    EXPECT_EQ(PostingsOf(files, "bound"), "0,10,1,4,1,2");
    EXPECT_EQ(PostingsOf(files, "nothing"), "3,1");
    std::string docs, meta;
    for (const auto& [name, bytes] : files) {
        if (name == "d0.js")
            docs = bytes;
        if (name == "meta.js")
            meta = bytes;
    }
    EXPECT_NE(docs.find("[\"c.htm\",\"\",\"bound bound\"]"), std::string::npos) << docs;
    EXPECT_NE(meta.find("docs:4"), std::string::npos) << meta;
}

TEST(SiteRecord, ReadsBackWhatItWrites)
{
    CSiteRecord record;
    record.m_nKey = 0xfedcba9876543210ull;
    record.m_messages = {"Warning: Site: a.htm: broken link to b.htm", "line\nbreak"};
    record.m_files["中文/a b.htm"] = {0x1234, {77, 1700000000123456789}};
    record.m_files["index.html"] = {1, {0, 0}};
    CSiteRecord back;
    ASSERT_TRUE(back.Parse(record.Format()));
    EXPECT_EQ(back.m_nKey, record.m_nKey);
    EXPECT_EQ(back.m_messages, (std::vector<std::string>{
                                   "Warning: Site: a.htm: broken link to b.htm", "line break"}));
    ASSERT_EQ(back.m_files.size(), 2u);
    EXPECT_EQ(back.m_files["中文/a b.htm"].nHash, 0x1234u);
    EXPECT_EQ(back.m_files["中文/a b.htm"].stamp, (SFileStamp{77, 1700000000123456789}));
}

TEST(SiteRecord, RefusesDamagedRecordsAndPathsOutOfTheSite)
{
    const std::string head = "quillmate-site 1\nkey 1\n";
    const char* bad[] = {
        "",
        "quillmate-site 2\nkey 1\n",
        "quillmate-site 1\n",      // no key
        "quillmate-site 1\nkey 1", // cut short
        "quillmate-site 1\nkey zz\n",
        "quillmate-site 1\nkey 1\nfile 1 2 3 ../outside\n",
        "quillmate-site 1\nkey 1\nfile 1 2 3 /etc/passwd\n",
        "quillmate-site 1\nkey 1\nfile 1 2 3 a//b\n",
        "quillmate-site 1\nkey 1\nfile 1 2 3 a/./b\n",
        "quillmate-site 1\nkey 1\nfile 1 2 3 a\\..\\b\n",
        "quillmate-site 1\nkey 1\nfile 1 x 3 a\n",
        "quillmate-site 1\nkey 1\nother line\n",
    };
    for (const char* text : bad) {
        CSiteRecord record;
        record.m_nKey = 5;
        EXPECT_FALSE(record.Parse(text)) << text;
        EXPECT_EQ(record.m_nKey, 5u) << text;
    }
    CSiteRecord record;
    EXPECT_TRUE(record.Parse(head + "file 1 2 3 a/b c/d.htm\n"));
    EXPECT_TRUE(record.m_files.contains("a/b c/d.htm"));
}

} // namespace
