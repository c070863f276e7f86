#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LogRecorder.h"
#include "ModelTree.h"
#include "TempDir.h"
#include "model/PageGeneration.h"
#include "model/PagePrestat.h"
#include "model/PageRecord.h"
#include "model/PageWriter.h"
#include "platform/AtomicFile.h"
#include "platform/PlatformPath.h"

namespace fs = std::filesystem;

namespace {

// Three chapters of twelve classes of ten functions: enough pages in enough
// folders for the threads to overtake one another.
void BuildTree(CContTreeNodeManual& root)
{
    for (const char* chapter : {"A", "B", "C"}) {
        CContTreeNodeManual* node = AddChapter(root, chapter);
        for (int c = 0; c < 12; ++c) {
            CContTreeNodeClass* cls = AddClass(*node, "C" + std::to_string(c), "c.h");
            for (int f = 0; f < 10; ++f)
                AddFunction(*cls, "F" + std::to_string(f))
                    ->AddDeclaration(MakeDecl("int", {MakeParam("long", "n")}));
        }
    }
}

struct SRun
{
    std::vector<std::string> lines; // Generate Doc lines, the folder's own path taken out
    CPageWriter::SCounts counts;
    std::map<std::string, CPageRecord::SEntry> record;
    std::map<std::string, bool> pageTimes; // class and function titles: a page time recorded
};

class PagePlacingTest : public ::testing::Test
{
protected:
    std::string Model(const std::string& project) const
    {
        return m_dir.Model(project + "\\DocFiles\\");
    }
    std::string Native(const std::string& project, const std::string& relative) const
    {
        return m_dir.Native(project + "/DocFiles/" + relative);
    }

    // One generation run of `root`, as a build makes it: the pages looked at
    // ahead, before `prepare` changes the folder.
    SRun Generate(CContTreeNodeManual& root, const std::string& project, bool bThreads,
                  const std::function<void()>& prepare)
    {
        CScopedLogRecorder log;
        SRun run;
        {
            CPagePrestat ahead(root, Model(project));
            const bool bServes = ahead.Serves(root, Model(project));
            prepare();
            CPageWriter writer(Model(project), CPageWriter::PANE_GENERATE_DOC);
            CPageGeneration generation(writer, bServes ? &ahead : nullptr);
            generation.SetThreads(bThreads);
            generation.Generate(root);
            writer.Finish();
            run.counts = writer.GetCounts();
        }
        const std::string prefix = ToNativePathText(Model(project));
        for (std::string line : log.m_vecGenerateDocLines) {
            if (const std::size_t at = line.find(prefix); at != std::string::npos)
                line.erase(at, prefix.size());
            run.lines.push_back(line);
        }
        CPageRecord record;
        record.LoadFile(Model(project) + CPageRecord::FILE_NAME);
        run.record = record.GetEntries();
        for (const auto& chapter : root.GetChildren()) {
            for (const auto& child : chapter->GetChildren()) {
                const auto& cls = static_cast<const CContTreeNodeClass&>(*child);
                run.pageTimes[chapter->GetTitle() + cls.GetTitle()] = cls.IsPageTimeRecorded();
                for (const auto& function : cls.GetChildren())
                    run.pageTimes[chapter->GetTitle() + cls.GetTitle() + function->GetTitle()] =
                        static_cast<const CContTreeNodeFunction&>(*function).IsPageTimeRecorded();
            }
        }
        return run;
    }

    CTempDir m_dir;
};

// Made on other threads, pages leave what one thread leaves: the same lines
// in the same order (a failure's line after its class's "Generating" line),
// the same counts, the same record (each stamp the file's own) and page
// times. Failures in the middle: a file or a link where a class folder must
// go, an author's page (there before the look ahead, and come since), a
// folder where a page must go, and a full disk failing every page on its
// thread.
TEST_F(PagePlacingTest, PagesMadeOnThreadsHaveTheOutcomeOfOneThread)
{
    const struct
    {
        const char* m_pszWhy;
        int m_nWriteFailure;
    } cases[] = {{"a run with failures", 0}, {"a full disk", ENOSPC}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszWhy);
        std::map<bool, SRun> runs;
        for (const bool bThreads : {false, true}) {
            const std::string project =
                std::string(bThreads ? "Threads" : "One") + std::to_string(c.m_nWriteFailure);
            fs::create_directories(Native(project, "B/C3"));
            fs::create_directories(Native(project, "A"));
            ASSERT_TRUE(WriteFileBytes(Native(project, "B/C3/F4.htm"), "mine"));
            ASSERT_TRUE(WriteFileBytes(Native(project, "A/C5"), "a file"));
            fs::create_directories(Native(project, "C/C7/F2.htm"));
            // A link where a class folder goes leads out of the documentation folder.
            fs::create_directories(m_dir.Native(project + "/Outside"));
            fs::create_directory_symlink(m_dir.Native(project + "/Outside"),
                                         Native(project, "B/C8"));
            CContTreeNodeManual root;
            BuildTree(root);
            runs[bThreads] = Generate(root, project, bThreads, [&] {
                fs::create_directories(Native(project, "C/C9"));
                ASSERT_TRUE(WriteFileBytes(Native(project, "C/C9/F1.htm"), "mine too"));
                CAtomicFile::SetWriteFailureForTest(c.m_nWriteFailure);
            });
            CAtomicFile::SetWriteFailureForTest(0);
            EXPECT_TRUE(fs::is_empty(m_dir.Native(project + "/Outside")));
            for (const auto& [path, entry] : runs[bThreads].record) {
                std::string native;
                ASSERT_TRUE(ToNativePath(Model(project) + path, native));
                struct stat st;
                ASSERT_EQ(::stat(native.c_str(), &st), 0) << path;
                EXPECT_EQ(entry.stamp, SFileStamp::FromStat(st)) << path;
            }
        }
        const SRun& one = runs[false];
        const SRun& threads = runs[true];
        EXPECT_EQ(threads.lines, one.lines);
        EXPECT_EQ(threads.counts.nWritten, one.counts.nWritten);
        EXPECT_EQ(threads.counts.nRefused, one.counts.nRefused);
        EXPECT_EQ(threads.counts.nFailed, one.counts.nFailed);
        EXPECT_EQ(threads.counts.nRefused, 2);
        EXPECT_EQ(threads.counts.nWritten, c.m_nWriteFailure == 0 ? 396 - 2 * 11 - 3 : 0);
        ASSERT_EQ(threads.record.size(), one.record.size());
        for (auto a = threads.record.begin(), b = one.record.begin(); a != threads.record.end();
             ++a, ++b) {
            EXPECT_EQ(a->first, b->first);
            EXPECT_EQ(a->second.nBytesHash, b->second.nBytesHash) << a->first;
            EXPECT_EQ(a->second.vecDeclarations, b->second.vecDeclarations) << a->first;
        }
        EXPECT_EQ(threads.pageTimes, one.pageTimes);
    }
}

// A page made at its name and cut short by a kill holds the start of the
// page, or nothing. Named in the placing file as longer than it is, it is
// the program's own and written whole; anything else at the path is the
// author's and kept, as a page that was there before the first build is.
TEST_F(PagePlacingTest, APageCutShortByAKillIsWrittenAgainOnlyWhenItBeginsThePage)
{
    CContTreeNodeManual root;
    CContTreeNodeClass* cls = AddClass(*AddChapter(root, "A"), "CFoo", "foo.h");
    AddFunction(*cls, "Bar")->AddDeclaration(MakeDecl("void", {MakeParam("int", "n")}));
    Generate(root, "Whole", false, [] {});
    const std::string whole = ReadFileBytes(Native("Whole", "A/CFoo/Bar.htm"));
    ASSERT_GT(whole.size(), 100u);

    const struct
    {
        const char* m_pszWhy;
        std::string m_strOnDisk;
        bool m_bListed;
        std::uint64_t m_nListedSize;
        bool m_bWritten;
    } cases[] = {
        {"left empty", "", true, whole.size(), true},
        {"cut in the middle", whole.substr(0, whole.size() / 2), true, whole.size(), true},
        {"other bytes", "mine", true, whole.size(), false},
        {"the start, but not listed", whole.substr(0, 50), false, 0, false},
        {"listed without a size", "", true, 0, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszWhy);
        const std::string project = "Cut" + std::to_string(n++);
        fs::create_directories(Native(project, "A/CFoo"));
        ASSERT_TRUE(WriteFileBytes(Native(project, "A/CFoo/Bar.htm"), c.m_strOnDisk));
        if (c.m_bListed) {
            CPageRecord::SEntry entry;
            entry.stamp.nSize = c.m_nListedSize;
            entry.nBytesHash = CPageRecord::Hash(whole);
            ASSERT_TRUE(WriteFileBytes(Native(project, CPageRecord::PLACING_FILE_NAME),
                                       CPageRecord::FormatPlacing("A\\CFoo\\Bar.htm", entry)));
        }
        CContTreeNodeManual fresh;
        CContTreeNodeClass* freshClass = AddClass(*AddChapter(fresh, "A"), "CFoo", "foo.h");
        AddFunction(*freshClass, "Bar")->AddDeclaration(MakeDecl("void", {MakeParam("int", "n")}));
        const SRun run = Generate(fresh, project, true, [] {});
        EXPECT_EQ(run.counts.nRefused, c.m_bWritten ? 0 : 1);
        EXPECT_EQ(ReadFileBytes(Native(project, "A/CFoo/Bar.htm")),
                  c.m_bWritten ? whole : c.m_strOnDisk);
        EXPECT_EQ(run.record.count("A\\CFoo\\Bar.htm"), c.m_bWritten ? 1u : 0u);
    }
}

} // namespace
