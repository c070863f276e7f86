/*
 * Pins the byte layout of the local options file, which stores the source root, and how reading
 * and writing it fail. A file is an eight-byte header, a four-byte length and the text. Read
 * changes the root only once the whole file proves valid, so a failed read leaves the caller's
 * value alone. The last test covers joining relative paths to that root.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "GoldenFile.h"
#include "TempDir.h"
#include "platform/PlatformPath.h"
#include "project/LocalOpt.h"

using namespace std::string_view_literals;

namespace {

// Four bytes of magic, then version 1 in little-endian order. The sv suffix keeps the embedded
// zero bytes, where a plain C string would end after two.
const std::string_view HEADER = "\x9C\xF3\x00\x00\x01\x00\x00\x00"sv;

} // namespace

TEST(LocalOpt, WritesTheSourceRootAfterTheHeader)
{
    CTempDir dir;
    CLocalOpt opt;
    opt.m_strSourceRoot = "D:\\Src\\";
    ASSERT_TRUE(opt.Write(dir.Model("Demo.lopt")));
    EXPECT_EQ(ReadFileBytes(dir.Native("Demo.lopt")), ReadGolden("project/Demo.lopt"));

    CLocalOpt read;
    // A stale value shows that a successful read replaces the root.
    read.m_strSourceRoot = "old\\";
    ASSERT_TRUE(read.Read(dir.Model("Demo.lopt")));
    EXPECT_EQ(read.m_strSourceRoot, "D:\\Src\\");

    // An empty root is the length 0 and no text.
    opt.m_strSourceRoot.clear();
    ASSERT_TRUE(opt.Write(dir.Model("Demo.lopt")));
    EXPECT_EQ(ReadFileBytes(dir.Native("Demo.lopt")),
              std::string(HEADER) + std::string("\x00\x00\x00\x00"sv));
    ASSERT_TRUE(read.Read(dir.Model("Demo.lopt")));
    EXPECT_EQ(read.m_strSourceRoot, "");
}

TEST(LocalOpt, FailedReadsKeepThePreviousSourceRoot)
{
    const struct
    {
        const char* name;
        // Each entry breaks one thing: the magic and version cases carry a valid zero length, so
        // only the header can reject them. The cut text promises 7 bytes but holds 3, and FF FF FF
        // FF is -1 as a signed length.
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"short header", std::string(HEADER.substr(0, 6))},
        {"other magic", std::string("\x9D\xF3\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00"sv)},
        {"version 2", std::string("\x9C\xF3\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00"sv)},
        {"no text record", std::string(HEADER)},
        {"text cut short", std::string(HEADER) + std::string("\x07\x00\x00\x00"sv) + "D:\\"},
        {"negative length", std::string(HEADER) + std::string("\xFF\xFF\xFF\xFF"sv) + "D:\\"},
    };
    CTempDir dir;
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileBytes(dir.Native("bad.lopt"), c.bytes));
        CLocalOpt opt;
        opt.m_strSourceRoot = "C:\\Keep\\";
        EXPECT_FALSE(opt.Read(dir.Model("bad.lopt"))) << c.name;
        EXPECT_EQ(opt.m_strSourceRoot, "C:\\Keep\\") << c.name;
    }

    CLocalOpt opt;
    opt.m_strSourceRoot = "C:\\Keep\\";
    EXPECT_FALSE(opt.Read(dir.Model("missing.lopt")));
    EXPECT_FALSE(opt.Read(""));
    EXPECT_EQ(opt.m_strSourceRoot, "C:\\Keep\\");
}

TEST(LocalOpt, WriteFailsWithoutAPlaceToWrite)
{
    CTempDir dir;
    CLocalOpt opt;
    opt.m_strSourceRoot = "D:\\Src\\";
    EXPECT_FALSE(opt.Write(""));
    // Write does not create the missing folder.
    EXPECT_FALSE(opt.Write(dir.Model("no such folder\\Demo.lopt")));
}

TEST(LocalOpt, MakeAbsoluteResolvesRelativePathsOnly)
{
    CLocalOpt opt;
    opt.m_strSourceRoot = "D:\\Src\\";
    EXPECT_EQ(MakeAbsolute(opt.m_strSourceRoot, "lib\\a.h"), "D:\\Src\\lib\\a.h");
    EXPECT_EQ(MakeAbsolute(opt.m_strSourceRoot, "C:\\x\\a.h"), "C:\\x\\a.h");
    EXPECT_EQ(MakeAbsolute(opt.m_strSourceRoot, "\\x\\a.h"), "\\x\\a.h");
    EXPECT_EQ(MakeAbsolute(opt.m_strSourceRoot, ""), "D:\\Src\\");
}
