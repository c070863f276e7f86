#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "TempDir.h"
#include "platform/FileSystem.h"

namespace {

// 中文 in GB2312 (model side) and UTF-8 (native side).
const std::string kGbName("\xD6\xD0\xCE\xC4");
const std::string kUtf8Name("\xE4\xB8\xAD\xE6\x96\x87");

class FileSystemTest : public ::testing::Test
{
protected:
    CTempDir m_tmp;
};

TEST_F(FileSystemTest, ExistenceAndFolderTests)
{
    ASSERT_TRUE(WriteFileBytes(m_tmp.Native("file.txt"), "x"));
    ASSERT_EQ(::mkdir(m_tmp.Native(kUtf8Name).c_str(), 0777), 0);

    EXPECT_TRUE(PathExists(m_tmp.Model("file.txt")));
    EXPECT_FALSE(IsFolder(m_tmp.Model("file.txt")));
    EXPECT_TRUE(PathExists(m_tmp.Model(kGbName)));
    EXPECT_TRUE(IsFolder(m_tmp.Model(kGbName)));
    EXPECT_TRUE(IsFolder(m_tmp.Model(kGbName + "\\")));
    EXPECT_FALSE(PathExists(m_tmp.Model("missing")));
    EXPECT_FALSE(IsFolder(m_tmp.Model("missing")));
    EXPECT_FALSE(PathExists(m_tmp.Model("\xFF\xFF"))); // cannot be mapped
}

TEST_F(FileSystemTest, CreateSingleFolderMakesOneLevelOnly)
{
    EXPECT_TRUE(CreateSingleFolder(m_tmp.Model(kGbName)));
    struct stat st;
    ASSERT_EQ(::stat(m_tmp.Native(kUtf8Name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    EXPECT_FALSE(CreateSingleFolder(m_tmp.Model(kGbName)));   // exists already
    EXPECT_FALSE(CreateSingleFolder(m_tmp.Model("a\\b\\c"))); // parent missing
    EXPECT_FALSE(PathExists(m_tmp.Model("a")));
}

TEST(FileTimeConversion, EpochsAndRounding)
{
    EXPECT_EQ(FileTimeFromUnixNanoseconds(0), 116444736000000000ULL);
    EXPECT_EQ(UnixNanosecondsFromFileTime(116444736000000000ULL), 0);
    EXPECT_EQ(FileTimeFromUnixNanoseconds(1700000000123456789LL), 133444736001234567ULL);
    EXPECT_EQ(FileTimeFromUnixNanoseconds(-1), 116444735999999999ULL);
    EXPECT_EQ(UnixNanosecondsFromFileTime(133444736001234567ULL), 1700000000123456700LL);
}

TEST_F(FileSystemTest, LastWriteTimeKeepsSubSecondPrecision)
{
    const std::string native = m_tmp.Native(kUtf8Name + ".htm");
    ASSERT_TRUE(WriteFileBytes(native, "<html>"));
    ASSERT_TRUE(SetFileMtime(native, 1700000000123456789LL));

    FileTime time = 0;
    ASSERT_TRUE(GetLastWriteTime(m_tmp.Model(kGbName + ".htm"), time));
    EXPECT_EQ(time, 133444736001234567ULL);

    // 100 ns later is a different time.
    ASSERT_TRUE(SetFileMtime(native, 1700000000123456889LL));
    ASSERT_TRUE(GetLastWriteTime(m_tmp.Model(kGbName + ".htm"), time));
    EXPECT_EQ(time, 133444736001234568ULL);

    FileTime untouched = 42;
    EXPECT_FALSE(GetLastWriteTime(m_tmp.Model("missing"), untouched));
    EXPECT_EQ(untouched, 42U);
}

TEST_F(FileSystemTest, OpenFileRefusesFolders)
{
    ASSERT_TRUE(WriteFileBytes(m_tmp.Native("f"), "abc"));
    ASSERT_EQ(::mkdir(m_tmp.Native("d").c_str(), 0777), 0);

    std::FILE* file = OpenFile(m_tmp.Model("f"), "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(OpenFile(m_tmp.Model("d"), "rb"), nullptr);
    EXPECT_EQ(OpenFile(m_tmp.Model("missing"), "rb"), nullptr);

    file = OpenFile(m_tmp.Model(kGbName + ".txt"), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(ReadFileBytes(m_tmp.Native(kUtf8Name + ".txt")), "");
}

TEST_F(FileSystemTest, ReadTextFileJoinsCrLfOnly)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"lone\rcr", "lone\rcr"},
        {"\r\r\n\n", "\r\n\n"},
        {"end\r", "end\r"},
        {"\r\n\r\n", "\n\n"},
        {"", ""},
        {std::string("z\0\r\n", 4), std::string("z\0\n", 3)},
    };
    for (const auto& [bytes, text] : cases) {
        ASSERT_TRUE(WriteFileBytes(m_tmp.Native("t.txt"), bytes));
        std::string out = "unchanged";
        ASSERT_TRUE(ReadTextFile(m_tmp.Model("t.txt"), out));
        EXPECT_EQ(out, text);
    }
}

TEST_F(FileSystemTest, ReadersFailOnMissingFileAndFolder)
{
    ASSERT_EQ(::mkdir(m_tmp.Native("d").c_str(), 0777), 0);
    for (const char* name : {"missing", "d"}) {
        std::string out = "unchanged";
        EXPECT_FALSE(ReadTextFile(m_tmp.Model(name), out));
        EXPECT_FALSE(ReadBinaryFile(m_tmp.Model(name), out));
        EXPECT_EQ(out, "unchanged");
    }
}

TEST_F(FileSystemTest, ReadBinaryFileReturnsEveryByte)
{
    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    ASSERT_TRUE(WriteFileBytes(m_tmp.Native("big.bin"), bytes));
    std::string out;
    ASSERT_TRUE(ReadBinaryFile(m_tmp.Model("big.bin"), out));
    EXPECT_EQ(out, bytes);
}

} // namespace
