#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClangImport/ClangLibrary.h"
#include "CliRun.h"
#include "TempDir.h"

namespace fs = std::filesystem;

// A clang-engine project whose own files have been damaged, replaced or
// planted by someone else: each such file is refused or left out with a word
// naming it, and nothing is written outside the project.

namespace {

class UntrustedInputCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (CClangLibrary::Get() == nullptr)
            GTEST_SKIP() << CClangLibrary::GetLoadError();
        fs::create_directories(m_temp.Native("src"));
        WriteFileBytes(m_temp.Native("src/shapes.h"),
                       "class Shape {\npublic:\n    /** Draws. */\n    void Draw();\n};\n");
        ASSERT_EQ(
            RunCli({"new", m_temp.GetNativePath(), "Demo", "--source-root", m_temp.Native("src")})
                .m_nCode,
            0);
        ASSERT_EQ(
            RunCli({"chapter", "add", m_project, "Shapes", "--file", m_temp.Native("src/shapes.h")})
                .m_nCode,
            0);
    }

    static bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    std::string Page() const { return m_temp.Native("Demo/DocFiles/Shapes/Shape/Draw.htm"); }

    CTempDir m_temp;
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
    const std::string m_settings = m_temp.Native("Demo/Demo.qmsettings");
};

// Read as the compatible engine, a damaged file would make the next build
// write every page without its doc comment.
TEST_F(UntrustedInputCliTest, ADamagedSettingsByteStopsEveryCommandThatReadsIt)
{
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    const std::string page = ReadFileBytes(Page());
    ASSERT_TRUE(Contains(page, "Draws.")) << page;
    const std::string project = ReadFileBytes(m_project);

    std::string settings = ReadFileBytes(m_settings);
    const std::size_t at = settings.find("engine=clang");
    ASSERT_NE(at, std::string::npos);
    settings[at + 11] = '^';
    WriteFileBytes(m_settings, settings);

    const std::vector<std::vector<std::string>> commands = {
        {"build", m_project},
        {"generate", m_project},
        {"status", m_project},
        {"settings", m_project, "--source-root", m_temp.Native("src")},
        {"settings", m_project, "--std", "c++20"},
    };
    for (const std::vector<std::string>& command : commands) {
        const CCliResult result = RunCli(command);
        const std::string all = result.m_strOut + result.m_strErr;
        EXPECT_EQ(result.m_nCode, 1) << command[0] << ": " << all;
        EXPECT_TRUE(Contains(all, m_settings + ": line 2: unknown engine \"clan^\"")) << all;
        EXPECT_EQ(ReadFileBytes(m_settings), settings) << command[0];
        EXPECT_EQ(ReadFileBytes(Page()), page) << command[0];
        EXPECT_EQ(ReadFileBytes(m_project), project) << command[0];
    }
}

// The cache is the project's own folder only while it is a folder: through
// a link the build wrote its entries into someone else's files.
TEST_F(UntrustedInputCliTest, ACacheFolderThatIsALinkGetsNothingWritten)
{
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    const std::string cache = m_temp.Native("Demo/Demo.qmcache");
    const std::string outside = m_temp.Native("outside");
    fs::remove_all(cache);
    fs::create_directories(outside);
    WriteFileBytes(outside + "/build", "not the program's");
    fs::create_directory_symlink(outside, cache);
    fs::remove(Page());

    const CCliResult result = RunCli({"build", m_project});
    EXPECT_EQ(result.m_nCode, 0) << result.m_strOut << result.m_strErr;
    EXPECT_TRUE(Contains(ReadFileBytes(Page()), "Draws."));
    EXPECT_EQ(ReadFileBytes(outside + "/build"), "not the program's");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
}

// A FIFO in the cache blocked the build, lock held, until a writer came.
TEST_F(UntrustedInputCliTest, FifosInTheCacheFolderDoNotHangTheBuild)
{
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    const std::string cache = m_temp.Native("Demo/Demo.qmcache/");
    for (const char* name : {"build", "read-ahead"}) {
        fs::remove(cache + name);
        ASSERT_EQ(::mkfifo((cache + name).c_str(), 0666), 0) << name;
    }
    fs::remove(Page());
    ::alarm(120);
    for (int i = 0; i < 2; ++i) {
        const CCliResult result = RunCli({"build", m_project});
        EXPECT_EQ(result.m_nCode, 0) << result.m_strOut << result.m_strErr;
    }
    ::alarm(0);
    EXPECT_TRUE(Contains(ReadFileBytes(Page()), "Draws."));
}

// Each of these hung the import, grew without bound or wrote outside the
// project; the build now ends, says what it left out, and writes nothing
// outside.
TEST_F(UntrustedInputCliTest, ACompileDatabaseIsOutsideInput)
{
    const std::string fifo = m_temp.Native("fifo.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string database = m_temp.Native("cc.json");
    const std::string outside = m_temp.Native("outside");
    WriteFileBytes(database, "[{\"directory\": \"" + m_temp.Native("src") +
                                 "\", \"file\": \"shapes.h\", \"command\": \"c++ -x c++ -fmodules "
                                 "-fimplicit-module-maps -fmodules-cache-path=" +
                                 outside +
                                 " -DFROM_DATABASE -c shapes.h\"},"
                                 "{\"directory\": \"/\", \"file\": \"/dev/zero\", \"command\": "
                                 "\"cc -c /dev/zero\"}]");
    for (const std::string& path : {fifo, std::string("/dev/zero"), database}) {
        ASSERT_EQ(RunCli({"settings", m_project, "--compile-commands", path}).m_nCode, 0);
        const CCliResult result = RunCli({"build", m_project});
        const std::string all = result.m_strOut + result.m_strErr;
        if (path == database) {
            EXPECT_EQ(result.m_nCode, 0) << all;
            EXPECT_TRUE(Contains(ReadFileBytes(Page()), "Draws.")) << path;
        } else {
            EXPECT_TRUE(Contains(all, path + " cannot be read: it is not a regular file")) << all;
        }
    }
    EXPECT_FALSE(fs::exists(outside));
}

// The compiler dies on such a name with a message that names no file; left
// out, the rest of the book compiles.
TEST_F(UntrustedInputCliTest, StrayFileNamesTheCompilerCannotTakeAreLeftOutByName)
{
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    const std::string docFiles = m_temp.Native("Demo/DocFiles/");
    WriteFileBytes(docFiles + "back\\slash.htm", "<p>a</p>");
    WriteFileBytes(docFiles + "Shapes/line\nbreak.htm", "<p>b</p>");
    fs::create_directories(docFiles + "odd\\folder");
    WriteFileBytes(docFiles + "odd\\folder/inside.htm", "<p>c</p>");

    const CCliResult result = RunCli({"build", "--chm", m_project});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strOut << result.m_strErr;
    EXPECT_TRUE(fs::exists(docFiles + "Demo.chm"));
    for (const std::string& name : {docFiles + "back\\slash.htm",
                                    docFiles + "Shapes/line\\nbreak.htm", docFiles + "odd\\folder"})
        EXPECT_TRUE(Contains(result.m_strOut, "未收入帮助文件：" + name)) << result.m_strOut;
    EXPECT_FALSE(Contains(result.m_strOut, "inside.htm")) << result.m_strOut;
}

// A folder starting with a dot is left out of the staging as one of the
// program's records; a name of 270 bytes cannot be made on the disk.
TEST_F(UntrustedInputCliTest, ChapterTitlesNoCompileTakesGetFoldersItDoes)
{
    std::string chinese;
    for (int i = 0; i < 90; ++i)
        chinese += "文";
    for (const std::string& title : {std::string(".NET Interop"), chinese})
        ASSERT_EQ(
            RunCli({"chapter", "add", m_project, title, "--file", m_temp.Native("src/shapes.h")})
                .m_nCode,
            0);
    const CCliResult result = RunCli({"build", "--chm", m_project});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strOut << result.m_strErr;
    EXPECT_FALSE(Contains(result.m_strOut + result.m_strErr, "Error")) << result.m_strOut;
    EXPECT_TRUE(Contains(result.m_strOut, "7 个页面全部在内")) << result.m_strOut;
    EXPECT_TRUE(fs::exists(m_temp.Native("Demo/DocFiles/_NET Interop/Shape/Draw.htm")));
    for (const auto& entry : fs::directory_iterator(m_temp.Native("Demo/DocFiles"))) {
        const std::string name = entry.path().filename().string();
        EXPECT_LE(name.size(), 150u) << name;
        if (entry.is_directory()) {
            EXPECT_NE(name.front(), '.') << name;
        }
    }
}

} // namespace
