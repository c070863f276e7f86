/*
 * Checks that a folder watch notices changes made after Start anywhere below the watched folder.
 * Each test builds a small real tree, starts the watch, changes or merely reads something, and
 * asks IsQuiet. Once a change has been seen the answer stays false, so the tests call Start again
 * before each new question. An optional second argument of Start leaves out dot files directly in
 * the watched folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/FolderWatch.h"

namespace {

namespace fs = std::filesystem;

// A documentation folder with a class folder and a page.
void MakeFolder(const CTempDir& dir)
{
    fs::create_directories(dir.Native("Doc/Guide/CFoo"));
    std::ofstream(dir.Native("Doc/Guide/CFoo/Bar.htm")) << "page";
}

TEST(FolderWatch, EveryChangeBelowTheFolderEndsTheQuiet)
{
    struct SCase
    {
        const char* name;
        std::function<void(const CTempDir&)> change;
    };
    // The changes cover content, attributes, names and the set of entries, at the top and two
    // levels down, since a watch on the top folder alone would miss the deeper ones.
    const std::vector<SCase> cases = {
        {"a page written",
         [](const CTempDir& d) { std::ofstream(d.Native("Doc/Guide/CFoo/Bar.htm")) << "mine"; }},
        {"a page touched",
         [](const CTempDir& d) {
             // A null time array sets both file times to now. The content stays the same, so only
             // the attributes change.
             ASSERT_EQ(
                 ::utimensat(AT_FDCWD, d.Native("Doc/Guide/CFoo/Bar.htm").c_str(), nullptr, 0), 0);
         }},
        {"a page removed",
         [](const CTempDir& d) { fs::remove(d.Native("Doc/Guide/CFoo/Bar.htm")); }},
        {"a page renamed",
         [](const CTempDir& d) {
             fs::rename(d.Native("Doc/Guide/CFoo/Bar.htm"), d.Native("Doc/Guide/CFoo/Baz.htm"));
         }},
        {"a file made at the top",
         [](const CTempDir& d) { std::ofstream(d.Native("Doc/new.htm")) << "x"; }},
        {"a folder made",
         [](const CTempDir& d) { fs::create_directory(d.Native("Doc/Guide/CNew")); }},
        {"a folder removed", [](const CTempDir& d) { fs::remove_all(d.Native("Doc/Guide/CFoo")); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, because some changes remove or rename the page that the other
        // cases need.
        CTempDir dir;
        MakeFolder(dir);
        CFolderWatch watch;
        // Started only after the tree is complete, so making it can't count as a change.
        watch.Start(dir.Native("Doc"));
        EXPECT_TRUE(watch.IsQuiet());
        c.change(dir);
        EXPECT_FALSE(watch.IsQuiet());
        EXPECT_FALSE(watch.IsQuiet()) << "the quiet stays ended";
        watch.Start(dir.Native("Doc"));
        EXPECT_TRUE(watch.IsQuiet()) << "until the next start";
    }
}

TEST(FolderWatch, ReadingAndLookingChangeNothingAndAMissingFolderIsNeverQuiet)
{
    CTempDir dir;
    MakeFolder(dir);
    CFolderWatch watch;
    watch.Start(dir.Native("Doc"));
    std::string bytes;
    // Opening, reading and closing a file, and the stat below, must not end the quiet, or a
    // program would disturb its own watch just by looking at the pages.
    std::ifstream(dir.Native("Doc/Guide/CFoo/Bar.htm")) >> bytes;
    struct stat st;
    ASSERT_EQ(::stat(dir.Native("Doc/Guide/CFoo/Bar.htm").c_str(), &st), 0);
    EXPECT_TRUE(watch.IsQuiet());

    // A folder that can't be watched counts as changed, so a caller never takes a failed start for
    // "nothing happened". A watch that was never started answers the same way.
    watch.Start(dir.Native("Missing"));
    EXPECT_FALSE(watch.IsQuiet());
    CFolderWatch never;
    EXPECT_FALSE(never.IsQuiet());
}

} // namespace

namespace {

TEST(FolderWatch, DotFilesAtTheTopCanBeLeftOut)
{
    CTempDir dir;
    MakeFolder(dir);
    CFolderWatch watch;
    watch.Start(dir.Native("Doc"), true);
    std::ofstream(dir.Native("Doc/.cache")) << "state";
    // Both the old and the new name start with a dot, so the rename is left out like the write
    // before it.
    fs::rename(dir.Native("Doc/.cache"), dir.Native("Doc/.cache2"));
    EXPECT_TRUE(watch.IsQuiet());
    std::ofstream(dir.Native("Doc/Guide/.hidden")) << "x";
    EXPECT_FALSE(watch.IsQuiet()) << "only at the top";

    // The quiet ended above, so each further check needs its own start, again with dot files left
    // out.
    watch.Start(dir.Native("Doc"), true);
    std::ofstream(dir.Native("Doc/index.htm")) << "x";
    EXPECT_FALSE(watch.IsQuiet());
    watch.Start(dir.Native("Doc"), true);
    // The leading dot excuses files only; a new folder at the top ends the quiet whatever its
    // name.
    fs::create_directory(dir.Native("Doc/.folder"));
    EXPECT_FALSE(watch.IsQuiet()) << "folders always count";
}

} // namespace
