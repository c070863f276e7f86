/*
 * Checks that the command line prints file names with "/" although the project stores them with a
 * backslash. The fixture makes a project with one header below the source root and one outside it;
 * a test runs commands through RunCli, looks for the expected native names in their output and
 * requires that no backslash appears there. One test also reads the project's bytes to pin the
 * stored form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TempDir.h"

namespace {

// 文件被用户修改。 (UTF-8, as the terminal shows it)
const std::string USER_MODIFIED = "文件被用户修改。";

// A project "Demo" whose chapter "Guide" lists a header in a folder below
// the source root and one outside it, with its page in a folder of its own.
class NativePathsCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_temp.Native("src/sub"));
        WriteFileBytes(m_temp.Native("src/sub/foo.h"),
                       "class CFoo\n{\npublic:\n    void Bar();\n};\n");
        WriteFileBytes(m_temp.Native("outside.h"), "int Twice(int v);\n");
        ASSERT_EQ(RunCli({"new", m_temp.GetNativePath(), "Demo", "--source-root",
                          m_temp.Native("src"), "--engine", "compatible"})
                      .m_nCode,
                  0);
        CCliResult added =
            RunCli({"chapter", "add", m_project, "Guide", "--file", m_temp.Native("src/sub/foo.h"),
                    "--file", m_temp.Native("outside.h"), "--doc", "pages/guide.htm"});
        ASSERT_EQ(added.m_nCode, 0) << added.m_strErr;
    }

    static bool HasBackslash(const std::string& text)
    {
        return text.find('\\') != std::string::npos;
    }

    CTempDir m_temp;
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
};

} // namespace

TEST_F(NativePathsCliTest, BuildNamesFilesAndRefusedPagesNatively)
{
    CCliResult first = RunCli({"build", m_project});
    ASSERT_EQ(first.m_nCode, 0) << first.m_strErr;
    const std::vector<std::string> lines = first.OutLines();
    // A name has to be a whole output line of its own, since find compares entire lines.
    for (const std::string& file : {m_temp.Native("src/sub/foo.h"), m_temp.Native("outside.h")})
        EXPECT_NE(std::find(lines.begin(), lines.end(), file), lines.end()) << file;
    EXPECT_FALSE(HasBackslash(first.m_strOut)) << first.m_strOut;

    // The author's own page, which the next build would change, is kept
    // with a line naming it.
    const std::string page = m_temp.Native("Demo/DocFiles/Guide/CFoo/Bar.htm");
    ASSERT_TRUE(WriteFileBytes(page, "my notes"));
    // The source must change as well: with Bar(int n) the page to be written differs from the one
    // before, so the build meets the hand-edited Bar.htm with a reason to rewrite it.
    WriteFileBytes(m_temp.Native("src/sub/foo.h"),
                   "class CFoo\n{\npublic:\n    void Bar(int n);\n};\n");
    CCliResult second = RunCli({"build", m_project});
    ASSERT_EQ(second.m_nCode, 0) << second.m_strErr;
    const std::vector<std::string> again = second.OutLines();
    // The line is the page's path, a comma and the message. The exit code above stays 0, because a
    // kept page is no failure.
    EXPECT_NE(std::find(again.begin(), again.end(), page + ", " + USER_MODIFIED), again.end())
        << second.m_strOut;
    EXPECT_EQ(ReadFileBytes(page), "my notes");
}

TEST_F(NativePathsCliTest, ListingsShowNativePathsAndTheProjectKeepsItsOwnForm)
{
    ASSERT_EQ(RunCli({"generate", m_project}).m_nCode, 0);
    const struct
    {
        std::vector<std::string> args;
        // The quotes in the JSON cases pin whole values. foo.h lies below the source root and
        // shows both as sub/foo.h and as a full path; outside.h is expected by its full path.
        std::vector<std::string> shown;
    } cases[] = {
        {{"status", m_project}, {"pages/guide.htm", "Guide/CFoo/Bar.htm"}},
        {{"status", m_project, "--json"}, {"\"pages/guide.htm\"", "\"Guide/CFoo/Bar.htm\""}},
        {{"tree", m_project}, {" pages/guide.htm\n", " Guide/CFoo/index.htm\n"}},
        {{"tree", m_project, "--json"},
         {"\"sub/foo.h\"", "\"" + m_temp.Native("outside.h") + "\"",
          "\"" + m_temp.Native("src/sub/foo.h") + "\"", "\"Guide/CFoo/Bar.htm\""}},
        {{"settings", m_project},
         {"folder: " + m_temp.Native("Demo/") + "\n",
          "sourceRoot: " + m_temp.Native("src/") + "\n"}},
    };
    for (const auto& c : cases) {
        // Adds the option if there is one: the arguments "tree", the project and "--json" are
        // traced as "tree --json".
        SCOPED_TRACE(c.args[0] + (c.args.size() > 2 ? " " + c.args[2] : ""));
        CCliResult result = RunCli(c.args);
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
        for (const std::string& text : c.shown)
            EXPECT_NE(result.m_strOut.find(text), std::string::npos) << text << "\n"
                                                                     << result.m_strOut;
        EXPECT_FALSE(HasBackslash(result.m_strOut)) << result.m_strOut;
    }

    const std::string bytes = ReadFileBytes(m_project);
    // Both halves are needed: the backslash form must be there and the slash form must not, so a
    // path stored in both ways fails too.
    EXPECT_NE(bytes.find("sub\\foo.h"), std::string::npos);
    EXPECT_NE(bytes.find("pages\\guide.htm"), std::string::npos);
    EXPECT_EQ(bytes.find("sub/foo.h"), std::string::npos);
    EXPECT_EQ(bytes.find("pages/guide.htm"), std::string::npos);
}

TEST_F(NativePathsCliTest, AProjectThatCannotBeOpenedIsNamedNatively)
{
    // The folder Nowhere is not created, so the open fails and the message must repeat the path
    // exactly as it was given.
    const std::string missing = m_temp.Native("Nowhere/Demo.qmp");
    CCliResult result = RunCli({"tree", missing});
    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_NE(result.m_strErr.find(missing), std::string::npos) << result.m_strErr;
    EXPECT_FALSE(HasBackslash(result.m_strErr)) << result.m_strErr;
}
