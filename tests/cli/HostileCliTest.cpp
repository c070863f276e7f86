#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TempDir.h"
#include "model/ContTreeNode.h"
#include "project/ProjectLock.h"

// The command line against a project folder that fights back: two writers at
// once, a project file that is a FIFO, a tree nested 30,000 levels deep.

namespace {

class HostileCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCliResult result =
            RunCli({"new", m_temp.GetNativePath(), "Demo", "--engine", "compatible"});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    }

    // Runs the command in a child process and returns its pid; the exit
    // status is the command's exit code.
    static pid_t StartCli(const std::vector<std::string>& args)
    {
        pid_t child = ::fork();
        if (child == 0) {
            CCliResult result = RunCli(args);
            ::_exit(result.m_nCode);
        }
        return child;
    }

    static int WaitCli(pid_t child)
    {
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    std::set<std::string> TopTitles()
    {
        CCliResult result = RunCli({"tree", m_project, "--json"});
        EXPECT_EQ(result.m_nCode, 0) << result.m_strErr;
        std::set<std::string> titles;
        const nlohmann::json tree = nlohmann::json::parse(result.m_strOut);
        for (const auto& child : tree.at("root").at("children"))
            titles.insert(child["title"].get<std::string>());
        return titles;
    }

    CTempDir m_temp;
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
};

// Without the lock, two `chapter add` at once both exit 0 and one chapter is
// lost in most rounds. With it, every command that reports success has its
// chapter in the file.
TEST_F(HostileCliTest, TwoWritersAtOnceNeverLoseAChange)
{
    std::set<std::string> expected;
    for (int round = 0; round < 15; ++round) {
        const std::string a = "A" + std::to_string(round);
        const std::string b = "B" + std::to_string(round);
        pid_t first = StartCli({"chapter", "add", m_project, a});
        pid_t second = StartCli({"chapter", "add", m_project, b});
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        const int codeA = WaitCli(first);
        const int codeB = WaitCli(second);
        ASSERT_TRUE(codeA == 0 || codeA == 1) << codeA;
        ASSERT_TRUE(codeB == 0 || codeB == 1) << codeB;
        if (codeA == 0)
            expected.insert(a);
        if (codeB == 0)
            expected.insert(b);
        ASSERT_EQ(TopTitles(), expected) << "round " << round;
    }
}

// Each command that changes the project or writes its files, run beside a
// `chapter add`: without the writer lock from its read to its save (check
// used to open without it), it saves the tree it read and the added chapter
// is gone although its command exited 0.
TEST_F(HostileCliTest, NoChangingCommandLosesAConcurrentChapterAdd)
{
    ASSERT_EQ(RunCli({"chapter", "add", m_project, "Base"}).m_nCode, 0);
    const std::string root = m_temp.Native("Demo");
    const std::vector<std::vector<std::string>> commands = {
        {"check", m_project, "Base", "off"},
        {"sort", m_project, ""},
        {"move-down", m_project, "Base"},
        {"include", m_project, "Base", "none.h", "on"},
        {"chapter", "set", m_project, "Base", "--doc", "base.htm"},
        {"import", m_project},
        {"generate", m_project},
        {"helpfiles", m_project},
        {"settings", m_project, "--source-root", root},
        {"build", m_project},
        {"compile", m_project},
        {"site", m_project},
    };
    std::set<std::string> expected{"Base"};
    int nAdded = 0;
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        for (int round = 0; round < 4; ++round) {
            const std::string title = "Added" + std::to_string(nAdded++);
            pid_t change = StartCli(command);
            pid_t add = StartCli({"chapter", "add", m_project, title});
            ASSERT_GT(change, 0);
            ASSERT_GT(add, 0);
            WaitCli(change);
            const int code = WaitCli(add);
            ASSERT_TRUE(code == 0 || code == 1) << code;
            if (code == 0)
                expected.insert(title);
            ASSERT_EQ(TopTitles(), expected) << "round " << round;
        }
    }
}

// Ctrl+C during a compile asks the run to stop: the compiler ends, the
// command fails and the previous book stays, for `compile` and `build --chm`.
TEST_F(HostileCliTest, AnInterruptStopsTheCompileAndKeepsThePreviousBook)
{
    const std::string bin = m_temp.Native("bin");
    const std::string pidFile = m_temp.Native("compiler.pid");
    ASSERT_TRUE(std::filesystem::create_directories(bin));
    ASSERT_TRUE(
        WriteFileBytes(bin + "/chmcmd", "#!/bin/sh\necho $$ > '" + pidFile + "'\nexec sleep 60\n"));
    std::filesystem::permissions(bin + "/chmcmd", std::filesystem::perms::owner_all);
    const std::string book = m_temp.Native("Demo/DocFiles/Demo.chm");
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"compile", "--compiler", "chmcmd", m_project},
          std::vector<std::string>{"build", "--chm", "--compiler", "chmcmd", m_project}}) {
        SCOPED_TRACE(command[0]);
        std::filesystem::remove(pidFile);
        ASSERT_TRUE(WriteFileBytes(book, "previous book"));
        pid_t child = ::fork();
        if (child == 0) {
            ::setenv("PATH", (bin + ":" + std::getenv("PATH")).c_str(), 1);
            ::_exit(RunCli(command).m_nCode);
        }
        ASSERT_GT(child, 0);
        for (int i = 0; i < 400 && !std::filesystem::exists(pidFile); ++i)
            ::usleep(25000);
        ASSERT_TRUE(std::filesystem::exists(pidFile));
        ::usleep(100000);
        const auto interrupted = std::chrono::steady_clock::now();
        ASSERT_EQ(::kill(child, SIGINT), 0);
        EXPECT_EQ(WaitCli(child), 1);
        // Not after the compiler's minute of sleep.
        EXPECT_LT(std::chrono::steady_clock::now() - interrupted, std::chrono::seconds(20));
        const pid_t compiler = std::stoi(ReadFileBytes(pidFile));
        EXPECT_NE(::kill(compiler, 0), 0) << "the compiler still runs";
        EXPECT_EQ(ReadFileBytes(book), "previous book");
    }
}

TEST_F(HostileCliTest, ASecondWriterGivesUpWithProjectInUse)
{
    const std::string before = ReadFileBytes(m_project);
    std::string model;
    ASSERT_TRUE(FromNativePath(m_project, model));
    CProjectLock held;
    ASSERT_EQ(held.Acquire(model), CProjectLock::acquired);

    CCliResult result = RunCli({"chapter", "add", m_project, "Guide"});
    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_NE(result.m_strErr.find("工程正被另一个程序修改"), std::string::npos) << result.m_strErr;
    EXPECT_NE(result.m_strErr.find(m_project), std::string::npos) << result.m_strErr;
    EXPECT_EQ(ReadFileBytes(m_project), before);

    // Readers do not wait for writers.
    EXPECT_EQ(RunCli({"tree", m_project}).m_nCode, 0);
}

TEST_F(HostileCliTest, AFifoAsProjectFileIsRefusedPromptly)
{
    const std::string fifo = m_temp.Native("Demo/Fifo.qmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    for (const char* command : {"tree", "sort"}) {
        std::vector<std::string> args{command, fifo};
        if (std::string(command) == "sort")
            args.push_back("");
        CCliResult result = RunCli(args);
        EXPECT_EQ(result.m_nCode, 1) << command;
        EXPECT_NE(result.m_strErr.find("不是普通文件"), std::string::npos) << result.m_strErr;
    }
}

// A hand-made file of 30,000 nested chapters (about 1.1 MB) crashed every
// command that walks the tree and made `tree --json` print hundreds of MB.
TEST_F(HostileCliTest, ATreeNestedTooDeepIsRefusedByEveryCommand)
{
    const int depth = 30000;
    std::string bytes;
    auto u32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(v >> (8 * i));
    };
    auto text = [&](const std::string& t) {
        u32(static_cast<std::uint32_t>(t.size()));
        bytes += t;
    };
    u32(0x12AB);
    u32(2);
    for (const char* name : {"m_strHhpFile", "m_strHhcFile", "m_strHhkFile"})
        text(name);
    u32(depth + 1);
    for (int i = 0; i <= depth; ++i) {
        u32(0);    // chapter
        u32(0x30); // flags
        text("C");
        text("");
        u32(static_cast<std::uint32_t>(i));
        u32(i < depth ? 1 : 0);
        if (i < depth)
            u32(static_cast<std::uint32_t>(i + 1));
        u32(0); // no source files
    }
    for (const char* setting : {"Deep", "index.htm", "MainWindow", "1.1 or later", "x"})
        text(setting);
    bytes += '\x86';
    u32(9);
    u32(15);
    u32(0x804);
    bytes += std::string(2, '\0');
    const std::string deep = m_temp.Native("Demo/Deep.qmp");
    ASSERT_TRUE(WriteFileBytes(deep, bytes));

    const std::vector<std::vector<std::string>> commands = {
        {"tree", deep},
        {"tree", deep, "--json"},
        {"settings", deep},
        {"build", deep},
        {"generate", deep},
        {"helpfiles", deep},
        {"chapter", "add", deep, "X"},
    };
    for (const auto& args : commands) {
        CCliResult result = RunCli(args);
        EXPECT_EQ(result.m_nCode, 1) << args[0];
        EXPECT_NE(result.m_strErr.find("章节嵌套超过 " + std::to_string(MAX_CHAPTER_DEPTH) + " 层"),
                  std::string::npos)
            << result.m_strErr;
        EXPECT_LT(result.m_strOut.size() + result.m_strErr.size(), 4096u) << args[0];
    }
    EXPECT_EQ(ReadFileBytes(deep), bytes);
}

TEST_F(HostileCliTest, ChapterAddStopsAtTheDepthLimit)
{
    std::string path;
    for (int depth = 1; depth <= MAX_CHAPTER_DEPTH; ++depth) {
        std::vector<std::string> args{"chapter", "add", m_project, "C"};
        if (!path.empty()) {
            args.push_back("--under");
            args.push_back(path);
        }
        CCliResult result = RunCli(args);
        ASSERT_EQ(result.m_nCode, 0) << depth << ": " << result.m_strErr;
        path += path.empty() ? "C" : "/C";
    }
    const std::string before = ReadFileBytes(m_project);
    CCliResult result = RunCli({"chapter", "add", m_project, "C", "--under", path});
    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_NE(result.m_strErr.find("章节最多嵌套 " + std::to_string(MAX_CHAPTER_DEPTH) + " 层"),
              std::string::npos)
        << result.m_strErr;
    EXPECT_EQ(ReadFileBytes(m_project), before);

    // What the limit lets in, every command can show.
    CCliResult tree = RunCli({"tree", m_project, "--json"});
    EXPECT_EQ(tree.m_nCode, 0) << tree.m_strErr;
}

// A 2 GiB header (sparse: it takes no disk space) was read whole by every
// command that imports. Each refuses it now at once, naming it and the bound;
// the chapter that lists it keeps what it had.
TEST_F(HostileCliTest, ASourcePastTheBoundIsRefusedUnreadByEveryImport)
{
    const std::string header = m_temp.Native("huge.h");
    ASSERT_TRUE(WriteFileBytes(header, ""));
    std::filesystem::resize_file(header, std::uintmax_t{2} << 30);
    const std::vector<std::string> commands[] = {
        {"parse", header},
        {"chapter", "add", m_project, "Huge", "--file", header},
        {"import", m_project, "Huge"},
        {"import", m_project},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        CCliResult result = RunCli(args);
        EXPECT_EQ(result.m_nCode, 1) << result.m_strErr;
        EXPECT_NE(result.m_strErr.find(header), std::string::npos) << result.m_strErr;
        EXPECT_NE(result.m_strErr.find("文件超过 64 MiB 的上限"), std::string::npos)
            << result.m_strErr;
    }
    EXPECT_EQ(TopTitles(), std::set<std::string>{"Huge"});
}

// The temporaries (".qm" and six letters or digits) and the run's mark below
// a documentation folder.
std::set<std::string> Leftovers(const std::string& docFiles)
{
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(docFiles)) {
        const std::string name = entry.path().filename().string();
        if ((name.size() == 9 && name.rfind(".qm", 0) == 0 &&
             name.find_first_not_of(
                 "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 3) ==
                 std::string::npos) ||
            name == ".quillmate-writing")
            found.insert(std::filesystem::relative(entry.path(), docFiles).string());
    }
    return found;
}

// A generation killed half-way (here by the file size limit, in the middle
// of writing its first page) leaves what it was writing: over a page that was
// there, its temporary in the class folder; where no page was, the page cut
// short at its name. The next run removes the temporary, wherever it is, and
// writes the cut page whole as its own; `status` never lists a temporary;
// while another run holds the folder's mark, its temporaries are left alone.
TEST_F(HostileCliTest, TemporariesOfAKilledRunAreRemovedByTheNextOne)
{
    const std::string header = m_temp.Native("shapes.h");
    const auto writeHeader = [&header](const char* mode) {
        return WriteFileBytes(header, std::string("class CShape\n{\npublic:\n    void Draw(") +
                                          mode + " nMode);\n    int Area() const;\n};\n");
    };
    ASSERT_TRUE(writeHeader("int"));
    ASSERT_EQ(RunCli({"chapter", "add", m_project, "Shapes", "--file", header}).m_nCode, 0);
    const std::string docFiles = m_temp.Native("Demo/DocFiles");

    const struct
    {
        const char* m_pszCommand;
        bool m_bPagesThere;
    } cases[] = {{"generate", false}, {"build", false}, {"generate", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.m_pszCommand) + (c.m_bPagesThere ? " over pages" : ""));
        std::filesystem::remove_all(docFiles);
        ASSERT_TRUE(writeHeader("int"));
        if (c.m_bPagesThere) {
            ASSERT_EQ(RunCli({"import", m_project}).m_nCode, 0);
            ASSERT_EQ(RunCli({c.m_pszCommand, m_project}).m_nCode, 0);
            ASSERT_TRUE(writeHeader("long"));
            if (std::string(c.m_pszCommand) == "generate") {
                ASSERT_EQ(RunCli({"import", m_project}).m_nCode, 0);
            }
        }
        pid_t child = ::fork();
        if (child == 0) {
            const struct rlimit noCore = {0, 0};
            const struct rlimit small = {256, 256};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::setrlimit(RLIMIT_FSIZE, &small);
            RunCli({c.m_pszCommand, m_project});
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        std::set<std::string> left = Leftovers(docFiles);
        EXPECT_EQ(left.erase(".quillmate-writing"), 1u);
        if (c.m_bPagesThere) {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left.begin()->rfind("Shapes/CShape/.qm", 0), 0u) << *left.begin();
        } else {
            EXPECT_EQ(left, std::set<std::string>{});
        }

        CCliResult listed = RunCli({"status", m_project});
        EXPECT_EQ(listed.m_nCode, 0) << listed.m_strErr;
        EXPECT_EQ(listed.m_strOut.find(".qm"), std::string::npos) << listed.m_strOut;

        CCliResult next = RunCli({c.m_pszCommand, m_project});
        EXPECT_EQ(next.m_nCode, 0) << next.m_strErr;
        EXPECT_EQ(next.m_strOut.find("tracking rule"), std::string::npos) << next.m_strOut;
        EXPECT_EQ(Leftovers(docFiles), std::set<std::string>{});
        for (const auto& entry : std::filesystem::recursive_directory_iterator(docFiles)) {
            if (entry.path().extension() == ".htm") {
                EXPECT_GT(entry.file_size(), 256u) << entry.path();
            }
        }
    }

    // A mark some other run holds: its temporaries may be under way.
    const std::string mark = docFiles + "/.quillmate-writing";
    const std::string temporary = docFiles + "/Shapes/CShape/.qmAbC123";
    ASSERT_TRUE(WriteFileBytes(temporary, "half a page"));
    const int fd = ::open(mark.c_str(), O_RDONLY | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    EXPECT_EQ(RunCli({"generate", m_project}).m_nCode, 0);
    EXPECT_TRUE(std::filesystem::exists(temporary));
    ::close(fd);
    EXPECT_EQ(RunCli({"generate", m_project}).m_nCode, 0);
    EXPECT_EQ(Leftovers(docFiles), std::set<std::string>{});
}

} // namespace
