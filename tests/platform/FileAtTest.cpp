#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "platform/FileAt.h"

namespace fs = std::filesystem;

namespace {

// What is at a name decides whether it is read: only a regular file, never
// through a link, never a FIFO (which would block), never past the bound.
TEST(FileAt, OnlyARegularFileWithinTheBoundIsRead)
{
    CTempDir dir;
    WriteFileBytes(dir.Native("file"), "12345");
    WriteFileBytes(dir.Native("empty"), "");
    fs::create_symlink(dir.Native("file"), dir.Native("link"));
    fs::create_directory(dir.Native("folder"));
    ASSERT_EQ(::mkfifo(dir.Native("fifo").c_str(), 0666), 0);
    const int fd = ::open(dir.GetNativePath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);

    const struct
    {
        const char* m_pszName;
        std::size_t m_nMax;
        int m_nResult;
        const char* m_pszBytes;
    } cases[] = {
        {"file", 5, READ_AT_OK, "12345"},      {"empty", 0, READ_AT_OK, ""},
        {"file", 4, READ_AT_TOO_LARGE, "old"}, {"missing", 10, READ_AT_MISSING, "old"},
        {"link", 10, READ_AT_NOT_FILE, "old"}, {"folder", 10, READ_AT_NOT_FILE, "old"},
        {"fifo", 10, READ_AT_NOT_FILE, "old"},
    };
    for (const auto& c : cases) {
        std::string bytes = "old";
        struct stat st = {};
        EXPECT_EQ(ReadFileAt(fd, c.m_pszName, bytes, c.m_nMax, &st), c.m_nResult) << c.m_pszName;
        EXPECT_EQ(bytes, c.m_pszBytes) << c.m_pszName;
        if (c.m_nResult == READ_AT_OK) {
            EXPECT_TRUE(S_ISREG(st.st_mode)) << c.m_pszName;
        }
    }
    std::string bytes;
    EXPECT_EQ(ReadFileAt(AT_FDCWD, "/dev/zero", bytes, 1 << 20), READ_AT_NOT_FILE);
    ::close(fd);
}

// A cache folder that is a link is no folder of the project's: nothing is
// read from it or written into it.
TEST(FileAt, FolderEntriesAreNeverReachedThroughALinkedFolder)
{
    CTempDir dir;
    fs::create_directory(dir.Native("outside"));
    WriteFileBytes(dir.Native("outside/entry"), "theirs");
    fs::create_directory_symlink(dir.Native("outside"), dir.Native("cache"));
    std::string bytes;
    EXPECT_FALSE(ReadFolderEntry(dir.Native("cache"), "entry", bytes, 100));
    EXPECT_FALSE(WriteFolderEntry(dir.Native("cache"), "entry", "ours", true));
    EXPECT_FALSE(RemoveFolderEntry(dir.Native("cache"), "entry"));
    EXPECT_EQ(ReadFileBytes(dir.Native("outside/entry")), "theirs");

    EXPECT_FALSE(WriteFolderEntry(dir.Native("own"), "entry", "ours", false));
    ASSERT_TRUE(WriteFolderEntry(dir.Native("own/"), "entry", "ours", true));
    ASSERT_TRUE(ReadFolderEntry(dir.Native("own"), "entry", bytes, 100));
    EXPECT_EQ(bytes, "ours");
    EXPECT_TRUE(RemoveFolderEntry(dir.Native("own"), "entry"));
    EXPECT_FALSE(fs::exists(dir.Native("own/entry")));
}

} // namespace
