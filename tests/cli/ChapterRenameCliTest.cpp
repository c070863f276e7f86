// A renamed chapter takes its pages along: the pages the author edited stay
// the author's, in the folder the new title names.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TempDir.h"
#include "project/SafeFileWrite.h"

namespace {

namespace fs = std::filesystem;

// "类参考" (class reference) in GB2312 and as the folder name on disk.
const std::string CHINESE_GB = "\xC0\xE0\xB2\xCE\xBF\xBC";
const std::string CHINESE_UTF8 = "类参考";

// A project "Demo" whose chapter Guide (own page Guide/guide.htm, inside the
// chapter's folder) imports foo.h, built once, with Bar's page edited.
class ChapterRenameCliTest : public ::testing::Test
{
protected:
    // Leaves a built project in which three files differ in origin from the generated ones. They
    // are written after the build, so that Bar.htm replaces a page the build made, while
    // diagram.png is a file no chapter entry mentions. Baz.htm stays as generated for comparison.
    void SetUp() override
    {
        fs::create_directories(m_temp.Native("src"));
        WriteFileBytes(m_temp.Native("src/foo.h"),
                       "class CFoo\n{\npublic:\n    void Bar(int n);\n    void Baz();\n};\n");
        // The compatible engine keeps these tests independent of libclang.
        ASSERT_EQ(RunCli({"new", m_temp.GetNativePath(), "Demo", "--source-root",
                          m_temp.Native("src"), "--engine", "compatible"})
                      .m_nCode,
                  0);
        CCliResult result = RunCli({"chapter", "add", m_project, "Guide", "--file",
                                    m_temp.Native("src/foo.h"), "--doc", "Guide/guide.htm"});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
        result = RunCli({"build", m_project});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
        WriteFileBytes(Doc("Guide/guide.htm"), "the chapter's own page");
        WriteFileBytes(Doc("Guide/CFoo/Bar.htm"), "my notes on Bar\r\n");
        WriteFileBytes(Doc("Guide/CFoo/diagram.png"), "picture");
    }

    // Takes a path relative to DocFiles, with forward slashes and in UTF-8, which is how the
    // Chinese folder name is passed too.
    std::string Doc(const std::string& relative) const
    {
        return m_temp.Native("Demo/DocFiles/" + relative);
    }

    // Changes the title only through the command line and returns its result unchecked, so that a
    // test can also expect a refusal.
    CCliResult Rename(const std::string& from, const std::string& to)
    {
        return RunCli({"chapter", "set", m_project, from, "--title", to});
    }

    // Uses EXPECT because googletest's ASSERT macros work only in functions that return void.
    // After a failure the caller still gets the lines and compares them.
    std::vector<std::string> Status()
    {
        CCliResult status = RunCli({"status", m_project});
        EXPECT_EQ(status.m_nCode, 0) << status.m_strErr;
        return status.OutLines();
    }

    CTempDir m_temp;
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
};

} // namespace

TEST_F(ChapterRenameCliTest, RenamedAwayAndBackThePagesFollowAndStayTheAuthors)
{
    // Read before the first rename, so that the loop can show the generated page keeps its bytes
    // on the way out and back.
    const std::string generatedBaz = ReadFileBytes(Doc("Guide/CFoo/Baz.htm"));
    // The second pass starts from the state the first one left: Guide becomes Manual, then Manual
    // becomes Guide again. The expected base is "Manual/" in the first pass and "Guide/" in the
    // second.
    for (const auto& [from, to, folder] :
         {std::tuple{"Guide", "Manual", "Manual"}, std::tuple{"Manual", "Guide", "Guide"}}) {
        CCliResult result = Rename(from, to);
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
        result = RunCli({"build", m_project});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;

        const std::string base = std::string(folder) + "/";
        EXPECT_EQ(ReadFileBytes(Doc(base + "CFoo/Bar.htm")), "my notes on Bar\r\n") << to;
        EXPECT_EQ(ReadFileBytes(Doc(base + "CFoo/Baz.htm")), generatedBaz) << to;
        EXPECT_EQ(ReadFileBytes(Doc(base + "CFoo/diagram.png")), "picture") << to;
        EXPECT_EQ(ReadFileBytes(Doc(base + "guide.htm")), "the chapter's own page") << to;
        // Nothing stays behind in the old folder, nothing fresh is made there.
        EXPECT_FALSE(fs::exists(Doc(std::string(from)))) << to;
        // Each line holds the state padded to eight characters, the page, two spaces and the path
        // of titles. Bar must still count as edited after the move and Baz as current; diagram.png
        // is not listed because it belongs to no node. The order of the lines is checked too.
        EXPECT_EQ(Status(), (std::vector<std::string>{
                                "manual  " + base + "guide.htm  " + to,
                                "current " + base + "CFoo/index.htm  " + to + "/CFoo",
                                "edited  " + base + "CFoo/Bar.htm  " + to + "/CFoo/Bar",
                                "current " + base + "CFoo/Baz.htm  " + to + "/CFoo/Baz",
                            }));
    }
}

TEST_F(ChapterRenameCliTest, AChineseTitleNamesTheFolderThePagesMoveTo)
{
    // The title goes in as UTF-8 and the folder on disk carries the same bytes, so one constant
    // serves for both.
    CCliResult result = Rename("Guide", CHINESE_UTF8);
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    EXPECT_EQ(ReadFileBytes(Doc(CHINESE_UTF8 + "/CFoo/Bar.htm")), "my notes on Bar\r\n");
    EXPECT_FALSE(fs::exists(Doc("Guide")));
    // The contents file names the page in GB2312, with the project's "\".
    const std::string hhc = ReadFileBytes(Doc("Table of Contents.hhc"));
    // A search over raw bytes: the UTF-8 form of the name would not match here, so this also
    // proves the conversion.
    EXPECT_NE(hhc.find(CHINESE_GB + "\\CFoo\\Bar.htm"), std::string::npos);
}

TEST_F(ChapterRenameCliTest, ARenameOntoAFolderThatExistsIsRefused)
{
    // The folder that the new title would name is already there and holds a file, so moving the
    // chapter's pages could mix the two.
    fs::create_directories(Doc("Manual"));
    WriteFileBytes(Doc("Manual/old.htm"), "left by someone");
    // A snapshot of the whole project file, to show that a refused rename leaves the saved title
    // as it was.
    const std::string before = ReadFileBytes(m_project);

    CCliResult result = Rename("Guide", "Manual");
    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_TRUE(result.m_strOut.empty()) << result.m_strOut;
    // The message has to name the folder that is in the way, so that the user can find it.
    EXPECT_NE(result.m_strErr.find(Doc("Manual")), std::string::npos) << result.m_strErr;
    EXPECT_EQ(ReadFileBytes(m_project), before);
    // Neither side may be touched: the chapter's pages stay in the old folder, and the file in the
    // existing one keeps its content.
    EXPECT_EQ(ReadFileBytes(Doc("Guide/CFoo/Bar.htm")), "my notes on Bar\r\n");
    EXPECT_EQ(ReadFileBytes(Doc("Manual/old.htm")), "left by someone");
}

// A rename whose process dies after the folders moved and before the project
// file was replaced: the next command finds the folders where the saved
// project has them, and the build keeps the edited page instead of writing a
// fresh template beside it.
TEST_F(ChapterRenameCliTest, ARenameThatDiesBeforeItsSaveLeavesTheFoldersToTheSavedProject)
{
    static std::string s_before;
    s_before = ReadFileBytes(m_project);
    const std::string before = s_before;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The temporary names say nothing of their file: the project file is
        // the one that starts like the project file.
        SetSafeWriteBeforeRenameHook([](const std::string& tempPath) {
            if (ReadFileBytes(tempPath).substr(0, 16) == s_before.substr(0, 16))
                ::_exit(0);
        });
        Rename("Guide", "Manual");
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(ReadFileBytes(m_project), before);
    ASSERT_TRUE(fs::exists(Doc("Manual/CFoo/Bar.htm")));

    CCliResult result = RunCli({"build", m_project});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    EXPECT_FALSE(fs::exists(Doc("Manual")));
    EXPECT_EQ(ReadFileBytes(Doc("Guide/CFoo/Bar.htm")), "my notes on Bar\r\n");
    EXPECT_EQ(ReadFileBytes(Doc("Guide/CFoo/diagram.png")), "picture");
    EXPECT_EQ(ReadFileBytes(Doc("Guide/guide.htm")), "the chapter's own page");
}
