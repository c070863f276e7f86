/*
 * Takes the example project from its sources to a compiled help file, with real tools run through
 * the shell. One test drives the commands in-process through RunCli, the other runs the example's
 * shell script with the built program. Both end in CompileAndCheck, which compiles the help
 * project and looks up each page of the folder in the listing of the result. The tests are skipped
 * when the compiler or the lister is not on PATH.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TempDir.h"

namespace {

const std::string EXAMPLES = QUILLMATE_SOURCE_DIR "/examples";

// The program's full path when it is on PATH, else empty.
std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    // Empty entries, as in "/bin::/usr/bin", are passed over.
    while (std::getline(folders, folder, ':')) {
        std::string candidate = folder + "/" + name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Runs a shell command, returning its exit status and its output (both streams).
int RunShell(const std::string& command, std::string& output)
{
    output.clear();
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    std::size_t n;
    // The output is read to its end before pclose, which waits for the command; a command with
    // much to print could otherwise stall or be cut off.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    int status = pclose(pipe);
    // A command ended by a signal has no exit status and gives -1, the same as a pipe that could
    // not be opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        // Inside single quotes the shell knows no escape, so the quote is closed, an escaped one
        // added and a new one opened: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Every page below the documentation folder, as the help file names it
// ("/Drawing/CShape/index.htm").
std::vector<std::string> CollectPages(const std::string& docFiles)
{
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(docFiles)) {
        if (entry.is_regular_file() && entry.path().extension() == ".htm")
            pages.push_back("/" + entry.path().lexically_relative(docFiles).generic_string());
    }
    return pages;
}

// Compiles the help project in `docFiles` and checks that the compiler missed
// nothing and that every page went into the help file.
void CompileAndCheck(const std::string& docFiles, const std::string& name)
{
    std::string output;
    int status = RunShell(
        "cd " + Quote(docFiles) + " && chmcmd --verbosity 5 " + Quote(name + ".hhp"), output);
    // A zero status is not taken as enough: the printed text is searched for complaints as well,
    // and for the lines that show the index and contents files were read.
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Error"), std::string::npos) << output;
    EXPECT_EQ(output.find("Can't find"), std::string::npos) << output;
    EXPECT_NE(output.find("Scanning Index file : Index.hhk"), std::string::npos) << output;
    EXPECT_NE(output.find("Scanning TOC file : Table of Contents.hhc"), std::string::npos)
        << output;

    std::string listing;
    ASSERT_EQ(RunShell("chmls list " + Quote(docFiles + "/" + name + ".chm"), listing), 0)
        << listing;
    std::vector<std::string> pages = CollectPages(docFiles);
    // Without this a folder with no pages would pass, since the loop below would check nothing.
    EXPECT_GT(pages.size(), 10u);
    for (const std::string& page : pages)
        EXPECT_NE(listing.find("  " + page + "\n"), std::string::npos) << page << "\n" << listing;
}

class EndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (FindProgram("chmcmd").empty() || FindProgram("chmls").empty())
            GTEST_SKIP() << "chmcmd and chmls (Debian fp-utils) are not installed";
    }

    CTempDir m_temp;
};

TEST_F(EndToEndTest, ExampleBuildsIntoAHelpFileWithEveryPage)
{
    const std::string project = m_temp.Native("Example/Example.qmp");
    const std::string docFiles = m_temp.Native("Example/DocFiles");
    CCliResult result = RunCli({"new", m_temp.GetNativePath(), "Example", "--source-root", EXAMPLES,
                                "--engine", "compatible"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    // `new` may have made the folder already, which create_directory accepts; overwrite_existing
    // likewise replaces the starter home page that `new` writes.
    std::filesystem::create_directory(docFiles);
    std::filesystem::copy_file(EXAMPLES + "/pages/index.htm", docFiles + "/index.htm",
                               std::filesystem::copy_options::overwrite_existing);

    result =
        RunCli({"chapter", "add", project, "Drawing", "--doc", "index.htm", "--file",
                EXAMPLES + "/include/Shape.h", "--file", EXAMPLES + "/include/Canvas.h", "--file",
                EXAMPLES + "/src/Shape.cpp", "--file", EXAMPLES + "/src/Canvas.cpp"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    result = RunCli({"build", project});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    EXPECT_EQ(result.OutLines().back(), "");
    // The parsed files are named as this system writes paths.
    const std::vector<std::string> lines = result.OutLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), EXAMPLES + "/include/Shape.h"), lines.end())
        << result.m_strOut;
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("\\include\\"), std::string::npos) << line;

    // Classes of every shape the examples hold: split over header and source,
    // defined in a header only, free functions.
    for (const char* page : {"Drawing/CCanvas/Tile.htm", "Drawing/CShape/Move.htm",
                             "Drawing/CCircle/CCircle.htm", "Drawing/Global/Clamp.htm"})
        EXPECT_TRUE(std::filesystem::is_regular_file(docFiles + "/" + page)) << page;

    // Needs the Example.hhp that `build` left in the folder.
    CompileAndCheck(docFiles, "Example");
}

TEST_F(EndToEndTest, ExampleScriptBuildsTheSameProject)
{
    // Unlike RunCli, this starts the built program as a process of its own, through the script.
    const std::string cli = QUILLMATE_CLI_PATH;
    ASSERT_EQ(access(cli.c_str(), X_OK), 0) << cli;
    std::string output;
    ASSERT_EQ(RunShell("bash " + Quote(EXAMPLES + "/build-example.sh") + " " + Quote(cli) + " " +
                           Quote(m_temp.GetNativePath()),
                       output),
              0)
        << output;
    const std::string hhp = m_temp.Native("Example/DocFiles/Example.hhp");
    EXPECT_NE(output.find("Help project: " + hhp + "\n"), std::string::npos) << output;
    const std::string chm = m_temp.Native("Example/DocFiles/Example.chm");
    EXPECT_NE(output.find("Help book: " + chm + "\n"), std::string::npos) << output;
    // Checked before CompileAndCheck, which compiles the same project again and would itself write
    // this file.
    EXPECT_TRUE(std::filesystem::is_regular_file(chm));
    CompileAndCheck(m_temp.Native("Example/DocFiles"), "Example");
}

} // namespace
