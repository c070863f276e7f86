#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <functional>
#include <new>
#include <set>
#include <string>
#include <string_view>

#include "ProjectBytes.h"
#include "ProjectFixture.h"
#include "VortanParser/VortanParser.h"
#include "model/ContTreeNodeClass.h"
#include "project/ContentsCommands.h"
#include "project/ProjectLock.h"
#include "project/SafeFileWrite.h"

// Project folders that are someone else's: special files where the project's
// files should be, trees nested without end, two writers at once, and saves
// that died half-way.

namespace {

// 不是普通文件
const std::string NOT_REGULAR = "\xB2\xBB\xCA\xC7\xC6\xD5\xCD\xA8\xCE\xC4\xBC\xFE";
// 工程正被另一个程序修改
const std::string IN_USE = "\xB9\xA4\xB3\xCC\xD5\xFD\xB1\xBB\xC1\xED\xD2\xBB\xB8\xF6\xB3\xCC\xD0"
                           "\xF2\xD0\xDE\xB8\xC4";
// 章节嵌套超过 64 层
const std::string TOO_DEEP = "\xD5\xC2\xBD\xDA\xC7\xB6\xCC\xD7\xB3\xAC\xB9\xFD 64 \xB2\xE3";

// The bytes of a project whose chapters nest `depth` levels deep, one inside
// the other.
std::string NestedProjectBytes(int depth)
{
    CProjectBytes bytes;
    bytes.Header(2).HelpFileNames().I32(depth + 1);
    for (int i = 0; i <= depth; ++i) {
        if (i < depth)
            bytes.Chapter(0x30, i == 0 ? "" : "C" + std::to_string(i), i, {i + 1});
        else
            bytes.Chapter(0x30, "C" + std::to_string(i), i, {});
    }
    return bytes.DefaultSettings("Deep", 0x0804).NoKeywords().Get();
}

// The names in a native folder.
std::set<std::string> FolderNames(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

using HostileProjectTest = CProjectTest;

TEST_F(HostileProjectTest, AProjectFileThatIsNoRegularFileIsRefusedAtOnce)
{
    auto doc = NewProject("Demo");
    const std::string folder = m_temp.Native("Demo/");
    ASSERT_EQ(::mkfifo((folder + "Fifo.qmp").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("/dev/zero", (folder + "Zero.qmp").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/urandom", (folder + "Random.qmp").c_str()), 0);
    ASSERT_EQ(::mkdir((folder + "Folder.qmp").c_str(), 0777), 0);
    for (const char* name : {"Fifo", "Zero", "Random", "Folder"}) {
        SCOPED_TRACE(name);
        CQuillmateDoc other;
        std::string error;
        const std::string path = m_temp.Model("Demo\\") + name + ".qmp";
        EXPECT_FALSE(other.OnOpenDocument(path, error));
        EXPECT_NE(error.find(folder + name + ".qmp"), std::string::npos) << error;
        EXPECT_NE(error.find(NOT_REGULAR), std::string::npos) << error;
        EXPECT_EQ(other.GetRoot(), nullptr);
    }
}

TEST_F(HostileProjectTest, AProjectFileAboveTheBoundIsRefusedNamingTheBound)
{
    NewProject("Demo");
    // Sparse: no disk space is used for the hole.
    const std::string native = m_temp.Native("Demo/Huge.qmp");
    int fd = ::open(native.c_str(), O_WRONLY | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(CQuillmateDoc::MAX_PROJECT_FILE_BYTES) + 1), 0);
    ::close(fd);
    CQuillmateDoc doc;
    std::string error;
    EXPECT_FALSE(doc.OnOpenDocument(m_temp.Model("Demo\\Huge.qmp"), error));
    EXPECT_NE(error.find(" 256 MiB "), std::string::npos) << error;
}

// The local options file is read after the project: a special file there, or
// one past its bound (sparse, so it takes no disk space), leaves the source
// root as it was, does not hold the open up, and the warning says why.
TEST_F(HostileProjectTest, ALocalOptionsFileThatIsNoRegularFileIsPassedOver)
{
    auto doc = NewProject("Demo", "D:\\Src\\");
    doc.reset();
    const std::string lopt = m_temp.Native("Demo/Demo.lopt");
    SetLastSourceRoot("E:\\Last\\");
    // 文件超过 1 MiB 的上限
    const std::string tooLarge = "\xCE\xC4\xBC\xFE\xB3\xAC\xB9\xFD 1 MiB \xB5\xC4\xC9\xCF\xCF\xDE";
    struct SCase
    {
        const char* name;
        std::function<void()> make;
        std::string reason;
    };
    const SCase cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(lopt.c_str(), 0666), 0); }, NOT_REGULAR},
        {"/dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", lopt.c_str()), 0); }, NOT_REGULAR},
        {"1 MiB and a byte",
         [&] {
             ASSERT_TRUE(WriteFileBytes(lopt, ""));
             std::filesystem::resize_file(lopt, CLocalOpt::MAX_FILE_BYTES + 1);
         },
         tooLarge},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(lopt);
        c.make();
        CQuillmateDoc opened;
        std::string error;
        ASSERT_TRUE(opened.OnOpenDocument(m_temp.Model("Demo\\Demo.qmp"), error)) << error;
        EXPECT_EQ(opened.m_localOpt.m_strSourceRoot, "E:\\Last\\");
        EXPECT_NE(opened.GetLocalOptProblem().find(lopt + "\xA3\xBA" + c.reason), std::string::npos)
            << opened.GetLocalOptProblem();
        std::string reason;
        EXPECT_FALSE(opened.m_localOpt.Read(m_temp.Model("Demo\\Demo.lopt"), &reason));
        EXPECT_EQ(reason, c.reason);
    }
}

TEST_F(HostileProjectTest, ASourceThatIsNoRegularFileIsNotReadAndSaysWhy)
{
    ASSERT_EQ(::mkfifo(m_temp.Native("fifo.h").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("/dev/zero", m_temp.Native("zero.h").c_str()), 0);
    WriteFileBytes(m_temp.Native("real.h"), "class CReal\n{\npublic:\n    void Go();\n};\n");
    CContTreeNodeManual chapter;
    for (const char* name : {"fifo.h", "zero.h", "real.h"}) {
        SCOPED_TRACE(name);
        CVortanParser parser(chapter);
        parser.Parse(m_temp.Model(name));
        EXPECT_EQ(parser.GetReadError(), std::string(name) == "real.h" ? "" : NOT_REGULAR);
    }
    ASSERT_EQ(chapter.GetChildCount(), 1);
    EXPECT_EQ(chapter.GetChild(0)->GetTitle(), "CReal");
}

// 30,000 chapters one inside the other, about 1.1 MB: refused before anything
// walks the tree, with the limit in the message.
TEST_F(HostileProjectTest, TreesNestedDeeperThanTheLimitAreRefused)
{
    const int depths[] = {MAX_CHAPTER_DEPTH + 1, 30000};
    for (int depth : depths) {
        SCOPED_TRACE(depth);
        CQuillmateDoc doc;
        std::string error;
        EXPECT_FALSE(doc.LoadProjectData(NestedProjectBytes(depth), "Deep.qmp", error));
        EXPECT_NE(error.find("Deep.qmp"), std::string::npos) << error;
        EXPECT_NE(error.find(TOO_DEEP), std::string::npos) << error;
        EXPECT_EQ(doc.GetRoot(), nullptr);
    }

    // At the limit a class and its functions still fit below the deepest
    // chapter, and the tree saves to the same bytes.
    CQuillmateDoc doc;
    std::string error;
    const std::string atLimit = NestedProjectBytes(MAX_CHAPTER_DEPTH);
    ASSERT_TRUE(doc.LoadProjectData(atLimit, "Deep.qmp", error)) << error;
    EXPECT_EQ(doc.StoreProjectData(), atLimit);
    CContTreeNode* deepest = doc.GetRoot();
    while (deepest->GetChildCount() > 0)
        deepest = deepest->GetChild(0);
    ASSERT_EQ(deepest->GetDepth(), MAX_CHAPTER_DEPTH);
    static_cast<CContTreeNodeManual*>(deepest)
        ->FindOrAddClass("a.h", "CA")
        ->FindOrAddFunction("F", false);
    CQuillmateDoc reloaded;
    EXPECT_TRUE(reloaded.LoadProjectData(doc.StoreProjectData(), "Deep.qmp", error)) << error;
}

TEST_F(HostileProjectTest, InsertingAChapterStopsAtTheDepthLimit)
{
    auto doc = NewProject("Demo");
    CContTreeNode* parent = doc->GetRoot();
    for (int depth = 1; depth < MAX_CHAPTER_DEPTH; ++depth)
        parent = AddChapter(parent, "C" + std::to_string(depth));
    EXPECT_TRUE(CContentsCommands::IsDepthAllowed(parent));
    CContTreeNodeManual* last = CContentsCommands::InsertChapter(
        *doc, parent, std::make_unique<CContTreeNodeManual>(), false);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetDepth(), MAX_CHAPTER_DEPTH);

    EXPECT_FALSE(CContentsCommands::IsDepthAllowed(last));
    EXPECT_EQ(CContentsCommands::InsertChapter(*doc, last, std::make_unique<CContTreeNodeManual>(),
                                               false),
              nullptr);
    EXPECT_EQ(last->GetChildCount(), 0);
    // At the top level it still goes in.
    EXPECT_NE(
        CContentsCommands::InsertChapter(*doc, last, std::make_unique<CContTreeNodeManual>(), true),
        nullptr);
    EXPECT_NE(CContentsCommands::GetTooDeepMessage().find(" 64 "), std::string::npos);
}

TEST_F(HostileProjectTest, OneWriterAtATime)
{
    auto doc = NewProject("Demo");
    const std::string path = doc->GetPathName();
    std::string error;
    ASSERT_TRUE(doc->LockProject(path, error)) << error;

    // Another writer (another open file description, as in another process)
    // waits for its bound, then gives up with the path in the message.
    CQuillmateDoc second;
    EXPECT_FALSE(second.LockProject(path, error, 50));
    EXPECT_NE(error.find(IN_USE), std::string::npos) << error;
    EXPECT_NE(error.find(m_temp.Native("Demo/Demo.qmp")), std::string::npos) << error;

    // The holder saves under its own lock.
    AddChapter(doc->GetRoot(), "Guide");
    EXPECT_TRUE(doc->DoFileSave(error)) << error;

    doc->UnlockProject();
    EXPECT_TRUE(second.LockProject(path, error, 50)) << error;
    second.OnCloseDocument();

    // A folder that is not there has nothing to protect; the open that
    // follows reports the missing file.
    CQuillmateDoc nowhere;
    EXPECT_TRUE(nowhere.LockProject(m_temp.Model("Nowhere\\X.qmp"), error, 50));
}

TEST_F(HostileProjectTest, AChangeOnDiskSinceTheReadIsSeen)
{
    auto doc = NewProject("Demo");
    EXPECT_FALSE(doc->IsChangedOnDisk());

    CQuillmateDoc other;
    std::string error;
    ASSERT_TRUE(other.OnOpenDocument(doc->GetPathName(), error)) << error;
    AddChapter(other.GetRoot(), "FromElsewhere");
    ASSERT_TRUE(other.DoFileSave(error)) << error;
    EXPECT_TRUE(doc->IsChangedOnDisk());
    EXPECT_FALSE(other.IsChangedOnDisk());

    // Saving makes the file on disk this document's own again.
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    EXPECT_FALSE(doc->IsChangedOnDisk());
    EXPECT_TRUE(other.IsChangedOnDisk());

    // A file that is gone has nothing to lose.
    std::filesystem::remove(m_temp.Native("Demo/Demo.qmp"));
    EXPECT_FALSE(doc->IsChangedOnDisk());
}

// A save that dies between its write and its rename leaves the old project
// file whole and a temporary that nobody holds; the next save removes it.
TEST_F(HostileProjectTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFileAndNoLeftoverLater)
{
    auto doc = NewProject("Demo");
    const std::string folder = m_temp.Native("Demo");
    const std::string before = ReadFileBytes(folder + "/Demo.qmp");
    AddChapter(doc->GetRoot(), "Guide");

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The local options file is written first; the project file second.
        SetSafeWriteBeforeRenameHook([](const std::string&) {
            static int s_nWrites = 0;
            if (++s_nWrites == 2)
                ::_exit(0);
        });
        std::string error;
        doc->DoFileSave(error);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(ReadFileBytes(folder + "/Demo.qmp"), before);
    std::set<std::string> names = FolderNames(folder);
    ASSERT_EQ(names.size(), 3u);
    names.erase("Demo.qmp");
    names.erase("Demo.lopt");
    const std::string leftover = *names.begin();
    EXPECT_EQ(leftover.size(), 10u) << leftover;
    EXPECT_EQ(leftover.substr(0, 4), ".qm-") << leftover;

    // A temporary still being written (its writer holds it) stays; so does a
    // file of an earlier version whose process still runs. One whose process
    // is gone goes.
    const std::string live = folder + "/.qm-Live00";
    int liveFd = ::open(live.c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(liveFd, 0);
    ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);
    const std::string running = "Demo.qmp.tmp" + std::to_string(::getpid()) + "-0";
    const std::string dead = "Demo.qmp.tmp999999999-3";
    WriteFileBytes(folder + "/" + running, "x");
    WriteFileBytes(folder + "/" + dead, "x");

    std::string error;
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    ::close(liveFd);
    EXPECT_EQ(FolderNames(folder),
              (std::set<std::string>{"Demo.qmp", "Demo.lopt", ".qm-Live00", running}));
    CQuillmateDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(doc->GetPathName(), error)) << error;
    EXPECT_EQ(reopened.GetRoot()->GetChildCount(), 1);
}

// A save made in pieces that stops half-way, because a write failed or the
// maker threw, leaves the old file and no temporary.
TEST_F(HostileProjectTest, ASaveInPiecesThatStopsLeavesTheOldFileAndNoTemporary)
{
    auto doc = NewProject("Demo");
    const std::string folder = m_temp.Native("Demo");
    const std::string path = doc->GetPathName();
    const std::string before = ReadFileBytes(folder + "/Demo.qmp");
    const std::set<std::string> names = FolderNames(folder);
    std::string error;
    EXPECT_THROW(SafeWriteFilePieces(
                     path,
                     [](const std::function<bool(std::string_view)>& sink) {
                         sink("half of a project");
                         throw std::bad_alloc();
                     },
                     error),
                 std::bad_alloc);
    EXPECT_EQ(ReadFileBytes(folder + "/Demo.qmp"), before);
    EXPECT_EQ(FolderNames(folder), names);

    // Pieces written in order make the file.
    ASSERT_TRUE(SafeWriteFilePieces(
        path,
        [](const std::function<bool(std::string_view)>& sink) {
            sink("one ");
            sink("two");
        },
        error))
        << error;
    EXPECT_EQ(ReadFileBytes(folder + "/Demo.qmp"), "one two");
    EXPECT_EQ(FolderNames(folder), names);
}

// The project folder, the project file and its temporary all fit in a name
// of 255 bytes; the local options file takes exactly that.
TEST_F(HostileProjectTest, AProjectNameOf250CharactersSaves)
{
    const std::string name(250, 'n');
    auto doc = NewProject(name);
    ASSERT_NE(doc->GetRoot(), nullptr);
    AddChapter(doc->GetRoot(), "Guide");
    std::string error;
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    EXPECT_EQ(FolderNames(m_temp.Native(name)),
              (std::set<std::string>{name + ".qmp", name + ".lopt"}));
    CQuillmateDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(doc->GetPathName(), error)) << error;
    EXPECT_EQ(reopened.GetRoot()->GetChildCount(), 1);
    EXPECT_EQ(reopened.m_localOpt.m_strSourceRoot, "D:\\Src\\");
}

} // namespace
