#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ClangImport/ClangLibrary.h"
#include "CliRun.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// A build of a clang-engine project that finds everything as the last good
// build left it replays that build's output and changes nothing; any change
// that build would act on makes the next build do its work.
class BuildMarkCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (CClangLibrary::Get() == nullptr)
            GTEST_SKIP() << CClangLibrary::GetLoadError();
        fs::create_directories(m_temp.Native("src"));
        // The comment names a parameter the function lacks: the first build
        // warns of it while it makes the page, a build with nothing to do
        // does not.
        WriteFileBytes(m_temp.Native("src/shapes.hpp"),
                       "#ifdef WITH_EXTRA\nvoid Extra();\n#endif\nclass Shape {\npublic:\n"
                       "    /** Draws.\n     * @param scale unused */\n    void Draw();\n};\n");
        WriteFileBytes(m_temp.Native("src/util.h"), "int Count(int n);\n");
        ASSERT_EQ(
            RunCli({"new", m_temp.GetNativePath(), "Demo", "--source-root", m_temp.Native("src")})
                .m_nCode,
            0);
        ASSERT_EQ(RunCli({"chapter", "add", m_project, "Shapes", "--file",
                          m_temp.Native("src/shapes.hpp")})
                      .m_nCode,
                  0);
        const CCliResult first = RunCli({"build", m_project});
        ASSERT_EQ(first.m_nCode, 0) << first.m_strErr;
        ASSERT_TRUE(fs::exists(Mark()));
    }

    std::string Mark() const { return m_temp.Native("Demo/Demo.qmcache/build"); }

    // The project file as a full build leaves it: saved anew each time.
    ino_t ProjectInode() const
    {
        struct stat st
        {
        };
        stat(m_project.c_str(), &st);
        return st.st_ino;
    }

    CTempDir m_temp;
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
    const std::string m_docFiles = m_temp.Native("Demo/DocFiles");
};

TEST_F(BuildMarkCliTest, ANoOpBuildPrintsWhatAFullOneWouldAndWritesNothing)
{
    struct SCase
    {
        const char* name;
        // Done before a full build that leaves the mark.
        std::function<void()> before;
    };
    const std::string page = m_docFiles + "/Shapes/Shape/Draw.htm";
    const SCase cases[] = {
        // The first build wrote the pages and the start page, and warned of
        // the comment while it made the page: none of that comes again.
        {"after the first build", [] {}},
        // Every build reports the page the author changed.
        {"a page the author changed",
         [&] { WriteFileBytes(page, ReadFileBytes(page) + "<p>mine</p>\r\n"); }},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        test.before();
        ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
        const ino_t before = ProjectInode();
        const CCliResult replayed = RunCli({"build", m_project});
        ASSERT_EQ(replayed.m_nCode, 0) << replayed.m_strErr;
        EXPECT_EQ(ProjectInode(), before);

        fs::remove(Mark());
        const CCliResult full = RunCli({"build", m_project});
        ASSERT_EQ(full.m_nCode, 0) << full.m_strErr;
        EXPECT_NE(ProjectInode(), before);
        EXPECT_EQ(replayed.m_strOut, full.m_strOut);
        EXPECT_EQ(replayed.m_strErr, full.m_strErr);
        EXPECT_TRUE(fs::exists(Mark()));
    }
    EXPECT_NE(ReadFileBytes(page).find("mine"), std::string::npos);
}

TEST_F(BuildMarkCliTest, AnyChangeABuildActsOnMakesItBuild)
{
    struct SCase
    {
        const char* name;
        std::function<void()> change;
        // What the build that follows must have done.
        std::function<bool()> done;
    };
    const std::string global = m_docFiles + "/Shapes/Global/";
    // In this order: each case leaves the sources as the next expects them.
    const SCase cases[] = {
        {"a page deleted", [&] { fs::remove(m_docFiles + "/Shapes/Shape/Draw.htm"); },
         [&] { return fs::exists(m_docFiles + "/Shapes/Shape/Draw.htm"); }},
        {"a help file deleted", [&] { fs::remove(m_docFiles + "/Index.hhk"); },
         [&] { return fs::exists(m_docFiles + "/Index.hhk"); }},
        {"the project changed",
         [&] {
             ASSERT_EQ(RunCli({"chapter", "add", m_project, "Util", "--file",
                               m_temp.Native("src/util.h")})
                           .m_nCode,
                       0);
         },
         [&] { return fs::exists(m_docFiles + "/Util/Global/Count.htm"); }},
        {"the import settings changed",
         [&] {
             ASSERT_EQ(RunCli({"settings", m_project, "--define", "WITH_EXTRA"}).m_nCode, 0);
         },
         [&] { return fs::exists(global + "Extra.htm"); }},
        {"a source edited",
         [&] {
             WriteFileBytes(m_temp.Native("src/shapes.hpp"), "void Added();\nclass Shape {};\n");
         },
         [&] { return fs::exists(global + "Added.htm"); }},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
        const ino_t before = ProjectInode();
        test.change();
        const CCliResult result = RunCli({"build", m_project});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
        EXPECT_NE(ProjectInode(), before);
        EXPECT_TRUE(test.done());
    }
}

// `cp -r` takes the mark along: the copy's build must build the copy, not
// replay the original's output, and its compile must write the copy's book.
TEST_F(BuildMarkCliTest, ACopiedProjectBuildsItselfNotTheOriginal)
{
    ASSERT_EQ(RunCli({"build", "--chm", m_project}).m_nCode, 0);
    const std::string book = m_docFiles + "/Demo.chm";
    const std::string copy = m_temp.Native("Copy");
    ASSERT_EQ(std::system(("cp -r '" + m_temp.Native("Demo") + "' '" + copy + "'").c_str()), 0);
    const std::string copiedProject = copy + "/Demo.qmp";
    ASSERT_TRUE(fs::exists(copy + "/Demo.qmcache/build"));
    const ino_t originalProject = ProjectInode();
    struct stat before
    {
    };
    ASSERT_EQ(stat(book.c_str(), &before), 0);

    ASSERT_EQ(
        RunCli({"chapter", "add", copiedProject, "Util", "--file", m_temp.Native("src/util.h")})
            .m_nCode,
        0);
    const CCliResult built = RunCli({"build", copiedProject});
    ASSERT_EQ(built.m_nCode, 0) << built.m_strErr;
    EXPECT_TRUE(fs::exists(copy + "/DocFiles/Util/Global/Count.htm")) << built.m_strOut;
    EXPECT_FALSE(fs::exists(m_docFiles + "/Util"));

    const CCliResult compiled = RunCli({"build", "--chm", copiedProject});
    ASSERT_EQ(compiled.m_nCode, 0) << compiled.m_strErr;
    EXPECT_TRUE(fs::exists(copy + "/DocFiles/Demo.chm"));
    struct stat after
    {
    };
    ASSERT_EQ(stat(book.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(ProjectInode(), originalProject);
}

TEST_F(BuildMarkCliTest, ACurrentBookIsReportedAsAFullBuildWould)
{
    // Files safely older than the compile: the book's record is kept.
    const auto backdate = [&] {
        const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& entry : fs::recursive_directory_iterator(m_docFiles))
            fs::last_write_time(entry.path(), old);
    };
    backdate();
    CCliResult result = RunCli({"build", "--chm", m_project});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    // The compile found nothing to do only the second time; the third keeps
    // that output.
    backdate();
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(RunCli({"build", "--chm", m_project}).m_nCode, 0);
    const ino_t before = ProjectInode();
    const CCliResult replayed = RunCli({"build", "--chm", m_project});
    ASSERT_EQ(replayed.m_nCode, 0) << replayed.m_strErr;
    EXPECT_EQ(ProjectInode(), before);
    EXPECT_NE(replayed.m_strOut.find("无需重新编译"), std::string::npos) << replayed.m_strOut;

    fs::remove(Mark());
    const CCliResult full = RunCli({"build", "--chm", m_project});
    ASSERT_EQ(full.m_nCode, 0) << full.m_strErr;
    EXPECT_EQ(replayed.m_strOut, full.m_strOut);
    EXPECT_EQ(replayed.m_strErr, full.m_strErr);

    // The book gone: compiled again, not reported current.
    fs::remove(m_docFiles + "/Demo.chm");
    result = RunCli({"build", "--chm", m_project});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    EXPECT_TRUE(fs::exists(m_docFiles + "/Demo.chm"));
    EXPECT_EQ(result.m_strOut.find("无需重新编译"), std::string::npos) << result.m_strOut;
}

// The pages a first build writes are too new for their times to tell a
// change: the next build finds the book current by their bytes.
TEST_F(BuildMarkCliTest, ABuildRightAfterTheFirstFindsTheBookCurrent)
{
    const CCliResult first = RunCli({"build", "--chm", m_project});
    ASSERT_EQ(first.m_nCode, 0) << first.m_strErr;
    EXPECT_EQ(first.m_strOut.find("无需重新编译"), std::string::npos) << first.m_strOut;
    const CCliResult second = RunCli({"build", "--chm", m_project});
    ASSERT_EQ(second.m_nCode, 0) << second.m_strErr;
    EXPECT_NE(second.m_strOut.find("无需重新编译"), std::string::npos) << second.m_strOut;
}

} // namespace
