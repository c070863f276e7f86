#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/AtomicFile.h"

namespace {

// The names in a folder, so that a test sees any temporary file left behind.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so sorting is what makes the lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_dir.Native("out"));
        m_nFd = ::open(m_dir.Native("out").c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(m_nFd, 0);
    }
    void TearDown() override
    {
        // The simulated failure is static and would carry over into later tests. TearDown runs
        // even after a failed assertion, so the reset belongs here and not at the end of a test.
        CAtomicFile::SetWriteFailureForTest(0);
        ::close(m_nFd);
    }

    int Write(const std::string& name, std::string_view bytes)
    {
        // Writes without the durable option; m_nErrno and m_stamp receive the outputs that the
        // tests inspect afterwards.
        return CAtomicFile::WriteAt(m_nFd, name, bytes, false, m_nErrno, &m_stamp);
    }

    CTempDir m_dir;
    int m_nFd = -1;
    int m_nErrno = 0;
    SFileStamp m_stamp;
};

} // namespace

TEST_F(AtomicFileTest, ReplacesTheFileWholeAndReportsItsStamp)
{
    // The old text is longer on purpose. Overwriting in place without truncating would leave "new
    // page, longer than the new".
    ASSERT_TRUE(WriteFileBytes(m_dir.Native("out/page.htm"), "old page, longer than the new"));
    ASSERT_EQ(Write("page.htm", "new"), ATOMIC_OK);
    EXPECT_EQ(ReadFileBytes(m_dir.Native("out/page.htm")), "new");
    EXPECT_EQ(Names(m_dir.Native("out")), std::vector<std::string>{"page.htm"});
    struct stat st;
    ASSERT_EQ(::stat(m_dir.Native("out/page.htm").c_str(), &st), 0);
    // The stamp must describe the file as it stands under its final name, so that a later stat of
    // an untouched file compares equal.
    EXPECT_EQ(m_stamp, SFileStamp::FromStat(st));

    // Durable writes give the same result.
    ASSERT_EQ(CAtomicFile::WriteAt(m_nFd, "page.htm", "durable", true, m_nErrno), ATOMIC_OK);
    EXPECT_EQ(ReadFileBytes(m_dir.Native("out/page.htm")), "durable");
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    ASSERT_TRUE(WriteFileBytes(m_dir.Native("out/page.htm"), "old page"));
    CAtomicFile::SetWriteFailureForTest(ENOSPC);
    EXPECT_EQ(Write("page.htm", "new page"), ATOMIC_FAILED);
    EXPECT_EQ(m_nErrno, ENOSPC);
    EXPECT_EQ(ReadFileBytes(m_dir.Native("out/page.htm")), "old page");
    EXPECT_EQ(Names(m_dir.Native("out")), std::vector<std::string>{"page.htm"});
    EXPECT_FALSE(CAtomicFile::DescribeError(ENOSPC).empty());
}

TEST_F(AtomicFileTest, NeverWritesThroughALinkNorOverAFolder)
{
    ASSERT_TRUE(WriteFileBytes(m_dir.Native("outside.txt"), "someone else's file"));
    std::filesystem::create_symlink(m_dir.Native("outside.txt"), m_dir.Native("out/link.htm"));
    // The target does not exist, so a check that follows links would see no file at all and could
    // go on to create it. The link itself has to be examined.
    std::filesystem::create_symlink(m_dir.Native("nowhere.txt"), m_dir.Native("out/dangling.htm"));
    std::filesystem::create_directories(m_dir.Native("out/folder.htm"));

    EXPECT_EQ(Write("link.htm", "page"), ATOMIC_LINK);
    EXPECT_EQ(Write("dangling.htm", "page"), ATOMIC_LINK);
    EXPECT_EQ(Write("folder.htm", "page"), ATOMIC_NOT_FILE);
    // Belongs to the folder case, the last of the three writes, since each call shares m_nErrno.
    EXPECT_EQ(m_nErrno, EISDIR);

    EXPECT_EQ(ReadFileBytes(m_dir.Native("outside.txt")), "someone else's file");
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir.Native("out/link.htm")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Native("nowhere.txt")));
    EXPECT_EQ(Names(m_dir.Native("out")),
              (std::vector<std::string>{"dangling.htm", "folder.htm", "link.htm"}));
}

TEST_F(AtomicFileTest, FoldersAreOpenedWithoutFollowingLinks)
{
    std::filesystem::create_directories(m_dir.Native("elsewhere"));
    std::filesystem::create_directory_symlink(m_dir.Native("elsewhere"), m_dir.Native("out/CLink"));
    ASSERT_TRUE(WriteFileBytes(m_dir.Native("out/CFile"), "a file"));

    // The rows run in order on the same folder: the first creates CNew and the second has to
    // accept it as it is.
    struct Case
    {
        const char* name;
        int nExpected;
    } cases[] = {
        {"CNew", ATOMIC_OK},        // created
        {"CNew", ATOMIC_OK},        // exists already
        {"CLink", ATOMIC_LINK},     // a linked folder
        {"CFile", ATOMIC_NOT_FILE}, // a regular file in its place
    };
    for (const Case& c : cases) {
        int fd = -1;
        EXPECT_EQ(CAtomicFile::OpenFolderAt(m_nFd, c.name, true, fd, m_nErrno), c.nExpected)
            << c.name;
        // A descriptor is handed out only on success, and the caller then owns it and must close
        // it.
        EXPECT_EQ(fd >= 0, c.nExpected == ATOMIC_OK) << c.name;
        if (fd >= 0)
            ::close(fd);
    }
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.Native("out/CNew")));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.Native("elsewhere")));
}

TEST_F(AtomicFileTest, WritesByModelPath)
{
    int nErrno = 0;
    EXPECT_EQ(CAtomicFile::Write(m_dir.Model("out\\by path.txt"), "text", false, nErrno),
              ATOMIC_OK);
    EXPECT_EQ(ReadFileBytes(m_dir.Native("out/by path.txt")), "text");
    // The missing parent folder is not created; the write fails with ENOENT.
    EXPECT_EQ(CAtomicFile::Write(m_dir.Model("missing\\x.txt"), "text", false, nErrno),
              ATOMIC_FAILED);
    EXPECT_EQ(nErrno, ENOENT);
}

// The project files' writes: a temporary held while it is written (so that
// a remover of dead writers' leftovers passes it over), a link at the target
// replaced with the mode of the file it named, and a maker that throws
// leaving nothing behind.
TEST_F(AtomicFileTest, HeldWritesReplaceALinkAndLeaveNothingWhenTheMakerThrows)
{
    ASSERT_TRUE(WriteFileBytes(m_dir.Native("real.qmp"), "old"));
    ASSERT_EQ(::chmod(m_dir.Native("real.qmp").c_str(), 0640), 0);
    std::filesystem::create_symlink(m_dir.Native("real.qmp"), m_dir.Native("out/Demo.qmp"));

    CAtomicFile::SOptions options;
    options.bDurable = true;
    options.bHeld = true;
    options.bReplaceLink = true;
    std::string seen;
    bool bHeldThen = false;
    options.beforeRename = [&](const std::string& temporary) {
        seen = temporary;
        const int fd = ::openat(m_nFd, temporary.c_str(), O_RDONLY);
        bHeldThen = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0)
            ::close(fd);
    };
    const auto make = [](const CAtomicFile::PieceSink& sink) {
        sink("new ");
        sink("project");
    };
    ASSERT_EQ(CAtomicFile::WriteWith(m_nFd, "Demo.qmp", make, options, m_nErrno), ATOMIC_OK)
        << m_nErrno;
    EXPECT_TRUE(CAtomicFile::IsHeldTemporaryName(seen)) << seen;
    EXPECT_TRUE(bHeldThen);
    EXPECT_FALSE(std::filesystem::is_symlink(m_dir.Native("out/Demo.qmp")));
    EXPECT_EQ(ReadFileBytes(m_dir.Native("out/Demo.qmp")), "new project");
    EXPECT_EQ(ReadFileBytes(m_dir.Native("real.qmp")), "old");
    struct stat st;
    ASSERT_EQ(::stat(m_dir.Native("out/Demo.qmp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const auto half = [](const CAtomicFile::PieceSink& sink) {
        sink("half");
        throw std::runtime_error("maker failed");
    };
    EXPECT_THROW(CAtomicFile::WriteWith(m_nFd, "Demo.qmp", half, options, m_nErrno),
                 std::runtime_error);
    EXPECT_EQ(ReadFileBytes(m_dir.Native("out/Demo.qmp")), "new project");
    EXPECT_EQ(Names(m_dir.Native("out")), std::vector<std::string>{"Demo.qmp"});
}
