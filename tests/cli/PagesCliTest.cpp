#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TempDir.h"
#include "helpfiles/HelpFilesTexts.h"

namespace {

using Json = nlohmann::ordered_json;

// A project "Demo" whose chapter Guide (own page guide.htm) imports foo.h.
class PagesCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_temp.Native("src"));
        // The header goes to disk first, because the chapter command below is given its path.
        WriteFileBytes(m_temp.Native("src/foo.h"),
                       "class CFoo\n{\npublic:\n    void Bar(int n);\n};\n");
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-made project.
        ASSERT_EQ(RunCli({"new", m_temp.GetNativePath(), "Demo", "--source-root",
                          m_temp.Native("src"), "--engine", "compatible"})
                      .m_nCode,
                  0);
        CCliResult result = RunCli({"chapter", "add", m_project, "Guide", "--file",
                                    m_temp.Native("src/foo.h"), "--doc", "guide.htm"});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    }

    // Takes a path below DocFiles with "/" between its parts. An empty string gives the DocFiles
    // folder itself.
    std::string Doc(const std::string& relative) const
    {
        return m_temp.Native("Demo/DocFiles/" + relative);
    }

    CTempDir m_temp;
    // Built from m_temp, so it must stay declared after it.
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
};

} // namespace

TEST_F(PagesCliTest, StatusListsEveryPageWithItsNodeAndState)
{
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    // The order makes the page both edited and outdated: build writes it, the notes replace its
    // text, and the import then changes the signature of Bar.
    WriteFileBytes(Doc("Guide/CFoo/Bar.htm"), "my notes");
    WriteFileBytes(m_temp.Native("src/foo.h"),
                   "class CFoo\n{\npublic:\n    void Bar(int n, int m);\n};\n");
    ASSERT_EQ(RunCli({"import", m_project, "Guide"}).m_nCode, 0);

    CCliResult json = RunCli({"status", m_project, "--json"});
    ASSERT_EQ(json.m_nCode, 0) << json.m_strErr;
    // The ordered_json type compares objects with their key order, so path, node, state and
    // changes must be printed in this order.
    EXPECT_EQ(Json::parse(json.m_strOut), Json::parse(R"({"pages": [
        {"path": "guide.htm", "node": "Guide", "state": "manual", "changes": []},
        {"path": "Guide/CFoo/index.htm", "node": "Guide/CFoo", "state": "current", "changes": []},
        {"path": "Guide/CFoo/Bar.htm", "node": "Guide/CFoo/Bar", "state": "stale",
         "changes": []}]})"));

    CCliResult text = RunCli({"status", m_project});
    ASSERT_EQ(text.m_nCode, 0);
    // The state is padded to eight columns, and the old and new declarations follow the stale page
    // alone.
    EXPECT_EQ(text.OutLines(), (std::vector<std::string>{
                                   "manual  guide.htm  Guide",
                                   "current Guide/CFoo/index.htm  Guide/CFoo",
                                   "stale   Guide/CFoo/Bar.htm  Guide/CFoo/Bar",
                                   "    - void Bar(int n)",
                                   "    + void Bar(int n)",
                                   "    + void Bar(int n, int m)",
                               }));
}

TEST_F(PagesCliTest, PagesThatCannotBeWrittenFailTheRun)
{
    // A regular file where the chapter folder must go.
    std::filesystem::create_directories(Doc(""));
    // Both generated pages lie under Guide/CFoo, so this one file blocks exactly the two that the
    // message below counts.
    WriteFileBytes(Doc("Guide"), "in the way");
    CCliResult result = RunCli({"generate", m_project});
    EXPECT_EQ(result.m_nCode, 1);
    // The completion line keeps its empty line after it.
    EXPECT_EQ(result.OutLines().end()[-2],
              "Generation failed: 2 file(s) could not be written, 0 page(s) kept by the tracking "
              "rule.");
    EXPECT_EQ(ReadFileBytes(Doc("Guide")), "in the way");
}

TEST_F(PagesCliTest, PagesKeptForTheAuthorAreCountedButNoFailure)
{
    ASSERT_EQ(RunCli({"generate", m_project}).m_nCode, 0);
    std::filesystem::remove(m_temp.Native("Demo/DocFiles/.quillmate-pages"));
    // With the page record removed, one of the two generated pages now holds other text. The
    // expected count is 1, so the untouched index.htm is not reported as kept.
    WriteFileBytes(Doc("Guide/CFoo/Bar.htm"), "my notes");
    CCliResult result = RunCli({"generate", m_project});
    EXPECT_EQ(result.m_nCode, 0) << result.m_strErr;
    EXPECT_EQ(result.OutLines().end()[-2],
              "Generation complete! 1 page(s) kept by the tracking rule.");
}

TEST_F(PagesCliTest, AHelpFileThatCannotBeWrittenFailsHelpfilesAndBuild)
{
    // A folder where Index.hhk must go.
    std::filesystem::create_directories(Doc("Index.hhk"));
    for (const char* command : {"helpfiles", "build"}) {
        CCliResult result = RunCli({command, m_project});
        EXPECT_EQ(result.m_nCode, 1) << command;
        const std::vector<std::string> lines = result.OutLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Completed."), 0) << command;
        EXPECT_NE(result.m_strErr.find("Error: " + Doc("Index.hhk") + ", "), std::string::npos)
            << command;
        EXPECT_TRUE(std::filesystem::is_directory(Doc("Index.hhk")));
        // The contents file is still written, so one failed help file does not hold back the
        // other.
        EXPECT_TRUE(std::filesystem::is_regular_file(Doc("Table of Contents.hhc")));
    }
}

TEST_F(PagesCliTest, ALinkAtAPagePathIsLeftAloneAndFailsTheBuild)
{
    std::filesystem::create_directories(Doc("Guide/CFoo"));
    WriteFileBytes(m_temp.Native("outside.txt"), "not a page");
    // The link's target exists, so a write through the link would show up as changed bytes in
    // outside.txt.
    std::filesystem::create_symlink(m_temp.Native("outside.txt"), Doc("Guide/CFoo/Bar.htm"));
    CCliResult result = RunCli({"build", m_project});
    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_EQ(ReadFileBytes(m_temp.Native("outside.txt")), "not a page");
    EXPECT_TRUE(std::filesystem::is_symlink(Doc("Guide/CFoo/Bar.htm")));
}

// The page language changes the starter page's words, never a compatible
// page: those keep the bytes they always had.
TEST_F(PagesCliTest, PageLanguagePicksTheStarterPageWordsOnly)
{
    const std::string english = "This is the book's home page";
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    const std::string classPage = ReadFileBytes(Doc("Guide/CFoo/index.htm"));
    const std::string functionPage = ReadFileBytes(Doc("Guide/CFoo/Bar.htm"));
    std::string starter = ReadFileBytes(Doc("index.htm"));
    EXPECT_NE(starter.find(english), std::string::npos) << starter;
    EXPECT_EQ(starter.find(TXT_STARTER_PAGE_HINT), std::string::npos) << starter;

    CCliResult set = RunCli({"settings", m_project, "--page-language", "zh"});
    ASSERT_EQ(set.m_nCode, 0) << set.m_strErr;
    std::filesystem::remove(Doc("index.htm"));
    std::filesystem::remove(Doc("Guide/CFoo/Bar.htm"));
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    EXPECT_EQ(ReadFileBytes(Doc("Guide/CFoo/index.htm")), classPage);
    EXPECT_EQ(ReadFileBytes(Doc("Guide/CFoo/Bar.htm")), functionPage);
    starter = ReadFileBytes(Doc("index.htm"));
    EXPECT_NE(starter.find(TXT_STARTER_PAGE_HINT), std::string::npos) << starter;
    EXPECT_EQ(starter.find(english), std::string::npos) << starter;

    // A new project writes its starter page after its settings.
    ASSERT_EQ(RunCli({"new", m_temp.GetNativePath(), "Zh", "--page-language", "zh"}).m_nCode, 0);
    starter = ReadFileBytes(m_temp.Native("Zh/DocFiles/index.htm"));
    EXPECT_NE(starter.find(TXT_STARTER_PAGE_HINT), std::string::npos) << starter;
}
