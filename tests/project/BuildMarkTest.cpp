#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "TempDir.h"
#include "project/BuildMark.h"

namespace fs = std::filesystem;

namespace {

// A chapter of many class folders is hashed a folder per thread: a change in
// any of them, at the start, the middle or the end of the chapter, changes
// the digest all the same, and nothing else does.
TEST(BuildMark, TheDigestSeesAChangeInAnyFolderOfABigChapter)
{
    CTempDir dir;
    const std::string chapter = dir.Native("DocFiles/Guide/");
    const auto make = [&] {
        fs::remove_all(dir.Native("DocFiles"));
        for (int i = 0; i < 40; ++i) {
            const std::string folder = chapter + "C" + std::to_string(100 + i);
            fs::create_directories(folder + "/Nested");
            ASSERT_TRUE(WriteFileBytes(folder + "/F.htm", "page"));
            ASSERT_TRUE(WriteFileBytes(folder + "/Nested/G.htm", "page"));
            ASSERT_TRUE(SetFileMtime(folder + "/F.htm", 1'000'000'000));
        }
    };
    CBuildMark mark;
    mark.m_strDocFiles = dir.Model("DocFiles\\");

    const struct
    {
        const char* m_pszWhy;
        std::function<void()> m_change;
        bool m_bChanged;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a page touched in the first folder",
         [&] { ASSERT_TRUE(SetFileMtime(chapter + "C100/F.htm", 2'000'000'000)); }, true},
        {"a page rewritten in a middle folder",
         [&] { ASSERT_TRUE(WriteFileBytes(chapter + "C120/F.htm", "pagE")); }, true},
        {"a page removed deep in the last folder",
         [&] { fs::remove(chapter + "C139/Nested/G.htm"); }, true},
        {"a folder renamed", [&] { fs::rename(chapter + "C130", chapter + "C130x"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszWhy);
        make();
        const std::optional<std::uint64_t> before = mark.DigestInputs();
        ASSERT_TRUE(before.has_value());
        EXPECT_EQ(mark.DigestInputs(), before);
        c.m_change();
        const std::optional<std::uint64_t> after = mark.DigestInputs();
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(*after != *before, c.m_bChanged);
    }
}

} // namespace
