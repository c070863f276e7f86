#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "ProjectFixture.h"
#include "model/ContTreeNodeClass.h"

namespace {

// Turns the readable form (one "\n" per line) into the bytes of a text-mode file.
std::string Crlf(const std::string& text)
{
    std::string bytes;
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

const std::string HHC_HEAD = "<HTML>\n"
                             "<HEAD>\n"
                             "<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop "
                             "4.1\">\n"
                             "</HEAD><BODY>\n";

class HelpFilesTest : public CProjectTest
{
protected:
    std::string DocFile(const std::string& name) const
    {
        return ReadFileBytes(m_temp.Native("Demo/DocFiles/" + name));
    }
};

TEST_F(HelpFilesTest, HelpProjectFileIsFixedTextAroundTheName)
{
    auto doc = NewProject("Demo");
    // The help-project settings do not reach the file.
    doc->m_strTitle = "Something else";
    doc->m_lcid = 0x0409;
    ASSERT_TRUE(doc->OnGenerateHelpFiles());
    EXPECT_EQ(DocFile("Demo.hhp"),
              Crlf("[OPTIONS]\n"
                   "Compatibility=1.1 or later\n"
                   "Compiled file=Demo.chm\n"
                   "Contents file=Table of Contents.hhc\n"
                   "Default Window=MainWindow\n"
                   "Display compile progress=No\n"
                   "Default topic=index.htm\n"
                   "Full-text search=Yes\n"
                   "Index file=Index.hhk\n"
                   "Language=0x804 \xD6\xD0\xCE\xC4(\xD6\xD0\xB9\xFA)\n"
                   "Title=Demo\n"
                   "\n"
                   "[WINDOWS]\n"
                   "MainWindow=\"Demo\",\"Table of Contents.hhc\",\"Index.hhk\",,,,,,,0x23520,,"
                   "0x387e,,,,,,,,0\n"
                   "\n"
                   "\n"
                   "[INFOTYPES]\n"));
}

TEST_F(HelpFilesTest, ContentsAndIndexOfOneChapterWithOneClass)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide", "guide.htm");
    guide->FindOrAddClass("foo.h", "CFoo");
    ASSERT_TRUE(doc->OnGenerateHelpFiles());

    EXPECT_EQ(DocFile("Table of Contents.hhc"),
              Crlf(HHC_HEAD + "<OBJECT type=\"text/site properties\">\n"
                              "\t<param name=\"Window Styles\" value=\"0x800025\">\n"
                              "</OBJECT>\n"
                              "<UL>\n"
                              "\t<LI> <OBJECT type=\"text/sitemap\">\n"
                              "\t\t<param name=\"Name\" value=\"Guide\">\n"
                              "\t\t<param name=\"Local\" value=\"guide.htm\">\n"
                              "\t\t</OBJECT>\n"
                              "\t<UL>\n"
                              "\t\t<LI> <OBJECT type=\"text/sitemap\">\n"
                              "\t\t\t<param name=\"Name\" value=\"CFoo\">\n"
                              "\t\t\t<param name=\"Local\" value=\"Guide\\CFoo\\index.htm\">\n"
                              "\t\t\t</OBJECT>\n"
                              "\t</UL>\n"
                              "</UL>\n"
                              "</BODY></HTML>\n"));
    EXPECT_EQ(DocFile("Index.hhk"), Crlf(HHC_HEAD + "<UL>\n"
                                                    "\t<LI> <OBJECT type=\"text/sitemap\">\n"
                                                    "\t<param name=\"Name\" value=\"Guide\">\n"
                                                    "\t<param name=\"Name\" value=\"Guide\">\n"
                                                    "\t<param name=\"Local\" value=\"guide.htm\">\n"
                                                    "\t</OBJECT>\n"
                                                    "</UL>\n"));
}

TEST_F(HelpFilesTest, EmptyTreeGivesEmptyListsAndRunningAgainGivesTheSameBytes)
{
    auto doc = NewProject("Demo");
    ASSERT_TRUE(doc->OnGenerateHelpFiles());
    const std::string hhc = DocFile("Table of Contents.hhc");
    const std::string hhk = DocFile("Index.hhk");
    EXPECT_EQ(hhc, Crlf(HHC_HEAD + "<OBJECT type=\"text/site properties\">\n"
                                   "\t<param name=\"Window Styles\" value=\"0x800025\">\n"
                                   "</OBJECT>\n"
                                   "<UL>\n"
                                   "</UL>\n"
                                   "</BODY></HTML>\n"));
    EXPECT_EQ(hhk, Crlf(HHC_HEAD + "<UL>\n</UL>\n"));

    const std::string hhp = DocFile("Demo.hhp");
    ASSERT_TRUE(doc->OnGenerateHelpFiles());
    EXPECT_EQ(DocFile("Demo.hhp"), hhp);
    EXPECT_EQ(DocFile("Table of Contents.hhc"), hhc);
    EXPECT_EQ(DocFile("Index.hhk"), hhk);
}

TEST_F(HelpFilesTest, CommandWritesItsLogLines)
{
    auto doc = NewProject("Demo");
    m_log.Reset();
    ASSERT_TRUE(doc->OnGenerateHelpFiles());
    EXPECT_EQ(m_log.m_nShowLogCount, 1);
    EXPECT_EQ(m_log.m_vecLogRaw, (std::vector<std::string>{"Generating Hhp, Hhc, Hhk file...\r\n",
                                                           "\nCompleted.\n\r\n"}));
}

TEST_F(HelpFilesTest, UnwritableDocumentationFolderIsReportedOnceWithItsReason)
{
    auto doc = NewProject("Demo");
    // A file where the folder should be: neither the folder nor any file in
    // it can be created.
    ASSERT_TRUE(WriteFileBytes(m_temp.Native("Demo/DocFiles"), "not a folder"));
    m_log.Reset();
    EXPECT_FALSE(doc->OnGenerateHelpFiles());

    // 无法创建文件夹：
    const std::string cannotMakeFolder =
        "\xCE\xDE\xB7\xA8\xB4\xB4\xBD\xA8\xCE\xC4\xBC\xFE\xBC\xD0\xA3\xBA";
    EXPECT_EQ(m_log.m_vecLogLines,
              (std::vector<std::string>{"Generating Hhp, Hhc, Hhk file...",
                                        "Error: " + m_temp.Native("Demo/DocFiles/") + ", " +
                                            cannotMakeFolder + std::strerror(ENOTDIR)}));
    EXPECT_EQ(ReadFileBytes(m_temp.Native("Demo/DocFiles")), "not a folder");
}

} // namespace
