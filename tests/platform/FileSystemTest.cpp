#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "TempDir.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"

namespace {

// 中文 in GB2312 (model side) and UTF-8 (native side).
const std::string kGbName("\xD6\xD0\xCE\xC4");
const std::string kUtf8Name("\xE4\xB8\xAD\xE6\x96\x87");
// 1 MiB, comfortably above the largest file read with it, the 300000 bytes of the binary test, so
// the bound never decides those results.
constexpr std::size_t kBound = std::size_t{1} << 20;

// Each test gets its own fixture object and with it its own temporary folder, so short names such
// as "f" or "d" can't collide between tests.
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
    // A trailing backslash must not hide a folder, since folder paths are often kept with one.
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
    // The failed call must not leave the first missing level, "a", behind.
    EXPECT_FALSE(PathExists(m_tmp.Model("a")));
}

TEST(FileTimeConversion, EpochsAndRounding)
{
    // A FileTime counts steps of 100 ns, and Unix time 0 lies at 116444736000000000. For the third
    // case, 1700000000123456789 / 100 is 17000000001234567 with 89 ns dropped, and adding the
    // offset gives 133444736001234567.
    EXPECT_EQ(FileTimeFromUnixNanoseconds(0), 116444736000000000ULL);
    EXPECT_EQ(UnixNanosecondsFromFileTime(116444736000000000ULL), 0);
    EXPECT_EQ(FileTimeFromUnixNanoseconds(1700000000123456789LL), 133444736001234567ULL);
    // Rounding goes down, not towards zero: 1 ns before the Unix epoch falls into the step before
    // it. Plain integer division would give the epoch itself.
    EXPECT_EQ(FileTimeFromUnixNanoseconds(-1), 116444735999999999ULL);
    // The way back can't restore the dropped 89 ns, so the value ends in 700 instead of 789.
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
    // 123456889 ns gives step 1234568 where 123456789 ns gave 1234567, so the last digit of the
    // result rises by one.
    EXPECT_EQ(time, 133444736001234568ULL);

    // A failed call must leave the caller's value as it was; 42 is merely a mark that would show a
    // write.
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
    // On Linux fopen can open a folder for reading and only the later reads fail, so OpenFile has
    // to turn folders away itself.
    EXPECT_EQ(OpenFile(m_tmp.Model("d"), "rb"), nullptr);
    EXPECT_EQ(OpenFile(m_tmp.Model("missing"), "rb"), nullptr);

    file = OpenFile(m_tmp.Model(kGbName + ".txt"), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // The file made under the GB2312 name is looked up under its UTF-8 name, and "wb" alone leaves
    // it empty.
    EXPECT_EQ(ReadFileBytes(m_tmp.Native(kUtf8Name + ".txt")), "");
}

TEST_F(FileSystemTest, ReadTextFileJoinsCrLfOnly)
{
    // A CR is dropped only when an LF follows directly. In "\r\r\n\n" the first CR is followed by
    // another CR and stays, the second joins its LF, and the last LF passes through. The lengths
    // given for the "z" strings keep the zero byte, which would otherwise end the literal.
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
        ASSERT_TRUE(ReadTextFile(m_tmp.Model("t.txt"), out, kBound));
        EXPECT_EQ(out, text);
    }
}

// A text written as a text-mode write writes it reads back as it was, except
// where it held CR LF itself: the CR stays, and the read joins only the pair.
TEST(TextLineEnds, ToCrLfWritesEveryLineFeedAsAPair)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"no end", "no end"},
        {"\n\n", "\r\n\r\n"},
        {"cr\r\n", "cr\r\r\n"},
        {"", ""},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(ToCrLf(text), bytes);
        std::string back = ToCrLf(text);
        CollapseCrLf(back);
        EXPECT_EQ(back, text);
    }
}

// Only regular files are read, and a FIFO with no writer must not hold the
// reader up: the test would hang here if it did.
TEST_F(FileSystemTest, ReadersRefuseWhatIsNotARegularFile)
{
    ASSERT_EQ(::mkdir(m_tmp.Native("d").c_str(), 0777), 0);
    ASSERT_EQ(::mkfifo(m_tmp.Native("fifo").c_str(), 0666), 0);
    // /dev/zero never ends, so a reader that followed this link and read until end of file would
    // not stop before its bound.
    ASSERT_EQ(::symlink("/dev/zero", m_tmp.Native("zero").c_str()), 0);
    // The target of a relative link is resolved from the folder holding the link, so this reaches
    // the FIFO made above.
    ASSERT_EQ(::symlink("fifo", m_tmp.Native("to-fifo").c_str()), 0);
    const std::pair<const char*, EReadFailure> cases[] = {
        {"missing", EReadFailure::cannotOpen}, {"d", EReadFailure::notRegular},
        {"fifo", EReadFailure::notRegular},    {"zero", EReadFailure::notRegular},
        {"to-fifo", EReadFailure::notRegular},
    };
    for (const auto& [name, expected] : cases) {
        std::string out = "unchanged";
        EReadFailure failure = EReadFailure::none;
        EXPECT_FALSE(ReadTextFile(m_tmp.Model(name), out, kBound, &failure)) << name;
        EXPECT_EQ(failure, expected) << name;
        // Reset, so that the cause checked next must come from the binary reader and can't be left
        // over from the text reader.
        failure = EReadFailure::none;
        EXPECT_FALSE(ReadBinaryFile(m_tmp.Model(name), out, kBound, &failure)) << name;
        EXPECT_EQ(failure, expected) << name;
        // One check covers both readers, as neither may have touched the string since it was set.
        EXPECT_EQ(out, "unchanged");
    }
}

TEST_F(FileSystemTest, ReadersRefuseFilesAboveTheirBound)
{
    ASSERT_TRUE(WriteFileBytes(m_tmp.Native("f"), std::string(4096, 'x')));
    std::string out = "unchanged";
    EReadFailure failure = EReadFailure::none;
    // The bound is inclusive: 4096 bytes pass with a bound of 4096 and are refused with 4095.
    EXPECT_TRUE(ReadBinaryFile(m_tmp.Model("f"), out, 4096, &failure));
    EXPECT_EQ(out.size(), 4096u);
    EXPECT_EQ(failure, EReadFailure::none);
    out = "unchanged";
    EXPECT_FALSE(ReadBinaryFile(m_tmp.Model("f"), out, 4095, &failure));
    EXPECT_EQ(failure, EReadFailure::tooLarge);
    EXPECT_EQ(out, "unchanged");

    // The source reader keeps the same bound.
    int nError = 0;
    // This reader reports through its return code instead of an EReadFailure, but it also keeps
    // the output when it refuses.
    EXPECT_EQ(ReadRegularTextFile(m_tmp.Model("f"), out, 4095, nError), REGULAR_READ_TOO_LARGE);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(ReadRegularTextFile(m_tmp.Model("f"), out, 4096, nError), REGULAR_READ_OK);
    EXPECT_EQ(out.size(), 4096u);
}

TEST_F(FileSystemTest, ReadFailuresNameTheirCauseAndTheBound)
{
    // 文件超过 64 MiB 的上限
    EXPECT_EQ(DescribeReadFailure(EReadFailure::tooLarge, std::size_t{64} << 20),
              "\xCE\xC4\xBC\xFE\xB3\xAC\xB9\xFD 64 MiB \xB5\xC4\xC9\xCF\xCF\xDE");
    // 1000 is no whole number of MiB, so the text gives the bound in bytes rather than a rounded
    // figure.
    EXPECT_NE(DescribeReadFailure(EReadFailure::tooLarge, 1000).find(" 1000 bytes "),
              std::string::npos);
    // 不是普通文件
    EXPECT_EQ(DescribeReadFailure(EReadFailure::notRegular, 0),
              "\xB2\xBB\xCA\xC7\xC6\xD5\xCD\xA8\xCE\xC4\xBC\xFE");
    EXPECT_EQ(DescribeReadFailure(EReadFailure::none, 0), "");
}

TEST_F(FileSystemTest, FileStampChangesWhenTheFileIsReplacedOrRewritten)
{
    ASSERT_TRUE(WriteFileBytes(m_tmp.Native("p"), "one"));
    std::string out;
    CFileStamp read;
    ASSERT_TRUE(ReadBinaryFile(m_tmp.Model("p"), out, kBound, nullptr, &read));
    CFileStamp now;
    ASSERT_TRUE(GetFileStamp(m_tmp.Model("p"), now));
    // The stamp handed out by the read equals one taken separately while the file is unchanged;
    // comparing the two later is how a change is noticed.
    EXPECT_EQ(now, read);

    // Same size, same inode, new time.
    struct timespec later[2] = {{0, UTIME_OMIT}, {read.m_nModifiedNs / 1000000000 + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, m_tmp.Native("p").c_str(), later, 0), 0);
    ASSERT_TRUE(GetFileStamp(m_tmp.Model("p"), now));
    EXPECT_FALSE(now == read);

    // Another file renamed over it, with the old time.
    ASSERT_TRUE(ReadBinaryFile(m_tmp.Model("p"), out, kBound, nullptr, &read));
    // "q" is written while "p" still exists, so the two can't share an inode. Size and content are
    // equal, and the time is copied below.
    ASSERT_TRUE(WriteFileBytes(m_tmp.Native("q"), "one"));
    // Seconds and nanoseconds are split from the stamp, so "q" gets the exact modification time of
    // "p" and a check of size and time alone would miss the replacement.
    struct timespec same[2] = {{0, UTIME_OMIT},
                               {read.m_nModifiedNs / 1000000000, read.m_nModifiedNs % 1000000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, m_tmp.Native("q").c_str(), same, 0), 0);
    ASSERT_EQ(std::rename(m_tmp.Native("q").c_str(), m_tmp.Native("p").c_str()), 0);
    ASSERT_TRUE(GetFileStamp(m_tmp.Model("p"), now));
    EXPECT_FALSE(now == read);
    EXPECT_FALSE(GetFileStamp(m_tmp.Model("missing"), now));
}

TEST_F(FileSystemTest, ReadBinaryFileReturnsEveryByte)
{
    std::string bytes;
    // 7 and 256 share no factor, so i * 7 % 256 runs through all 256 byte values, zero, CR and LF
    // included, before it repeats.
    for (int i = 0; i < 300000; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    ASSERT_TRUE(WriteFileBytes(m_tmp.Native("big.bin"), bytes));
    std::string out;
    ASSERT_TRUE(ReadBinaryFile(m_tmp.Model("big.bin"), out, kBound));
    EXPECT_EQ(out, bytes);
}

} // namespace
