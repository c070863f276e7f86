#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "model/PageRecord.h"
#include "project/ChapterFolders.h"

namespace {

namespace fs = std::filesystem;

using SMove = CChapterFolders::SMove;

class ChapterFoldersTest : public CProjectTest
{
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        m_doc = NewProject("Demo");
    }

    std::string Doc(const std::string& relative) const
    {
        return m_temp.Native("Demo/DocFiles/" + relative);
    }

    void MakeFolder(const std::string& relative)
    {
        fs::create_directories(Doc(relative));
        WriteFileBytes(Doc(relative + "/page.htm"), relative);
    }

    std::vector<SMove> Plan(const CContTreeNode& chapter, const std::string& title,
                            bool bAllowed = true)
    {
        std::vector<SMove> moves;
        std::string error;
        EXPECT_EQ(CChapterFolders::Plan(*m_doc, chapter, title, moves, error), bAllowed)
            << title << ": " << error;
        return moves;
    }

    std::unique_ptr<CQuillmateDoc> m_doc;
};

} // namespace

static void PrintTo(const SMove& move, std::ostream* os)
{
    *os << move.strFrom << " -> " << move.strTo;
}

// The folders the names of one folder give (letter case ignored, devices and
// the help project's files numbered) move with the title, siblings included.
TEST_F(ChapterFoldersTest, PlanFollowsTheFolderNames)
{
    CContTreeNodeManual* guide = AddChapter(m_doc->GetRoot(), "Guide");
    CContTreeNodeManual* lower = AddChapter(m_doc->GetRoot(), "guide");
    CContTreeNodeManual* sub = AddChapter(guide, "Sub");
    for (const char* folder : {"Guide", "guide-2", "Guide/Sub"})
        MakeFolder(folder);

    struct Case
    {
        const CContTreeNode* chapter;
        std::string title;
        std::vector<SMove> moves;
    };
    const Case cases[] = {
        // The same title moves nothing.
        {guide, "Guide", {}},
        // "guide" stops being numbered once its rival is gone.
        {guide, "Other", {{"Guide\\", "Other\\"}, {"guide-2\\", "guide\\"}}},
        // A device name and a help file's name are numbered even alone.
        {lower, "aux", {{"guide-2\\", "aux-2\\"}}},
        {lower, "Index.hhk", {{"guide-2\\", "Index.hhk-2\\"}}},
        // Below a chapter "index.htm" is a folder name like any other.
        {sub, "index.htm", {{"Guide\\Sub\\", "Guide\\index.htm\\"}}},
        // A character no file name may hold.
        {sub, "A/B", {{"Guide\\Sub\\", "Guide\\A_B\\"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plan(*c.chapter, c.title), c.moves) << c.title;

    // A folder that was never made has nothing to move; the tree is as it was.
    fs::remove_all(Doc("guide-2"));
    EXPECT_EQ(Plan(*guide, "Other"), (std::vector<SMove>{{"Guide\\", "Other\\"}}));
    EXPECT_EQ(guide->GetTitle(), "Guide");
    EXPECT_EQ(lower->GetTitle(), "guide");
}

TEST_F(ChapterFoldersTest, AFolderThatExistsRefusesTheTitle)
{
    CContTreeNodeManual* guide = AddChapter(m_doc->GetRoot(), "Guide");
    MakeFolder("Guide");
    MakeFolder("Manual");
    std::vector<SMove> moves{{"x", "y"}};
    std::string error;
    EXPECT_FALSE(CChapterFolders::Plan(*m_doc, *guide, "Manual", moves, error));
    EXPECT_TRUE(moves.empty());
    EXPECT_NE(error.find(Doc("Manual")), std::string::npos) << error;

    // Taken by a file, or by a chapter never generated: the same.
    WriteFileBytes(Doc("Notes"), "a file");
    Plan(*guide, "Notes", false);
    fs::remove_all(Doc("Guide"));
    Plan(*guide, "Manual", false);
}

// Two folders swap names: each goes through a name of its own first.
TEST_F(ChapterFoldersTest, ApplyMovesTheFoldersTheirRecordAndThePageFields)
{
    CContTreeNodeManual* guide = AddChapter(m_doc->GetRoot(), "Guide", "Guide\\intro.htm");
    CContTreeNodeManual* lower = AddChapter(m_doc->GetRoot(), "guide", "guide-2\\own.htm");
    AddChapter(guide, "Sub", "Guide\\Sub\\sub.htm");
    CContTreeNodeManual* other = AddChapter(m_doc->GetRoot(), "Other", "Guide-notes.htm");
    MakeFolder("Guide");
    MakeFolder("guide-2");

    CPageRecord record;
    CPageRecord::SEntry entry;
    entry.nBytesHash = 1;
    record.Set("Guide\\CFoo\\Bar.htm", entry);
    entry.nBytesHash = 2;
    record.Set("guide-2\\CBar\\index.htm", entry);
    entry.nBytesHash = 3;
    record.Set("Guide-notes.htm", entry);
    ASSERT_TRUE(WriteFileBytes(Doc(CPageRecord::FILE_NAME), record.Format()));

    std::string error;
    const std::vector<SMove> swap{{"Guide\\", "guide-2\\"}, {"guide-2\\", "Guide\\"}};
    m_log.Reset();
    ASSERT_TRUE(CChapterFolders::Apply(*m_doc, swap, error)) << error;
    EXPECT_EQ(ReadFileBytes(Doc("guide-2/page.htm")), "Guide");
    EXPECT_EQ(ReadFileBytes(Doc("Guide/page.htm")), "guide-2");
    ASSERT_EQ(m_log.m_vecLogRaw.size(), 2u);
    EXPECT_NE(m_log.m_vecLogRaw[0].find("Guide/ -> guide-2/"), std::string::npos)
        << m_log.m_vecLogRaw[0];

    CPageRecord moved;
    ASSERT_EQ(moved.LoadFile(m_temp.Model("Demo\\DocFiles\\") + CPageRecord::FILE_NAME),
              CPageRecord::RECORD_LOADED);
    std::vector<std::pair<std::string, std::uint64_t>> entries;
    for (const auto& [path, kept] : moved.GetEntries())
        entries.emplace_back(path, kept.nBytesHash);
    EXPECT_EQ(entries,
              (std::vector<std::pair<std::string, std::uint64_t>>{{"Guide-notes.htm", 3},
                                                                  {"Guide\\CBar\\index.htm", 2},
                                                                  {"guide-2\\CFoo\\Bar.htm", 1}}));

    CChapterFolders::FollowMoves(*m_doc->GetRoot(), swap);
    EXPECT_EQ(guide->GetDocFileField(), "guide-2\\intro.htm");
    EXPECT_EQ(lower->GetDocFileField(), "Guide\\own.htm");
    EXPECT_EQ(guide->GetChild(0)->GetDocFileField(), "guide-2\\Sub\\sub.htm");
    // A page whose name only starts like the folder stays.
    EXPECT_EQ(other->GetDocFileField(), "Guide-notes.htm");
}

TEST_F(ChapterFoldersTest, AMoveThatFailsPutsEveryFolderBack)
{
    MakeFolder("A");
    MakeFolder("B");
    // The second move's source is not there: the first is undone.
    const std::vector<SMove> moves{{"A\\", "C\\"}, {"Missing\\", "D\\"}};
    std::string error;
    EXPECT_FALSE(CChapterFolders::Apply(*m_doc, moves, error));
    EXPECT_NE(error.find(Doc("Missing")), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(Doc("A/page.htm")), "A");
    EXPECT_FALSE(fs::exists(Doc("C")));
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Doc("")))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names.count("A"), 1u);
    EXPECT_EQ(names.count("B"), 1u);
    for (const std::string& name : names)
        EXPECT_EQ(name.find(".quillmate-move"), std::string::npos) << name;
}
