/*
 * Checks how the command line reports failures: exit code 1, the offending path or a fixed message
 * on standard error, and the project left as it was. SetUp builds a project with both headers
 * imported and pins its tree to kImported. A test then spoils one thing, such as a source, the
 * source root or an output path, runs a command through RunCli and, except in the help file case,
 * compares the tree or the file bytes with the state before.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TempDir.h"
#include "project/AppState.h"

namespace {

// A project whose chapter "Guide" lists two headers of its source root, both
// imported once.
class FailureReportTest : public ::testing::Test
{
protected:
    // The headers must be on disk before "chapter add", which imports them at once. A failed
    // ASSERT here makes GoogleTest skip the test body, so every test starts from a tree equal to
    // kImported.
    void SetUp() override
    {
        std::filesystem::create_directories(m_temp.Native("src"));
        WriteFileBytes(m_temp.Native("src/foo.h"), "class CFoo\n{\npublic:\n    void Bar();\n};\n");
        WriteFileBytes(m_temp.Native("src/util.h"), "int Clamp(int v);\n");
        ASSERT_EQ(RunCli({"new", m_temp.GetNativePath(), "Demo", "--source-root",
                          m_temp.Native("src"), "--engine", "compatible"})
                      .m_nCode,
                  0);
        CCliResult result =
            RunCli({"chapter", "add", m_project, "Guide", "--file", m_temp.Native("src/foo.h"),
                    "--file", m_temp.Native("src/util.h")});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
        ASSERT_EQ(Tree(), kImported);
    }

    // The tree's names and kinds, without the page paths.
    std::string Tree()
    {
        CCliResult result = RunCli({"tree", m_project});
        EXPECT_EQ(result.m_nCode, 0) << result.m_strErr;
        std::string tree;
        // Cuts each line after its first ']', so the page path behind the kind goes. A line
        // without one gives npos + 1, which wraps to 0, and contributes just a newline.
        for (const std::string& line : result.OutLines())
            tree += line.substr(0, line.find(']') + 1) + "\n";
        return tree;
    }

    static bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // Each level is indented by two spaces. Clamp is a free function and hangs below Global, so
    // losing util.h would show as the last two lines missing.
    static constexpr const char* kImported = "Guide  [chapter]\n"
                                             "  CFoo  [class]\n"
                                             "    Bar  [function]\n"
                                             "  Global  [class]\n"
                                             "    Clamp  [function]\n";

    // Declared before m_project, whose initializer calls it; members are initialized in
    // declaration order.
    CTempDir m_temp;
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
};

TEST_F(FailureReportTest, MissingSourceKeepsTheChapterAndFails)
{
    std::filesystem::remove(m_temp.Native("src/util.h"));
    // Both commands run on the same project, so the second also proves that the first failure
    // dropped nothing.
    for (const char* command : {"import", "build"}) {
        SCOPED_TRACE(command);
        CCliResult result = RunCli({command, m_project});
        EXPECT_EQ(result.m_nCode, 1);
        EXPECT_TRUE(Contains(result.m_strErr, m_temp.Native("src/util.h"))) << result.m_strErr;
        EXPECT_TRUE(Contains(result.m_strErr, "文件不存在")) << result.m_strErr;
        EXPECT_FALSE(Contains(result.m_strOut, "util.h")) << result.m_strOut;
        EXPECT_EQ(Tree(), kImported);
    }
}

TEST_F(FailureReportTest, ChangedSourceRootKeepsTheChapterAndFails)
{
    // The chapter finds its headers relative to the source root: src/foo.h is now sought as
    // elsewhere/foo.h. The new folder is empty, and both names must be reported, so the import
    // can't stop at the first failure.
    std::filesystem::create_directories(m_temp.Native("elsewhere"));
    ASSERT_EQ(RunCli({"settings", m_project, "--source-root", m_temp.Native("elsewhere")}).m_nCode,
              0);
    CCliResult result = RunCli({"import", m_project});
    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_TRUE(Contains(result.m_strErr, m_temp.Native("elsewhere/foo.h"))) << result.m_strErr;
    EXPECT_TRUE(Contains(result.m_strErr, m_temp.Native("elsewhere/util.h"))) << result.m_strErr;
    EXPECT_EQ(Tree(), kImported);
}

// A FIFO would block the import for ever if it were opened for reading.
TEST_F(FailureReportTest, FifoListedAsSourceIsNotOpened)
{
    ASSERT_EQ(::mkfifo(m_temp.Native("src/pipe.h").c_str(), 0644), 0);
    // The new list leaves out util.h, yet Global and Clamp must survive the failed import.
    CCliResult result = RunCli({"chapter", "set", m_project, "Guide", "--file",
                                m_temp.Native("src/foo.h"), "--file", m_temp.Native("src/pipe.h")});
    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_TRUE(Contains(result.m_strErr, m_temp.Native("src/pipe.h"))) << result.m_strErr;
    EXPECT_TRUE(Contains(result.m_strErr, "不是普通文件")) << result.m_strErr;
    // The list change itself is saved; no class went.
    EXPECT_EQ(Tree(), kImported);
}

// A damaged local options file is reported, not silently replaced by one with
// an empty source root, and the relative source paths are not looked up in
// the working folder.
TEST_F(FailureReportTest, DamagedLocalOptionsAreReportedAndKept)
{
    const std::string lopt = m_temp.Native("Demo/Demo.lopt");
    const std::string damaged = ReadFileBytes(lopt).substr(0, 10);
    ASSERT_TRUE(WriteFileBytes(lopt, damaged));
    // A fresh process knows no last source root.
    SetLastSourceRoot("");
    // The sources are listed as relative paths such as foo.h, which exists in src, so a lookup in
    // the working folder would succeed there and hide the error. The working folder belongs to the
    // whole process and is put back before the checks.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_temp.Native("src"));
    CCliResult result = RunCli({"build", m_project});
    std::filesystem::current_path(previous);

    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_TRUE(Contains(result.m_strErr, lopt)) << result.m_strErr;
    EXPECT_TRUE(Contains(result.m_strErr, "没有设置源文件根目录")) << result.m_strErr;
    EXPECT_EQ(ReadFileBytes(lopt), damaged);
    EXPECT_EQ(Tree(), kImported);
}

TEST_F(FailureReportTest, BlankTitleIsRefusedWithoutTouchingTheProject)
{
    const std::string before = ReadFileBytes(m_project);
    const std::vector<std::vector<std::string>> runs = {
        {"chapter", "add", m_project, ""},
        {"chapter", "add", m_project, "   "},
        {"chapter", "add", m_project, "\u3000"}, // the full-width space
        {"chapter", "set", m_project, "Guide", "--title", ""},
        {"chapter", "set", m_project, "Guide", "--title", " \t "},
    };
    for (const std::vector<std::string>& args : runs) {
        // The brackets make a blank title visible in the trace, as in "add [   ]".
        SCOPED_TRACE(args[1] + " [" + args.back() + "]");
        CCliResult result = RunCli(args);
        EXPECT_EQ(result.m_nCode, 1);
        EXPECT_EQ(result.m_strErr, "结点名不能为空，请输入名字。\n");
        EXPECT_EQ(ReadFileBytes(m_project), before);
    }
}

// Errors of a command's run go to standard error, its progress to standard
// output.
TEST_F(FailureReportTest, HelpFileErrorsGoToStandardError)
{
    // A folder standing where Index.hhk should go makes the write fail whatever the user's
    // permissions, root included.
    std::filesystem::create_directories(m_temp.Native("Demo/DocFiles/Index.hhk"));
    CCliResult result = RunCli({"helpfiles", m_project});
    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_TRUE(Contains(result.m_strErr, "Index.hhk")) << result.m_strErr;
    EXPECT_FALSE(Contains(result.m_strOut, "Index.hhk")) << result.m_strOut;
    EXPECT_TRUE(Contains(result.m_strOut, "Generating Hhp, Hhc, Hhk file...")) << result.m_strOut;
}

} // namespace
