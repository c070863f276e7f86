#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <string>

#include "ClangImport/ClangLibrary.h"
#include "CliRun.h"
#include "TempDir.h"
#include "platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

int g_nPageRenames = 0;

// Ends the process as a kill would, right after the second page is in place
// and before the run could save what it placed.
void KillAtSecondPage(const std::string& name)
{
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".htm") == 0 && ++g_nPageRenames == 2)
        ::raise(SIGKILL);
}

std::atomic<int> g_nPagesMade{0};

// Ends the process in the middle of making a new page: the second is there
// at its name, none of its bytes written yet (others, on other threads, may
// be anywhere in theirs).
void KillAtSecondNewPage(const std::string& name)
{
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".htm") == 0 && ++g_nPagesMade == 2)
        ::raise(SIGKILL);
}

class KilledBuildCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (CClangLibrary::Get() == nullptr)
            GTEST_SKIP() << CClangLibrary::GetLoadError();
        fs::create_directories(m_temp.Native("src"));
        WriteSource("first");
        ASSERT_EQ(
            RunCli({"new", m_temp.GetNativePath(), "Demo", "--source-root", m_temp.Native("src")})
                .m_nCode,
            0);
        ASSERT_EQ(
            RunCli({"chapter", "add", m_project, "Shapes", "--file", m_temp.Native("src/shapes.h")})
                .m_nCode,
            0);
        ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    }

    void WriteSource(const std::string& word)
    {
        std::string text = "class Shape {\npublic:\n";
        for (const char* function : {"Draw", "Fill", "Move", "Turn"})
            text += "    /** " + std::string(function) + " " + word + ". */\n    void " + function +
                    "();\n";
        WriteFileBytes(m_temp.Native("src/shapes.h"), text + "};\n");
    }

    void BuildKilledAtSecondPage(bool bNewPages = false)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            const struct rlimit noCore = {0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            if (bNewPages)
                CAtomicFile::SetCreatedHookForTest(KillAtSecondNewPage);
            else
                CAtomicFile::SetRenamedHookForTest(KillAtSecondPage);
            RunCli({"build", m_project});
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }

    CTempDir m_temp;
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
};

// Placed but not yet in the record, a page was taken for the author's edit
// from then on. Whether the next build makes the same pages or (sources
// changed meanwhile) other ones, every page is generated again and none is
// reported stale or edited.
TEST_F(KilledBuildCliTest, PagesPlacedBeforeAKillStayTheProgramsOwn)
{
    const struct
    {
        const char* m_pszKilled; // the sources the killed build saw
        const char* m_pszNext;   // the sources of the build after it
    } cases[] = {{"second", "second"}, {"third", "fourth"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszNext);
        WriteSource(c.m_pszKilled);
        BuildKilledAtSecondPage();
        WriteSource(c.m_pszNext);
        const CCliResult result = RunCli({"build", m_project});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strOut << result.m_strErr;
        EXPECT_EQ(result.m_strOut.find("文件被用户修改"), std::string::npos) << result.m_strOut;
        for (const char* function : {"Draw", "Fill", "Move", "Turn"}) {
            const std::string page =
                ReadFileBytes(m_temp.Native("Demo/DocFiles/Shapes/Shape/") + function + ".htm");
            EXPECT_NE(page.find(std::string(function) + " " + c.m_pszNext + "."), std::string::npos)
                << function;
        }
        const CCliResult status = RunCli({"status", m_project});
        ASSERT_EQ(status.m_nCode, 0) << status.m_strErr;
        for (const std::string& line : status.OutLines())
            EXPECT_EQ(line.rfind("current", 0), 0u) << line;
        EXPECT_FALSE(fs::exists(m_temp.Native("Demo/DocFiles/.quillmate-placing")));
    }
}

// Made at their names, new pages a kill cut short (or left empty) were taken
// for files that were there before the build, and kept from then on. The
// next build writes each whole, none reported edited or kept; a node's page
// time from a build before makes no difference.
TEST_F(KilledBuildCliTest, NewPagesCutShortByAKillAreWrittenWholeNextTime)
{
    for (const bool bTimesBefore : {true, false}) {
        SCOPED_TRACE(bTimesBefore ? "page times of an earlier build" : "a first build");
        fs::remove_all(m_temp.Native("Demo/DocFiles"));
        if (!bTimesBefore) {
            // A project whose nodes never had a page.
            fs::remove_all(m_temp.Native("Demo"));
            ASSERT_EQ(RunCli({"new", m_temp.GetNativePath(), "Demo", "--source-root",
                              m_temp.Native("src")})
                          .m_nCode,
                      0);
            ASSERT_EQ(RunCli({"chapter", "add", m_project, "Shapes", "--file",
                              m_temp.Native("src/shapes.h")})
                          .m_nCode,
                      0);
        }
        BuildKilledAtSecondPage(true);
        ASSERT_TRUE(fs::exists(m_temp.Native("Demo/DocFiles/.quillmate-placing")));
        const CCliResult result = RunCli({"build", m_project});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strOut << result.m_strErr;
        EXPECT_EQ(result.m_strOut.find("tracking rule"), std::string::npos) << result.m_strOut;
        for (const char* function : {"Draw", "Fill", "Move", "Turn"}) {
            const std::string page =
                ReadFileBytes(m_temp.Native("Demo/DocFiles/Shapes/Shape/") + function + ".htm");
            EXPECT_NE(page.find("</html>"), std::string::npos) << function;
        }
        const CCliResult status = RunCli({"status", m_project});
        ASSERT_EQ(status.m_nCode, 0) << status.m_strErr;
        for (const std::string& line : status.OutLines())
            EXPECT_EQ(line.rfind("current", 0), 0u) << line;
        EXPECT_FALSE(fs::exists(m_temp.Native("Demo/DocFiles/.quillmate-placing")));
    }
}

} // namespace
