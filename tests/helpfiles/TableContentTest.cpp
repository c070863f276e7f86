/*
 * Runs sitemap call sequences through free functions that take no writer or file. They share one
 * current file, which SitemapSetFile replaces and SitemapGetFile returns, so a CSitemapCapture
 * must exist before the calls whose output it is to collect. The last test takes the current file
 * away and expects the calls to write nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SitemapCapture.h"
#include "helpfiles/TableContent.h"
#include "platform/TextFile.h"

namespace {

TEST(TableContent, ContentsItemInsideAList)
{
    CSitemapCapture out;
    SitemapListBegin(0);
    SitemapListItem(1);
    // The item's line is still open at this point, so level 0 keeps the object tag directly behind
    // "<LI> ".
    SitemapObjectBegin("text/sitemap", 0);
    SitemapParam("Name", "Overview", 2);
    SitemapParam("Local", "overview.htm", 2);
    SitemapObjectEnd(2);
    SitemapListEnd(0);
    EXPECT_EQ(out.Written(), "<UL>\r\n"
                             "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                             "\t\t<param name=\"Name\" value=\"Overview\">\r\n"
                             "\t\t<param name=\"Local\" value=\"overview.htm\">\r\n"
                             "\t\t</OBJECT>\r\n"
                             "</UL>\r\n");
}

TEST(TableContent, FreeStandingObject)
{
    CSitemapCapture out;
    SitemapObjectBegin("text/site properties", 0);
    SitemapParam("ImageType", "Folder", 1);
    SitemapObjectEnd(0);
    EXPECT_EQ(out.Written(), "<OBJECT type=\"text/site properties\">\r\n"
                             "\t<param name=\"ImageType\" value=\"Folder\">\r\n"
                             "</OBJECT>\r\n");
}

TEST(TableContent, IndentationLevels)
{
    const std::pair<int, std::string> cases[] = {
        {0, ""},
        {-1, ""},
        {1, "\t"},
        {3, "\t\t\t"},
    };
    for (const auto& [level, tabs] : cases) {
        CSitemapCapture out;
        SitemapIndent(level);
        SitemapListBegin(level);
        SitemapListEnd(level);
        SitemapObjectBegin("t", level);
        SitemapParam("n", "v", level);
        SitemapObjectEnd(level);
        SitemapListItem(level);
        // The doubled tabs at the start are those of SitemapIndent, which ends no line, followed
        // by those of SitemapListBegin.
        EXPECT_EQ(out.Written(), tabs + tabs + "<UL>\r\n" + tabs + "</UL>\r\n" + tabs +
                                     "<OBJECT type=\"t\">\r\n" + tabs +
                                     "<param name=\"n\" value=\"v\">\r\n" + tabs + "</OBJECT>\r\n" +
                                     tabs + "<LI> ")
            << level;
    }
}

TEST(TableContent, ValuesAreWrittenByteForByte)
{
    CSitemapCapture out;
    // 中文, a quote, an ampersand and a percent sign: nothing is escaped.
    SitemapParam("Name", "\xD6\xD0\xCE\xC4 \"q\" & 100%s", 0);
    EXPECT_EQ(out.Written(), "<param name=\"Name\" value=\"\xD6\xD0\xCE\xC4 \"q\" & 100%s\">\r\n");
}

TEST(TableContent, NothingIsWrittenWithoutAFile)
{
    CSitemapCapture out;
    // Creating the capture made its file current; null now replaces it, and the calls below must
    // cope with that instead of writing through a null file.
    SitemapSetFile(nullptr);
    EXPECT_EQ(SitemapGetFile(), nullptr);
    SitemapListBegin(2);
    SitemapListItem(1);
    SitemapObjectBegin("text/sitemap", 0);
    SitemapParam("Name", "x", 1);
    SitemapObjectEnd(1);
    SitemapListEnd(2);
    SitemapIndent(4);
    // The capture's file becomes current again before its text is read; the empty result shows
    // that nothing written in between was kept back for it.
    SitemapSetFile(&out.File());
    EXPECT_EQ(out.Written(), "");
}

} // namespace
