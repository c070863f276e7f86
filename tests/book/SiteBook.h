#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/CodePage.h"

// A small Chinese-titled book as the help-files command leaves it, with what
// authors add by hand: a page in its own folder with a picture, a style sheet
// and links (one of them broken), a page the contents do not name, and what
// the site must leave out (the help project files, a compiled book, the
// program's hidden records, links to a file and a folder outside the book).
class CSiteBook
{
public:
    CSiteBook()
    {
        namespace fs = std::filesystem;
        fs::create_directories(Book("指南"));
        fs::create_directories(Book("CWindow"));
        fs::create_directories(Book("CFrame"));
        Put("Book.hhp", "[OPTIONS]\r\nContents file=Table of Contents.hhc\r\nIndex "
                        "file=Index.hhk\r\nDefault topic=index.htm\r\nTitle=测试手册\r\n");
        Put("Table of Contents.hhc",
            "<HTML><BODY><UL>\r\n"
            "<LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"概述\">"
            "<param name=\"Local\" value=\"index.htm\"></OBJECT>\r\n"
            "<UL><LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"指南\">"
            "<param name=\"Local\" value=\"指南\\guide.htm\"></OBJECT></UL>\r\n"
            "<LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"CWindow\">"
            "<param name=\"Local\" value=\"CWindow\\index.htm\"></OBJECT>\r\n"
            "<UL><LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"GetLabel\">"
            "<param name=\"Local\" value=\"CWindow\\GetLabel.htm\"></OBJECT></UL>\r\n"
            "<LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"CFrame\">"
            "<param name=\"Local\" value=\"CFrame\\index.htm\"></OBJECT>\r\n"
            "<UL><LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"GetLabel\">"
            "<param name=\"Local\" value=\"CFrame\\GetLabel.htm\"></OBJECT></UL>\r\n"
            "</UL></BODY></HTML>\r\n");
        Put("Index.hhk",
            "<HTML><BODY><UL>\r\n"
            "<LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"GetLabel\">"
            "<param name=\"Name\" value=\"GetLabel\"><param name=\"Local\" "
            "value=\"CWindow\\GetLabel.htm\"></OBJECT>\r\n"
            "<LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"GetLabel\">"
            "<param name=\"Name\" value=\"GetLabel\"><param name=\"Local\" "
            "value=\"CFrame\\GetLabel.htm\"><param name=\"Name\" value=\"GetLabel\">"
            "<param name=\"Local\" value=\"CWindow\\GetLabel.htm\"></OBJECT>\r\n"
            "<LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"overview\">"
            "<param name=\"Local\" value=\"index.htm\"></OBJECT>\r\n"
            "<LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"CWindow\">"
            "<param name=\"Local\" value=\"cwindow\\INDEX.htm\"></OBJECT>\r\n"
            "</UL></BODY></HTML>\r\n");
        PutPage("index.htm", "概述", "<h1>概述</h1><p>本手册说明窗口类。</p>");
        PutPage("指南/guide.htm", "使用指南",
                "<link rel=\"stylesheet\" href=\"style.css\">"
                "<h1>使用指南</h1><p class=\"hand\">手写的页面：窗口标题用 GetLabel 读取。</p>"
                "<img src=\"pic.png\" alt=\"图\"><a href=\"../index.htm\">概述</a> "
                "<a href=\"missing.htm\">缺少</a> <a href=\"http://example.com/x\">外部</a> "
                "<a href=\"#top\">顶部</a>");
        PutPage("CWindow/index.htm", "CWindow", "<h1>CWindow</h1><p>A window.</p>");
        PutPage("CWindow/GetLabel.htm", "CWindow::GetLabel",
                "<h1>CWindow::GetLabel</h1><p>Returns the window's label: deflateBound "
                "get_label_text.</p>");
        PutPage("CFrame/index.htm", "CFrame", "<h1>CFrame</h1><p>A frame window.</p>");
        PutPage("CFrame/GetLabel.htm", "CFrame::GetLabel",
                "<h1>CFrame::GetLabel</h1><p>Returns the frame's title.</p>");
        PutPage("orphan.htm", "孤立页面", "<p>No contents entry names this page.</p>");
        Put("指南/pic.png", std::string("\x89PNG\r\n\x1a\n\0\xff\x80", 11));
        Put("指南/style.css", ".hand { color: #363; }\n");
        Put("Book.chm", "ITSF not really");
        Put(".quillmate-pages", "record\n");
        WriteFileBytes(m_dir.Native("outside.txt"), "secret");
        EXPECT_EQ(symlink(m_dir.Native("outside.txt").c_str(), Book("linked.htm").c_str()), 0);
        fs::create_directories(m_dir.Native("elsewhere"));
        WriteFileBytes(m_dir.Native("elsewhere/page.htm"), "<p>not the book's</p>");
        EXPECT_EQ(symlink(m_dir.Native("elsewhere").c_str(), Book("linked").c_str()), 0);
    }

    static std::string Gb(std::string_view utf8)
    {
        std::string gb;
        EXPECT_TRUE(Utf8ToGb2312(utf8, gb)) << utf8;
        return gb;
    }

    // A GB2312 page declared as such, as the program generates them.
    void PutPage(const std::string& path, std::string_view title, std::string_view body)
    {
        Put(path, "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                  "charset=gb2312\">\r\n<title>" +
                      std::string(title) + "</title>\r\n</head>\r\n<body>\r\n" + std::string(body) +
                      "\r\n</body>\r\n</html>\r\n");
    }
    // UTF-8 text stored as GB2312.
    void Put(const std::string& path, std::string_view utf8)
    {
        std::string gb;
        if (!Utf8ToGb2312(utf8, gb))
            gb = utf8;
        ASSERT_TRUE(WriteFileBytes(Book(path), gb)) << path;
    }

    std::string Book(std::string_view path = {}) const
    {
        return m_dir.Native("DocFiles") + (path.empty() ? "" : "/" + std::string(path));
    }
    std::string Site(std::string_view path = {}) const
    {
        return m_dir.Native("Site") + (path.empty() ? "" : "/" + std::string(path));
    }
    const CTempDir& Dir() const { return m_dir; }

private:
    CTempDir m_dir;
};
