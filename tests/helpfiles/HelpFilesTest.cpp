#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "GoldenFile.h"
#include "ProjectFixture.h"
#include "helpfiles/HelpFiles.h"
#include "helpfiles/IndexEntries.h"
#include "model/ContTreeNodeClass.h"

namespace {

class HelpFilesTest : public CProjectTest
{
protected:
    // Reads raw bytes, so line ends count in the comparisons. The path has the project name built
    // in, so a test must create its project as "Demo".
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
    ASSERT_TRUE(CHelpFiles::Generate(*doc));
    EXPECT_EQ(DocFile("Demo.hhp"), ReadGolden("helpfiles/Demo.hhp"));
}

TEST_F(HelpFilesTest, ContentsAndIndexOfOneChapterWithOneClass)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide", "guide.htm");
    // The header comes first here and the class name second.
    guide->FindOrAddClass("foo.h", "CFoo");
    ASSERT_TRUE(CHelpFiles::Generate(*doc));

    EXPECT_EQ(DocFile("Table of Contents.hhc"),
              ReadGolden("helpfiles/one-class/Table of Contents.hhc"));
    EXPECT_EQ(DocFile("Index.hhk"), ReadGolden("helpfiles/one-class/Index.hhk"));
}

TEST_F(HelpFilesTest, IndexSortsKeywordsWithoutLetterCaseThenWithIt)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide", "guide.htm");
    for (const char* name :
         {"banana", "apple", "Cherry", "APPLE", "Apple", "applesauce", "apple_pie"})
        guide->FindOrAddClass("fruit.h", name);
    std::vector<std::string> keywords;
    for (const CIndexEntries::SEntry& entry : CIndexEntries::Collect(*doc->GetRoot()))
        keywords.push_back(entry.strKeyword);
    // Letters are compared as small letters: '_' comes before them, as it
    // would not among capitals.
    EXPECT_EQ(keywords, (std::vector<std::string>{"APPLE", "Apple", "apple", "apple_pie",
                                                  "applesauce", "banana", "Cherry", "Guide"}));
}

TEST_F(HelpFilesTest, EmptyTreeGivesEmptyListsAndRunningAgainGivesTheSameBytes)
{
    auto doc = NewProject("Demo");
    ASSERT_TRUE(CHelpFiles::Generate(*doc));
    // Kept from the first run to compare with the second, which must replace the files and not
    // append to them.
    const std::string hhc = DocFile("Table of Contents.hhc");
    const std::string hhk = DocFile("Index.hhk");
    EXPECT_EQ(hhc, ReadGolden("helpfiles/empty/Table of Contents.hhc"));
    EXPECT_EQ(hhk, ReadGolden("helpfiles/empty/Index.hhk"));

    const std::string hhp = DocFile("Demo.hhp");
    ASSERT_TRUE(CHelpFiles::Generate(*doc));
    EXPECT_EQ(DocFile("Demo.hhp"), hhp);
    EXPECT_EQ(DocFile("Table of Contents.hhc"), hhc);
    EXPECT_EQ(DocFile("Index.hhk"), hhk);
}

TEST_F(HelpFilesTest, CommandWritesItsLogLines)
{
    auto doc = NewProject("Demo");
    // Drops whatever creating the project may have logged, so the counts below belong to Generate
    // alone.
    m_log.Reset();
    ASSERT_TRUE(CHelpFiles::Generate(*doc));
    EXPECT_EQ(m_log.m_nShowLogCount, 1);
    // The raw log keeps line ends, including the extra line feeds around "Completed.";
    // m_vecLogLines, used in the next test, holds lines without them.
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
    EXPECT_FALSE(CHelpFiles::Generate(*doc));

    // 无法创建文件夹：
    const std::string cannotMakeFolder =
        "\xCE\xDE\xB7\xA8\xB4\xB4\xBD\xA8\xCE\xC4\xBC\xFE\xBC\xD0\xA3\xBA";
    // Exactly two lines: there is no "Completed." and no further error for the three files that
    // could not be written. The reason comes from strerror, so the test does not depend on the
    // system's wording.
    EXPECT_EQ(m_log.m_vecLogLines,
              (std::vector<std::string>{"Generating Hhp, Hhc, Hhk file...",
                                        "Error: " + m_temp.Native("Demo/DocFiles/") + ", " +
                                            cannotMakeFolder + std::strerror(ENOTDIR)}));
    // The file that stood in the way must be left as it was.
    EXPECT_EQ(ReadFileBytes(m_temp.Native("Demo/DocFiles")), "not a folder");
}

} // namespace
