/*
 * Sends short call sequences to the writer held by a CSitemapCapture and compares the whole
 * output, byte for byte, with an expected string. The caller gives the tab count with each call,
 * so the nesting in the expected text comes from the arguments alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SitemapCapture.h"
#include "platform/TextFile.h"

namespace {

TEST(SitemapWriter, ContentsItemInsideAList)
{
    CSitemapCapture out;
    out.Writer().ListBegin(0);
    out.Writer().ListItem(1);
    // ListItem leaves its line open after "<LI> ", so the object that follows passes level 0; a 1
    // here would put a tab between the two tags.
    out.Writer().ObjectBegin("text/sitemap", 0);
    out.Writer().Param("Name", "Overview", 2);
    out.Writer().Param("Local", "overview.htm", 2);
    out.Writer().ObjectEnd(2);
    out.Writer().ListEnd(0);
    EXPECT_EQ(out.Written(), "<UL>\r\n"
                             "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                             "\t\t<param name=\"Name\" value=\"Overview\">\r\n"
                             "\t\t<param name=\"Local\" value=\"overview.htm\">\r\n"
                             "\t\t</OBJECT>\r\n"
                             "</UL>\r\n");
}

TEST(SitemapWriter, FreeStandingObject)
{
    CSitemapCapture out;
    out.Writer().ObjectBegin("text/site properties", 0);
    out.Writer().Param("ImageType", "Folder", 1);
    out.Writer().ObjectEnd(0);
    EXPECT_EQ(out.Written(), "<OBJECT type=\"text/site properties\">\r\n"
                             "\t<param name=\"ImageType\" value=\"Folder\">\r\n"
                             "</OBJECT>\r\n");
}

TEST(SitemapWriter, IndentationLevels)
{
    // A negative level writes no tabs, the same as level 0.
    const std::pair<int, std::string> cases[] = {
        {0, ""},
        {-1, ""},
        {1, "\t"},
        {3, "\t\t\t"},
    };
    for (const auto& [level, tabs] : cases) {
        CSitemapCapture out;
        out.Writer().Indent(level);
        out.Writer().ListBegin(level);
        out.Writer().ListEnd(level);
        out.Writer().ObjectBegin("t", level);
        out.Writer().Param("n", "v", level);
        out.Writer().ObjectEnd(level);
        out.Writer().ListItem(level);
        // Indent writes tabs without a line end, so they run into those of ListBegin: level 3
        // gives six tabs before the first tag.
        EXPECT_EQ(out.Written(), tabs + tabs + "<UL>\r\n" + tabs + "</UL>\r\n" + tabs +
                                     "<OBJECT type=\"t\">\r\n" + tabs +
                                     "<param name=\"n\" value=\"v\">\r\n" + tabs + "</OBJECT>\r\n" +
                                     tabs + "<LI> ")
            << level;
    }
}

TEST(SitemapWriter, ValuesAreWrittenByteForByte)
{
    // The "%s" inside the value would be consumed if the value were ever used as a format string.
    CSitemapCapture out;
    // 中文, a quote, an ampersand and a percent sign: nothing is escaped.
    out.Writer().Param("Name", "\xD6\xD0\xCE\xC4 \"q\" & 100%s", 0);
    EXPECT_EQ(out.Written(), "<param name=\"Name\" value=\"\xD6\xD0\xCE\xC4 \"q\" & 100%s\">\r\n");
}

} // namespace
