#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GeneratePages.h"
#include "LogRecorder.h"
#include "ModelTree.h"
#include "TempDir.h"
#include "model/PageRecord.h"
#include "model/PageStatus.h"
#include "model/PageStatusScan.h"
#include "model/PageWriter.h"
#include "platform/AtomicFile.h"
#include "platform/PlatformPath.h"
#include "project/ProjSetting.h"

namespace {

// 文件被用户修改。
const std::string USER_MODIFIED =
    "\xCE\xC4\xBC\xFE\xB1\xBB\xD3\xC3\xBB\xA7\xD0\xDE\xB8\xC4\xA1\xA3";
// 是符号链接，Quillmate 不会通过它写入。
const std::string LINK_REFUSED =
    "\xCA\xC7\xB7\xFB\xBA\xC5\xC1\xB4\xBD\xD3\xA3\xAC"
    "Quillmate \xB2\xBB\xBB\xE1\xCD\xA8\xB9\xFD\xCB\xFC\xD0\xB4\xC8\xEB"
    "\xA1\xA3";
// 无法创建文件夹：
const std::string CANNOT_MAKE_FOLDER =
    "\xCE\xDE\xB7\xA8\xB4\xB4\xBD\xA8\xCE\xC4\xBC\xFE\xBC\xD0\xA3\xBA";
// 无法写入文件：
const std::string CANNOT_WRITE = "\xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB\xCE\xC4\xBC\xFE\xA3\xBA";

// Gives nanoseconds since the epoch, the unit SetFileMtime takes. Negative minutes yield a time in
// the past.
std::int64_t NowPlus(std::chrono::minutes minutes)
{
    const auto when = std::chrono::system_clock::now() + minutes;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
}

// Two chapters A and B, each with a class CFoo holding Bar and Baz; A has its
// own hand-made page.
class PageTrackingTest : public ::testing::Test
{
public:
    void SetUp() override { Build("Demo"); }

    // A fresh tree generating into a fresh project folder.
    void Build(const std::string& project)
    {
        // Native builds its paths from this name and the generator from m_setting, so the two have
        // to be changed together.
        m_strProject = project;
        m_setting.m_strProjectDir = m_dir.Model(project + "\\");
        std::filesystem::create_directories(m_dir.Native(project));
        // Destroys the nodes of an earlier Build, so node pointers taken before this call dangle.
        // m_a and m_b are set anew right after.
        m_root.DeleteAllChildren();
        m_a = AddChapter(m_root, "A", "a.htm");
        m_b = AddChapter(m_root, "B");
        // Each class yields three pages, Bar, Baz and index, so a full run handles six. The
        // hand-made a.htm of chapter A is not counted among them.
        for (CContTreeNodeManual* chapter : {m_a, m_b}) {
            CContTreeNodeClass* foo = AddClass(*chapter, "CFoo", "foo.h");
            AddFunction(*foo, "Bar")->AddDeclaration(MakeDecl("void", {MakeParam("int", "n")}));
            AddFunction(*foo, "Baz")->AddDeclaration(MakeDecl("int"));
        }
        // B's Bar differs, so that its page never equals A's.
        Function(m_b, "Bar")->AddDeclaration(MakeDecl("long"));
    }

    // One generation run over the whole tree, as the generate command makes it.
    CPageWriter::SCounts Generate()
    {
        // A new writer for each run keeps the counts to that run. What earlier runs did is known
        // solely through the tree, the record and the files.
        CPageWriter writer(m_setting.GetDocFilesFolder(), CPageWriter::PANE_GENERATE_DOC);
        CPageGeneration(writer).Generate(m_root);
        // Closes the run before the counts are taken, so a test that goes on to read the folder
        // finds the run complete.
        writer.Finish();
        return writer.GetCounts();
    }

    CContTreeNodeClass* Class(CContTreeNodeManual* chapter) const
    {
        // Relies on Build adding CFoo as the first child of the chapter; the cast itself checks
        // nothing.
        return static_cast<CContTreeNodeClass*>(chapter->GetChild(0));
    }
    CContTreeNodeFunction* Function(CContTreeNodeManual* chapter, const std::string& name) const
    {
        for (const auto& child : Class(chapter)->GetChildren()) {
            if (child->GetTitle() == name)
                return static_cast<CContTreeNodeFunction*>(child.get());
        }
        // Null when no function has that title. The tests use the result directly, so they must
        // ask for names that exist at that point.
        return nullptr;
    }

    std::string Native(const std::string& relative) const
    {
        return m_dir.Native(m_strProject + "/DocFiles/" + relative);
    }
    std::string Model(const std::string& relative) const
    {
        // The relative part is appended as it stands, so the folder text has to end in a backslash
        // already.
        return m_setting.GetDocFilesFolder() + relative;
    }
    std::string Page(const std::string& relative) const { return ReadFileBytes(Native(relative)); }
    // The author saves the page; `minutes` moves its time (an edit touched to
    // an older time is an edit all the same).
    void EditPage(const std::string& relative, const std::string& text,
                  std::chrono::minutes minutes = std::chrono::minutes(1)) const
    {
        // Writing sets the time to the present, so the wanted time can be set only afterwards.
        ASSERT_TRUE(WriteFileBytes(Native(relative), text));
        ASSERT_TRUE(SetFileMtime(Native(relative), NowPlus(minutes)));
    }

    // Keyed by path, so comparing two results ignores row order and node pointers; tests that care
    // about those look at the rows themselves.
    static std::map<std::string, std::string> States(const CPageStatusScan& scan)
    {
        std::map<std::string, std::string> states;
        for (const CPageStatus::SRow& row : scan.GetRows())
            states[row.strPath] = CPageStatus::GetStateName(row.nState);
        return states;
    }

    // Collects afresh from the tree and the files at each call, which makes it the yardstick for
    // the scans that reuse earlier rows.
    std::map<std::string, std::string> States()
    {
        std::map<std::string, std::string> states;
        for (const CPageStatus::SRow& row :
             CPageStatus::Collect(m_root, m_setting.GetDocFilesFolder()))
            states[row.strPath] = CPageStatus::GetStateName(row.nState);
        return states;
    }

    CTempDir m_dir;
    std::string m_strProject;
    CProjSetting m_setting;
    CContTreeNodeManual m_root;
    CContTreeNodeManual* m_a = nullptr;
    CContTreeNodeManual* m_b = nullptr;
    // Captures from before SetUp on and keeps adding lines over several runs, so tests reset it
    // before the run they want to examine.
    CScopedLogRecorder m_log;
};

} // namespace

TEST_F(PageTrackingTest, TitleChangesNeverLetAnotherPathsRecordOverwriteAnEditedPage)
{
    // changeBack is null where the change has no return step; the loop then generates once after
    // the change instead of twice.
    struct Case
    {
        const char* name;
        std::function<void(PageTrackingTest&)> change;
        std::function<void(PageTrackingTest&)> changeBack;
    } cases[] = {
        {"rename away and back", [](PageTrackingTest& t) { t.m_a->SetTitle("C"); },
         [](PageTrackingTest& t) { t.m_a->SetTitle("A"); }},
        {"swap two titles",
         [](PageTrackingTest& t) {
             // After the swap, each node brings the page time of its old path to the other's
             // pages. Trusting that time would let it overwrite the edit.
             t.m_a->SetTitle("B");
             t.m_b->SetTitle("A");
         },
         nullptr},
        {"delete one, give another its title",
         [](PageTrackingTest& t) {
             t.m_root.RemoveChild(t.m_a).reset();
             // The node is destroyed by the reset above, so the pointer is cleared.
             t.m_a = nullptr;
             t.m_b->SetTitle("A");
         },
         nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case, since the edits and title changes of one would spoil the
        // next.
        Build("Case" + std::to_string(n++));
        ASSERT_EQ(Generate().nFailed, 0);
        // Edited and touched to an older time than the last generation.
        EditPage("A/CFoo/Bar.htm", "my Bar", std::chrono::minutes(-10));
        // Newer than the last generation, while Bar's time is older. Together they show that the
        // direction of the time difference does not matter.
        EditPage("A/CFoo/index.htm", "my CFoo", std::chrono::minutes(10));
        c.change(*this);
        Generate();
        if (c.changeBack) {
            c.changeBack(*this);
            Generate();
        }
        EXPECT_EQ(Page("A/CFoo/Bar.htm"), "my Bar");
        EXPECT_EQ(Page("A/CFoo/index.htm"), "my CFoo");
        // Holds the lines of every run of this case. For a rename the refusal appears once the
        // title is back and the path is in use again, so the test asks just that the line occurs.
        const std::vector<std::string>& lines = m_log.m_vecGenerateDocLines;
        for (const char* page : {"A/CFoo/Bar.htm", "A/CFoo/index.htm"}) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), Native(page) + ", " + USER_MODIFIED),
                      lines.end())
                << page;
        }
        m_log.Reset();
    }
}

TEST_F(PageTrackingTest, ACopiedProjectRebuildsItsUntouchedPagesWithoutRefusal)
{
    ASSERT_EQ(Generate().nWritten, 6);
    EditPage("A/CFoo/Bar.htm", "my Bar");
    // Takes the record along with the pages, so the copy still knows what was generated.
    std::filesystem::copy(m_dir.Native("Demo"), m_dir.Native("Copy"),
                          std::filesystem::copy_options::recursive);
    // Shifts every file by an hour, the record included. No page then matches its recorded time,
    // and its content has to show whether it is untouched.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Native("Copy")))
        ASSERT_TRUE(SetFileMtime(entry.path().string(), NowPlus(std::chrono::minutes(60))));
    m_strProject = "Copy";
    m_setting.m_strProjectDir = m_dir.Model("Copy\\");
    // Changes Baz alone; the class page does not depend on this declaration, so it stays among the
    // unchanged.
    Function(m_a, "Baz")->AddDeclaration(MakeDecl("int", {MakeParam("int", "x")}));
    m_log.Reset();

    const CPageWriter::SCounts counts = Generate();
    EXPECT_EQ(m_log.m_vecGenerateDocLines,
              (std::vector<std::string>{"Generating CFoo",
                                        Native("A/CFoo/Bar.htm") + ", " + USER_MODIFIED,
                                        "Generating CFoo"}));
    // The three counts add up to the six pages: Bar refused, Baz written and the other four
    // unchanged.
    EXPECT_EQ(counts.nRefused, 1);
    EXPECT_EQ(counts.nWritten, 1); // Baz, whose text changed
    EXPECT_EQ(counts.nUnchanged, 4);
    EXPECT_EQ(Page("A/CFoo/Bar.htm"), "my Bar");
    EXPECT_NE(Page("A/CFoo/Baz.htm").find("int x"), std::string::npos);
}

TEST_F(PageTrackingTest, NothingChangedMeansNothingWritten)
{
    Generate();
    std::map<std::string, std::filesystem::file_time_type> times;
    // The walk covers folders and the record as well as pages. Creating or replacing a file in a
    // folder changes the folder's time, so even a rewrite with equal bytes would be noticed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Native("")))
        times[entry.path().string()] = entry.last_write_time();

    const CPageWriter::SCounts counts = Generate();
    EXPECT_EQ(counts.nWritten, 0);
    EXPECT_EQ(counts.nUnchanged, 6);
    for (const auto& [path, time] : times)
        EXPECT_EQ(std::filesystem::last_write_time(path), time) << path;
}

TEST_F(PageTrackingTest, StatusNamesEveryState)
{
    // Unchecked for this run, so no page is made; checking it again below turns its path into a
    // new one.
    Function(m_b, "Baz")->SetCheck(false);
    Generate();
    EditPage("A/CFoo/Bar.htm", "my Bar");
    EditPage("A/CFoo/Baz.htm", "my Baz");
    // Bar is now both edited and out of date, which makes it stale, while Baz, edited with
    // unchanged declarations, is just edited.
    Function(m_a, "Bar")
        ->AddDeclaration(MakeDecl("void", {MakeParam("int", "n"), MakeParam("int", "m")}));
    std::filesystem::remove(Native("B/CFoo/index.htm"));
    Function(m_b, "Baz")->SetCheck(true);
    // The page of Bar stays on disk with no node behind it, which makes it an orphan.
    Class(m_b)->RemoveChild(Function(m_b, "Bar")).reset();

    EXPECT_EQ(States(), (std::map<std::string, std::string>{
                            {"a.htm", "manual"},
                            {"A\\CFoo\\Bar.htm", "stale"},
                            {"A\\CFoo\\Baz.htm", "edited"},
                            {"A\\CFoo\\index.htm", "current"},
                            {"B\\CFoo\\Bar.htm", "orphan"},
                            {"B\\CFoo\\Baz.htm", "new"},
                            {"B\\CFoo\\index.htm", "missing"},
                        }));
    for (const CPageStatus::SRow& row :
         CPageStatus::Collect(m_root, m_setting.GetDocFilesFolder())) {
        if (row.nState == CPageStatus::STATE_STALE) {
            // vecThen holds the declarations the page was generated from, vecNow those in the
            // tree, so the difference can be shown to the author.
            EXPECT_EQ(row.vecThen, std::vector<std::string>{"void Bar(int n)"});
            EXPECT_EQ(row.vecNow,
                      (std::vector<std::string>{"void Bar(int n)", "void Bar(int n, int m)"}));
            EXPECT_EQ(row.pNode, Function(m_a, "Bar"));
        }
        if (row.nState == CPageStatus::STATE_ORPHAN) {
            EXPECT_EQ(row.pNode, nullptr);
        }
    }

    // The stale page stays the author's.
    Generate();
    EXPECT_EQ(Page("A/CFoo/Bar.htm"), "my Bar");
}

TEST_F(PageTrackingTest, AnOrphanThatComesBackIsRegeneratedNotRefused)
{
    Generate();
    Class(m_a)->RemoveChild(Function(m_a, "Baz")).reset();
    // This run has no node for Baz, yet it must leave both the page and its record entry, or the
    // return below could not be recognised.
    Generate();
    EXPECT_EQ(States()["A\\CFoo\\Baz.htm"], "orphan");

    // Found again by a later import: a new node without a page time.
    AddFunction(*Class(m_a), "Baz")->AddDeclaration(MakeDecl("int", {MakeParam("int", "y")}));
    m_log.Reset();
    const CPageWriter::SCounts counts = Generate();
    // The new node knows nothing of the page; the record entry under the same path shows that it
    // was generated and not edited since.
    EXPECT_EQ(counts.nRefused, 0);
    EXPECT_NE(Page("A/CFoo/Baz.htm").find("int y"), std::string::npos);
    EXPECT_EQ(States()["A\\CFoo\\Baz.htm"], "current");
    EXPECT_TRUE(Function(m_a, "Baz")->IsPageTimeRecorded());
}

TEST_F(PageTrackingTest, ADamagedOrMissingRecordLeavesTheDecisionToThePageTimes)
{
    Generate();
    const std::string record = Native(CPageRecord::FILE_NAME);
    std::string bytes = ReadFileBytes(record);
    // A single flipped bit in the middle must be enough to have the whole record rejected.
    bytes[bytes.size() / 2] ^= 1;
    ASSERT_TRUE(WriteFileBytes(record, bytes));
    EditPage("A/CFoo/Bar.htm", "my Bar", std::chrono::minutes(10));
    // Touched to an older time: only the record could tell this edit.
    EditPage("A/CFoo/Baz.htm", "my Baz", std::chrono::minutes(-10));
    // Gives Baz new text to write; with equal text the question of overwriting would not arise.
    Function(m_a, "Baz")->AddDeclaration(MakeDecl("void"));
    m_log.Reset();

    const CPageWriter::SCounts counts = Generate();
    EXPECT_EQ(m_log.m_vecLogLines,
              std::vector<std::string>{
                  ToNativePathText(Model(CPageRecord::FILE_NAME)) +
                  "\xA3\xBA\xD2\xB3\xC3\xE6\xBC\xC7\xC2\xBC\xD2\xD1\xCB\xF0\xBB\xB5\xA3\xAC\xB1\xBE"
                  "\xB4\xCE\xB0\xB4\xCE\xC4\xBC\xFE\xCA\xB1\xBC\xE4\xC5\xD0\xB6\xCF\xCA\xC7\xB7\xF1"
                  "\xBF\xC9\xD2\xD4\xB8\xC4\xD0\xB4\xD2\xB3\xC3\xE6\xA1\xA3"});
    // Bar is refused because its time is later than the one its node remembers. Baz carries an
    // older time and is written again, which is the limit of judging by time.
    EXPECT_EQ(counts.nRefused, 1);
    EXPECT_EQ(Page("A/CFoo/Bar.htm"), "my Bar");
    EXPECT_NE(Page("A/CFoo/Baz.htm"), "my Baz");
    // The record is whole again afterwards.
    CPageRecord reread;
    // The run that could not read the record writes a complete one, so the fallback lasts for one
    // run.
    EXPECT_EQ(reread.LoadFile(Model(CPageRecord::FILE_NAME)), CPageRecord::RECORD_LOADED);

    // Without a record, pages that hold exactly the new text are taken over.
    std::filesystem::remove(record);
    m_log.Reset();
    // Five of the six: Bar still holds the author's text and so does not match.
    EXPECT_EQ(Generate().nUnchanged, 5);
    EXPECT_EQ(m_log.m_vecLogLines.size(), 1u);
}

TEST_F(PageTrackingTest, LinksInsideTheDocumentationFolderAreNeverWrittenThrough)
{
    std::filesystem::create_directories(Native("A/CFoo"));
    std::filesystem::create_directories(m_dir.Native("elsewhere"));
    ASSERT_TRUE(WriteFileBytes(m_dir.Native("outside.txt"), "not a page"));
    // The three links differ: one leads to an existing file, one to a missing file and one to a
    // folder. Writing through the second would create the file outside the project.
    std::filesystem::create_symlink(m_dir.Native("outside.txt"), Native("A/CFoo/Bar.htm"));
    std::filesystem::create_symlink(m_dir.Native("nowhere.txt"), Native("A/CFoo/Baz.htm"));
    std::filesystem::create_directory_symlink(m_dir.Native("elsewhere"), Native("B"));

    const CPageWriter::SCounts counts = Generate();
    // Two function pages of A and all three pages below the linked folder B. A's own class page is
    // a normal file and is written.
    EXPECT_EQ(counts.nFailed, 5);
    EXPECT_EQ(ReadFileBytes(m_dir.Native("outside.txt")), "not a page");
    EXPECT_FALSE(std::filesystem::exists(m_dir.Native("nowhere.txt")));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.Native("elsewhere")));
    // The refused folder B is reported once for its three pages, whereas the linked pages of A get
    // a line each.
    EXPECT_EQ(m_log.m_vecGenerateDocLines,
              (std::vector<std::string>{
                  "Generating CFoo",
                  ToNativePathText(Model("A\\CFoo\\Bar.htm")) + ", " + LINK_REFUSED,
                  ToNativePathText(Model("A\\CFoo\\Baz.htm")) + ", " + LINK_REFUSED,
                  "Generating CFoo",
                  ToNativePathText(Model("B\\")) + ", " + LINK_REFUSED,
              }));
}

TEST_F(PageTrackingTest, ALinkedDocumentationFolderIsFollowedAndNamed)
{
    std::filesystem::create_directories(m_dir.Native("real"));
    // The link is DocFiles itself. Links further down are refused, but this one is the project's
    // chosen place, so it is followed and its real target is logged.
    std::filesystem::create_directory_symlink(m_dir.Native("real"), m_dir.Native("Demo/DocFiles"));
    EXPECT_EQ(Generate().nWritten, 6);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_dir.Native("real/A/CFoo/Bar.htm")));
    ASSERT_EQ(m_log.m_vecLogLines.size(), 1u);
    EXPECT_NE(m_log.m_vecLogLines[0].find(m_dir.Native("real")), std::string::npos);
}

TEST_F(PageTrackingTest, AFileWhereAChapterFolderMustGoIsReportedOnce)
{
    // Native with an empty name is DocFiles itself, which must exist before a file can take the
    // place of chapter A's folder.
    std::filesystem::create_directories(Native(""));
    ASSERT_TRUE(WriteFileBytes(Native("A"), "in the way"));
    const CPageWriter::SCounts counts = Generate();
    // All three pages of A fail for one cause, which is logged once. Chapter B is still written in
    // full.
    EXPECT_EQ(counts.nFailed, 3);
    EXPECT_EQ(counts.nWritten, 3);
    EXPECT_EQ(m_log.m_vecGenerateDocLines,
              (std::vector<std::string>{"Generating CFoo",
                                        ToNativePathText(Model("A\\")) + ", " + CANNOT_MAKE_FOLDER +
                                            std::strerror(ENOTDIR),
                                        "Generating CFoo"}));
    EXPECT_EQ(Page("A"), "in the way");
}

TEST_F(PageTrackingTest, AFailedWriteLeavesTheOldPage)
{
    Generate();
    const std::string old = Page("A/CFoo/Baz.htm");
    Function(m_a, "Baz")->AddDeclaration(MakeDecl("void"));
    m_log.Reset();
    // The switch is static and outlasts this test's objects, so it is set back right after the run
    // and before any check that could leave the test.
    CAtomicFile::SetWriteFailureForTest(ENOSPC);
    const CPageWriter::SCounts counts = Generate();
    CAtomicFile::SetWriteFailureForTest(0);
    // The record is unchanged: what it says of the old page still holds.
    EXPECT_EQ(counts.nFailed, 1);
    EXPECT_EQ(Page("A/CFoo/Baz.htm"), old);
    // Entry 0 is the line announcing the class, so the failure is entry 1.
    EXPECT_EQ(m_log.m_vecGenerateDocLines[1], ToNativePathText(Model("A\\CFoo\\Baz.htm")) + ", " +
                                                  CANNOT_WRITE + std::strerror(ENOSPC));

    // Because the failure left the record alone, Baz still counts as an untouched page with
    // outdated text, and the next run writes it.
    EXPECT_EQ(Generate().nWritten, 1);
    EXPECT_NE(Page("A/CFoo/Baz.htm"), old);
}

// Only a whole piece whose page holds the placed bytes changes the record:
// a crash before the rename leaves the old page and its old entry, a crash
// in the middle of the append leaves a piece that is no entry.
TEST(PageRecord, APlacingFileTellsOnlyWhatIsOnTheDisk)
{
    CTempDir dir;
    std::filesystem::create_directory(dir.Native("A"));
    const struct
    {
        const char* m_pszPath;
        const char* m_pszOnDisk;
        const char* m_pszPlaced;
        bool m_bTaken;
    } cases[] = {
        {"A\\placed.htm", "new page\r\n", "new page\r\n", true},
        {"A\\not-yet.htm", "old page\r\n", "new page\r\n", false},
        {"A\\gone.htm", nullptr, "new page\r\n", false},
    };
    CPageRecord before;
    std::string placing;
    for (const auto& c : cases) {
        std::string native;
        ASSERT_TRUE(ToNativePath(c.m_pszPath, native));
        if (c.m_pszOnDisk != nullptr)
            WriteFileBytes(dir.Native(native), c.m_pszOnDisk);
        CPageRecord::SEntry old;
        old.nBytesHash = CPageRecord::Hash("old page\r\n");
        before.Set(c.m_pszPath, old);
        CPageRecord::SEntry entry;
        entry.nBytesHash = CPageRecord::Hash(c.m_pszPlaced);
        entry.vecDeclarations = {"void F();"};
        placing += CPageRecord::FormatPlacing(c.m_pszPath, entry);
    }
    // The piece of a fourth page, cut short; it names a page holding its bytes.
    WriteFileBytes(dir.Native("A/cut.htm"), "new page\r\n");
    CPageRecord::SEntry cut;
    cut.nBytesHash = CPageRecord::Hash("new page\r\n");
    const std::string piece = CPageRecord::FormatPlacing("A\\cut.htm", cut);
    placing += piece.substr(0, piece.size() - 3);
    WriteFileBytes(dir.Native(CPageRecord::PLACING_FILE_NAME), placing);

    const int fd = ::open(dir.GetNativePath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    CPageRecord record = before;
    EXPECT_TRUE(record.ApplyPlacing(fd));
    ::close(fd);
    for (const auto& c : cases) {
        const CPageRecord::SEntry* entry = record.Find(c.m_pszPath);
        ASSERT_NE(entry, nullptr) << c.m_pszPath;
        EXPECT_EQ(entry->nBytesHash,
                  CPageRecord::Hash(c.m_bTaken ? "new page\r\n" : "old page\r\n"))
            << c.m_pszPath;
        EXPECT_EQ(entry->vecDeclarations.size(), c.m_bTaken ? 1u : 0u) << c.m_pszPath;
        if (c.m_bTaken) {
            EXPECT_EQ(entry->stamp.nSize, 10u);
            EXPECT_NE(entry->stamp.nMtimeNs, 0);
        }
    }
    EXPECT_EQ(record.Find("A\\cut.htm"), nullptr);
}

TEST(PageRecord, ReadsWhatItWritesAndRefusesEveryDamage)
{
    CPageRecord record;
    CPageRecord::SEntry entry;
    entry.stamp.nSize = 12;
    // A time before 1970 is negative and has to survive the round trip.
    entry.stamp.nMtimeNs = -5;
    entry.nBytesHash = CPageRecord::Hash("bytes");
    entry.nTextHash = 1;
    // Spaces, percent signs and line breaks would upset a format made of lines and fields if they
    // were stored as they are; the path below has a space and percent sign too.
    entry.vecDeclarations = {"int f(int a = 100%)", "line\r\nbreak"};
    record.Set("A B\\50%\\x.htm", entry);
    record.Set("Z\\index.htm", {});
    const std::string text = record.Format();

    CPageRecord reread;
    ASSERT_EQ(reread.Parse(text), CPageRecord::RECORD_LOADED);
    // Formatting the parsed record again must give the same bytes, which also covers the empty
    // entry.
    EXPECT_EQ(reread.Format(), text);
    ASSERT_NE(reread.Find("A B\\50%\\x.htm"), nullptr);
    EXPECT_EQ(reread.Find("A B\\50%\\x.htm")->vecDeclarations, entry.vecDeclarations);
    EXPECT_EQ(reread.Find("A B\\50%\\x.htm")->stamp, entry.stamp);

    // Start of the closing line, which holds the number of entries and the hash.
    const std::size_t end = text.rfind("E ");
    // The header with its number is 23 characters long and the count field, E 2 and a space, is 4.
    // The replacements have the same lengths, so the remaining text is left as it was.
    const std::vector<std::string> damaged = {
        "",
        text.substr(0, end),                                 // cut before its end line
        text.substr(0, text.size() - 1),                     // cut inside it
        "Quillmate page record 2" + text.substr(23),         // another format
        text.substr(0, end) + "E 3 " + text.substr(end + 4), // wrong count
        text + "P 1 1 0 0 x\r\n",                            // something after the end
        "Quillmate page record 1\r\nD orphan\r\nE 0 0\r\n",
        "Quillmate page record 1\r\nX\r\nE 0 0\r\n",
    };
    for (const std::string& bytes : damaged)
        EXPECT_EQ(reread.Parse(bytes), CPageRecord::RECORD_DAMAGED) << bytes;
    std::string flipped = text;
    // Position 30 lies behind the 25 bytes of the header line and its CRLF, so the flip hits the
    // first entry rather than the header.
    flipped[30] ^= 1;
    EXPECT_EQ(reread.Parse(flipped), CPageRecord::RECORD_DAMAGED);
}

// A record of thousands of pages leaves in pieces: the pieces make the text
// Format gives, and its closing hash covers all of them.
TEST(PageRecord, ABigRecordLeavesInPiecesThatReadBackWhole)
{
    CPageRecord record;
    // Enough entries, each with its own path, size and declaration, that the text cannot leave in
    // one piece and a lost or swapped piece would show.
    for (int i = 0; i < 3000; ++i) {
        CPageRecord::SEntry entry;
        entry.stamp.nSize = static_cast<std::uint64_t>(i);
        entry.nBytesHash = static_cast<std::uint64_t>(i) * 7919;
        entry.vecDeclarations = {"void Function" + std::to_string(i) + "(int n, long m)"};
        record.Set("Chapter\\CClass\\Function" + std::to_string(i) + ".htm", entry);
    }
    std::vector<std::string> pieces;
    // Each piece is copied, as a view need not stay valid after the call. Returning true asks for
    // the next piece.
    record.FormatTo([&pieces](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    });
    ASSERT_GT(pieces.size(), 2u);
    std::string joined;
    for (const std::string& piece : pieces)
        joined += piece;
    EXPECT_EQ(joined, record.Format());
    CPageRecord reread;
    ASSERT_EQ(reread.Parse(joined), CPageRecord::RECORD_LOADED);
    EXPECT_EQ(reread.GetEntries().size(), 3000u);

    // A sink that refuses a piece gets nothing more.
    int nCalls = 0;
    // Returning false on the first piece has to end the output, so a failed write is not followed
    // by more.
    record.FormatTo([&nCalls](std::string_view) {
        ++nCalls;
        return false;
    });
    EXPECT_EQ(nCalls, 1);
}

// A refresh of one changed subtree against the whole scan it stands in for.
TEST_F(PageTrackingTest, ASubtreeScanLooksAgainOnlyAtItsSubtree)
{
    Generate();
    const std::string folder = m_setting.GetDocFilesFolder();
    CPageStatusScan scan;
    // The baseline: a subtree scan can reuse rows only from a scan made earlier by the same
    // object.
    scan.Scan(m_root, folder);
    EXPECT_TRUE(scan.WasFullScan());
    EXPECT_EQ(States(scan), States());

    // Chapter A re-imported with the same shape: Bar's declarations changed
    // and its page was edited, Baz's node replaced by an equal one. B's page
    // edited meanwhile waits for the next whole scan.
    EditPage("A/CFoo/Bar.htm", "my Bar");
    // Lies outside the subtree scanned next, so the scan is expected not to notice this edit.
    EditPage("B/CFoo/Baz.htm", "my B Baz");
    Function(m_a, "Bar")->AddDeclaration(MakeDecl("char"));
    Class(m_a)->RemoveChild(Function(m_a, "Baz")).reset();
    CContTreeNodeFunction* baz = AddFunction(*Class(m_a), "Baz");
    baz->AddDeclaration(MakeDecl("int"));
    // Takes the root as well as the changed node; the rows outside the node are kept from the last
    // scan.
    scan.ScanSubtree(m_root, m_a, folder);
    EXPECT_FALSE(scan.WasFullScan());
    std::map<std::string, std::string> expected = States();
    EXPECT_EQ(expected["A\\CFoo\\Bar.htm"], "stale");
    // The full collection already reports the edit in B, so the expectation is put back to the
    // older state that the partial scan still holds.
    expected["B\\CFoo\\Baz.htm"] = "current";
    EXPECT_EQ(States(scan), expected);
    for (const CPageStatus::SRow& row : scan.GetRows()) {
        if (row.strPath == "A\\CFoo\\Baz.htm") {
            // The old node has been destroyed. A row that kept its pointer because the state had
            // not changed would dangle.
            EXPECT_EQ(row.pNode, baz);
        }
    }
    // The whole scan catches up with the edit in B that the subtree scan left out.
    scan.Scan(m_root, folder);
    EXPECT_EQ(States(scan), States());
    EXPECT_EQ(States(scan)["B\\CFoo\\Baz.htm"], "edited");

    // A function dropped by the import: its page is an orphan, and B's rows
    // keep their places after A's.
    Class(m_a)->RemoveChild(Function(m_a, "Baz")).reset();
    scan.ScanSubtree(m_root, m_a, folder);
    EXPECT_FALSE(scan.WasFullScan());
    EXPECT_EQ(States(scan)["A\\CFoo\\Baz.htm"], "orphan");
    EXPECT_EQ(States(scan), States());
    // Orphan rows stand at the end, behind the rows of both chapters, even when they arise in the
    // first one.
    EXPECT_EQ(scan.GetRows().back().nState, CPageStatus::STATE_ORPHAN);

    // A function added to B's class, with a scan of that class alone.
    AddFunction(*Class(m_b), "Qux")->AddDeclaration(MakeDecl("void"));
    // The subtree may be a single class instead of a chapter; the new function then has to appear
    // as a row of its own.
    scan.ScanSubtree(m_root, Class(m_b), folder);
    EXPECT_FALSE(scan.WasFullScan());
    EXPECT_EQ(States(scan), States());
}

TEST_F(PageTrackingTest, ASubtreeScanScansEverythingWhenItCannotTrustTheLastOne)
{
    Generate();
    const std::string folder = m_setting.GetDocFilesFolder();
    CPageStatusScan scan;
    // No scan before.
    scan.ScanSubtree(m_root, m_a, folder);
    EXPECT_TRUE(scan.WasFullScan());

    // change alters the tree or the record and returns the node to hand to ScanSubtree.
    struct SCase
    {
        const char* name;
        std::function<const CContTreeNode*(PageTrackingTest&)> change;
    };
    const SCase cases[] = {
        {"the record written again",
         [](PageTrackingTest& t) {
             t.Function(t.m_a, "Baz")->AddDeclaration(MakeDecl("short"));
             // The run writes Baz and with it the record, so rows based on the earlier record no
             // longer hold.
             t.Generate();
             return static_cast<const CContTreeNode*>(t.m_a);
         }},
        {"the chapter renamed",
         [](PageTrackingTest& t) {
             // A new title moves the paths of all pages below the chapter, and the old paths have
             // to turn up as orphans.
             t.m_a->SetTitle("a2");
             return static_cast<const CContTreeNode*>(t.m_a);
         }},
        {"a node that is not in the tree",
         [](PageTrackingTest&) {
             // Static, so that the returned pointer outlives the lambda.
             static CContTreeNodeManual loose;
             return static_cast<const CContTreeNode*>(&loose);
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        scan.Scan(m_root, folder);
        // An edit in the other chapter, made after the baseline scan. A scan limited to the
        // changed node would miss it, so equal states confirm that everything was looked at.
        EditPage("B/CFoo/Bar.htm", std::string("edited for ") + c.name);
        const CContTreeNode* changed = c.change(*this);
        scan.ScanSubtree(m_root, changed, folder);
        EXPECT_TRUE(scan.WasFullScan());
        EXPECT_EQ(States(scan), States());
    }
}

namespace {

// After a generation that wrote nothing the rows stand, until the record says
// that something was written after all.
TEST_F(PageTrackingTest, ARecordCheckKeepsTheRowsOnlyWhileTheRecordIsTheOneRead)
{
    Generate();
    const std::string folder = m_setting.GetDocFilesFolder();
    CPageStatusScan scan;
    // With no rows to keep, the check has to fall back to a whole scan.
    scan.CheckRecord(m_root, folder);
    EXPECT_TRUE(scan.WasFullScan()) << "no scan before";

    scan.Scan(m_root, folder);
    // Nothing changed since the last run, so the record on disk remains the one the scan has read.
    Generate();
    scan.CheckRecord(m_root, folder);
    EXPECT_FALSE(scan.WasFullScan());
    EXPECT_EQ(States(scan), States());

    Function(m_a, "Baz")->AddDeclaration(MakeDecl("short"));
    // Now Baz is written and the record with it, which makes the kept rows outdated.
    Generate();
    scan.CheckRecord(m_root, folder);
    EXPECT_TRUE(scan.WasFullScan());
    EXPECT_EQ(States(scan), States());
}

} // namespace

namespace {

// While nothing in the documentation folder changed, a subtree scan after an
// import looks only at the pages whose state may follow their text, and
// still gives what a whole scan gives; a change in the folder is looked at.
TEST_F(PageTrackingTest, ASubtreeScanOfUntouchedFilesGivesWhatAWholeScanGives)
{
    Generate();
    const std::string folder = m_setting.GetDocFilesFolder();
    // Edited before the first scan, so the file itself stays untouched between the two scans.
    EditPage("A/CFoo/Bar.htm", "my Bar");
    CPageStatusScan scan(true);
    scan.Scan(m_root, folder);
    EXPECT_EQ(States(scan)["A\\CFoo\\Bar.htm"], "edited");

    // Changes the text alone. The page of Bar must go from edited to stale although nothing about
    // its file is different.
    Function(m_a, "Bar")->AddDeclaration(MakeDecl("char"));
    Function(m_a, "Baz")->AddDeclaration(MakeDecl("char"));
    scan.ScanSubtree(m_root, m_a, folder);
    EXPECT_FALSE(scan.WasFullScan());
    EXPECT_EQ(States(scan)["A\\CFoo\\Bar.htm"], "stale");
    EXPECT_EQ(States(scan), States());

    // This time the file changes after the last scan and the tree does not. The scan must look at
    // the file again instead of relying on what it remembered.
    EditPage("A/CFoo/Baz.htm", "my Baz");
    scan.ScanSubtree(m_root, m_a, folder);
    EXPECT_EQ(States(scan)["A\\CFoo\\Baz.htm"], "stale");
    EXPECT_EQ(States(scan), States());
}

} // namespace

// A same-length edit that a coarse clock leaves at the page's recorded time:
// the next generation after a source change must read the page, not trust
// its size and time, whether the record was written within the same second
// (racily clean) or long after (a record line that only copies the stamp).
TEST_F(PageTrackingTest, AnEditWithTheRecordedSizeAndTimeIsNeverOverwritten)
{
    const struct
    {
        const char* name;
        // Added to the page's time to give the time of the record file.
        std::int64_t nRecordAfterNs;
    } cases[] = {
        {"record written in the same second", 0},
        {"record line copying size and time", 3600 * std::int64_t{1'000'000'000}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build("Racy" + std::to_string(n++));
        ASSERT_EQ(Generate().nFailed, 0);
        const std::string page = "A/CFoo/Bar.htm";
        struct stat st;
        ASSERT_EQ(::stat(Native(page).c_str(), &st), 0);
        // Read through the same conversion the stamps use, so the time set back below equals the
        // recorded one to the nanosecond.
        const std::int64_t nWrittenNs = SFileStamp::FromStat(st).nMtimeNs;
        std::string edited = Page(page);
        const std::size_t at = edited.find("Bar</font>");
        ASSERT_NE(at, std::string::npos);
        // Mine is one character longer than Bar, so dropping the last byte of the page brings it
        // back to its recorded size.
        edited.replace(at, 3, "Mine");
        edited.erase(edited.size() - 1);
        ASSERT_EQ(edited.size(), Page(page).size());
        ASSERT_TRUE(WriteFileBytes(Native(page), edited));
        // Size and time now both match the record although the content differs, so comparing
        // stamps alone would take the page for untouched.
        ASSERT_TRUE(SetFileMtime(Native(page), nWrittenNs));
        ASSERT_TRUE(SetFileMtime(Native(CPageRecord::FILE_NAME), nWrittenNs + c.nRecordAfterNs));

        EXPECT_EQ(States()["A\\CFoo\\Bar.htm"], "edited");
        // Without new text the generator would have no reason to write the page, and the edit
        // would survive by chance.
        Function(m_a, "Bar")->AddDeclaration(MakeDecl("char"));
        m_log.Reset();
        const CPageWriter::SCounts counts = Generate();
        EXPECT_EQ(Page(page), edited);
        EXPECT_EQ(counts.nRefused, 1);
        EXPECT_EQ(counts.nFailed, 0);
        EXPECT_EQ(States()["A\\CFoo\\Bar.htm"], "stale");
    }
}

// Nothing a page could be written to at a page path is a failure, not a page
// the tracking rule keeps; the status names it.
TEST_F(PageTrackingTest, AFolderOrFifoAtAPagePathIsAFailure)
{
    ASSERT_EQ(Generate().nFailed, 0);
    ASSERT_TRUE(std::filesystem::remove(Native("A/CFoo/Bar.htm")));
    // Opening a FIFO normally waits until the other end is opened, so the program has to notice
    // the file type first or the run would hang here.
    ASSERT_EQ(::mkfifo(Native("A/CFoo/Bar.htm").c_str(), 0644), 0);
    ASSERT_TRUE(std::filesystem::remove(Native("B/CFoo/index.htm")));
    ASSERT_TRUE(std::filesystem::create_directory(Native("B/CFoo/index.htm")));
    Function(m_a, "Bar")->AddDeclaration(MakeDecl("char"));
    // An ordinary outdated page in the same run; its write must not be counted among the failures.
    Function(m_b, "Baz")->AddDeclaration(MakeDecl("char"));

    const CPageWriter::SCounts counts = Generate();
    // One for the FIFO and one for the folder. Neither counts as refused, since there is no
    // author's text to keep.
    EXPECT_EQ(counts.nFailed, 2);
    EXPECT_EQ(counts.nRefused, 0);
    // Looked up with at, so a path without any row fails the test as well.
    const std::map<std::string, std::string> states = States();
    EXPECT_EQ(states.at("A\\CFoo\\Bar.htm"), "blocked");
    EXPECT_EQ(states.at("B\\CFoo\\index.htm"), "blocked");
}

TEST_F(PageTrackingTest, AFileInPiecesIsMeasuredOnlyWhenAFileIsThereToCompare)
{
    const std::string text = "<UL>\n</UL>\n";
    struct SCase
    {
        const char* name;
        const char* there; // null: nothing at the path
        bool bMeasured;
        int nWritten;
        int nUnchanged;
    };
    const SCase cases[] = {
        {"nothing there", nullptr, false, 1, 0},
        {"the same bytes", "<UL>\n</UL>\n", true, 0, 1},
        {"other bytes of the same size", "<OL>\n</OL>\n", true, 1, 0},
        {"another size", "<UL></UL>\n", true, 1, 0},
    };
    std::filesystem::create_directories(Native(""));
    for (const SCase& test : cases) {
        std::filesystem::remove(Native("Index.hhk"));
        if (test.there != nullptr) {
            ASSERT_TRUE(WriteFileBytes(Native("Index.hhk"), test.there)) << test.name;
        }
        int nMeasured = 0;
        CPageWriter writer(m_setting.GetDocFilesFolder(), CPageWriter::PANE_LOG);
        EXPECT_TRUE(writer.WriteFilePieces(
            "Index.hhk",
            [&] {
                ++nMeasured;
                return text.size();
            },
            [&](const CAtomicFile::PieceSink& sink) {
                sink(text.substr(0, 5));
                sink(text.substr(5));
            }))
            << test.name;
        writer.Finish();
        EXPECT_EQ(nMeasured, test.bMeasured ? 1 : 0) << test.name;
        EXPECT_EQ(writer.GetCounts().nWritten, test.nWritten) << test.name;
        EXPECT_EQ(writer.GetCounts().nUnchanged, test.nUnchanged) << test.name;
        EXPECT_EQ(Page("Index.hhk"), text) << test.name;
    }
}
