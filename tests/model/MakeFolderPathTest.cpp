#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "TempDir.h"
#include "model/FolderPath.h"

namespace {

bool NativeFolderExists(const std::string& native)
{
    struct stat st;
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(MakeFolderPath, CreatesEveryMissingLevel)
{
    CTempDir tmp;
    MakeFolderPath(tmp.Model("Demo\\DocFiles\\Guide\\CFoo\\"));
    EXPECT_TRUE(NativeFolderExists(tmp.Native("Demo/DocFiles/Guide/CFoo")));

    // Without a trailing backslash, and below a folder that exists.
    MakeFolderPath(tmp.Model("Demo\\DocFiles\\Other"));
    EXPECT_TRUE(NativeFolderExists(tmp.Native("Demo/DocFiles/Other")));

    // GB2312 folder names reach the file system as UTF-8.
    MakeFolderPath(tmp.Model("\xD6\xD0\xCE\xC4\\\xB9\xFA\\")); // 中文\国
    EXPECT_TRUE(NativeFolderExists(tmp.Native("\xE4\xB8\xAD\xE6\x96\x87/\xE5\x9B\xBD")));
}

TEST(MakeFolderPath, LeavesAnExistingPathAlone)
{
    CTempDir tmp;
    ASSERT_EQ(::mkdir(tmp.Native("Docs").c_str(), 0777), 0);
    ASSERT_TRUE(WriteFileBytes(tmp.Native("Docs/keep.htm"), "keep"));
    MakeFolderPath(tmp.Model("Docs\\"));
    MakeFolderPath(tmp.Model("Docs"));
    EXPECT_EQ(ReadFileBytes(tmp.Native("Docs/keep.htm")), "keep");

    // A file in the way: nothing below it can be made, and it stays a file.
    MakeFolderPath(tmp.Model("Docs\\keep.htm\\sub\\"));
    EXPECT_EQ(ReadFileBytes(tmp.Native("Docs/keep.htm")), "keep");
}

TEST(MakeFolderPath, PathWithoutInnerBackslashCreatesNothing)
{
    // Only the leading backslash: the root folder is never searched for a
    // separator, so this would be created directly in the root if the first
    // character were examined.
    const std::string name = "quillmate-mfp-" + std::to_string(::getpid());
    MakeFolderPath("\\" + name);
    const bool created = NativeFolderExists("/" + name);
    if (created)
        ::rmdir(("/" + name).c_str());
    EXPECT_FALSE(created);

    MakeFolderPath("");
    MakeFolderPath("\\");
    MakeFolderPath("C:");
}

TEST(MakeFolderPath, PathsLongerThan260Characters)
{
    CTempDir tmp;
    std::string relative;
    for (int i = 0; i < 30; ++i)
        relative += "level-" + std::to_string(i) + "-abcdefghij\\";
    const std::string path = tmp.Model(relative);
    ASSERT_GT(path.size(), 260U);
    MakeFolderPath(path);
    std::string native = relative;
    for (char& c : native) {
        if (c == '\\')
            c = '/';
    }
    EXPECT_TRUE(NativeFolderExists(tmp.Native(native)));
}

} // namespace
