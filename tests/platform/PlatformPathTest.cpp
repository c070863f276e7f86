/*
 * Checks the mapping between the Windows form of a path, with backslashes and GB2312 text, and the
 * native form, with slashes and UTF-8. Tables of pairs are run through each direction, and paths
 * read from the native side are also mapped back to prove that nothing is lost. Text that one side
 * can't express is refused, and the output stays unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/PlatformPath.h"

namespace {

// One path in both forms. The tests for both directions use it, so which member is the input
// depends on the test.
struct PathCase
{
    std::string win;
    std::string native;
};

TEST(PlatformPath, ToNativeMapsDriveSeparatorsAndCodePage)
{
    // The drive letter is dropped and the rest starts at the root, even for "C:Docs", which has no
    // backslash after the colon. Different drives thus fall onto one tree, and the letter can't be
    // recovered from the native path.
    const PathCase cases[] = {
        {"C:\\Docs\\a.h", "/Docs/a.h"},
        {"d:\\Src\\", "/Src/"},
        {"C:", "/"},
        {"C:\\", "/"},
        {"C:Docs", "/Docs"},
        {"\\home\\me", "/home/me"},
        {"Docs\\a.h", "Docs/a.h"},
        {"a.h", "a.h"},
        {"", ""},
        {"..\\up", "../up"},
        {"\\tmp\\\xD6\xD0\xCE\xC4\\x.h", "/tmp/\xE4\xB8\xAD\xE6\x96\x87/x.h"}, // 中文
        {"1:\\x", "1:/x"},                                                     // not a drive letter
    };
    for (const PathCase& c : cases) {
        std::string out;
        ASSERT_TRUE(ToNativePath(c.win, out)) << c.win;
        EXPECT_EQ(out, c.native) << c.win;
    }
}

TEST(PlatformPath, ToNativeRejectsUnconvertibleText)
{
    // The last path has an explicit length of 8 to keep its zero byte, at which a C file function
    // would end the name early, reaching "/tmp/a" instead.
    const std::string cases[] = {
        "\\tmp\\\xFF\xFF",
        "C:\\a\xD6",
        std::string("\\tmp\\a\0b", 8),
    };
    for (const std::string& win : cases) {
        std::string out = "unchanged";
        EXPECT_FALSE(ToNativePath(win, out));
        EXPECT_EQ(out, "unchanged");
    }
}

TEST(PlatformPath, FromNativeMapsSeparatorsAndCodePage)
{
    const PathCase cases[] = {
        {"\\home\\me", "/home/me"},
        {"rel\\a.h", "rel/a.h"},
        {"\\", "/"},
        {"\\\xD6\xD0\xCE\xC4\\x", "/\xE4\xB8\xAD\xE6\x96\x87/x"}, // 中文
    };
    for (const PathCase& c : cases) {
        std::string out;
        ASSERT_TRUE(FromNativePath(c.native, out)) << c.native;
        EXPECT_EQ(out, c.win) << c.native;
        // Mapping back must give the same native path, or a file found on disk could not be opened
        // again.
        std::string back;
        ASSERT_TRUE(ToNativePath(out, back));
        EXPECT_EQ(back, c.native);
    }
}

TEST(PlatformPath, FromNativeRejectsWhatTheWindowsFormCannotHold)
{
    // A backslash inside a native name would become a separator: "/tmp/a\b" would come back as
    // "/tmp/a/b", a different file.
    const char* cases[] = {
        "/tmp/a\\b",             // a backslash inside a name
        "/tmp/\xC3\x28",         // broken UTF-8
        "/tmp/\xF0\x9F\x98\x80", // no GB2312 form
    };
    for (const char* native : cases) {
        std::string out = "unchanged";
        EXPECT_FALSE(FromNativePath(native, out)) << native;
        EXPECT_EQ(out, "unchanged");
    }
}

// A drive letter or a leading backslash makes a path not relative, so "C:x" counts as absolute
// here, in line with how ToNativePath roots it. The empty path is relative.
TEST(PlatformPath, PathIsRelative)
{
    // A high byte before the colon is no drive letter.
    const std::pair<const char*, bool> cases[] = {
        {"C:\\x", false}, {"z:", false},   {"C:x", false},  {"\\x", false},     {"x\\y", true},
        {"", true},       {"..\\x", true}, {"1:\\x", true}, {"\xC4:\\x", true},
    };
    for (const auto& [path, relative] : cases)
        EXPECT_EQ(PathIsRelative(path), relative) << path;
}

} // namespace
