// The folders of a renamed chapter and the saved project never disagree: a
// save keeps the moves, anything else puts them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ProjectFixture.h"
#include "model/PageRecord.h"
#include "project/ChapterMoveJournal.h"
#include "project/ContentsCommands.h"

namespace {

namespace fs = std::filesystem;

// Project "Demo" with the chapter Guide, saved, whose folder holds an edited
// page that the content record knows.
class ChapterMoveJournalTest : public CProjectTest
{
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        std::unique_ptr<CQuillmateDoc> doc = NewProject("Demo");
        AddChapter(doc->GetRoot(), "Guide", "Guide\\guide.htm");
        std::string error;
        ASSERT_TRUE(doc->DoFileSave(error)) << error;
        fs::create_directories(Doc("Guide/CFoo"));
        WriteFileBytes(Doc("Guide/CFoo/Bar.htm"), "my notes");
        CPageRecord record;
        record.Set("Guide\\CFoo\\Bar.htm", CPageRecord::SEntry{});
        WriteFileBytes(Doc(CPageRecord::FILE_NAME), record.Format());
    }

    std::string Doc(const std::string& relative) const
    {
        return m_temp.Native("Demo/DocFiles/" + relative);
    }

    std::unique_ptr<CQuillmateDoc> Open()
    {
        auto doc = std::make_unique<CQuillmateDoc>();
        std::string error;
        EXPECT_TRUE(doc->OnOpenDocument(m_temp.Model("Demo\\Demo.qmp"), error)) << error;
        return doc;
    }

    static void Rename(CQuillmateDoc& doc, const std::string& title)
    {
        auto& chapter = static_cast<CContTreeNodeManual&>(*doc.GetRoot()->GetChild(0));
        CContTreeNode::NodePtr edited = chapter.Clone(true);
        edited->SetTitle(title);
        CContentsCommands::ApplyChapterProperties(doc, chapter,
                                                  static_cast<CContTreeNodeManual&>(*edited));
        ASSERT_EQ(chapter.GetTitle(), title);
    }

    // Where the edited page is, and what the record and the saved project say.
    void ExpectFolder(const std::string& folder)
    {
        EXPECT_EQ(ReadFileBytes(Doc(folder + "/CFoo/Bar.htm")), "my notes") << folder;
        CPageRecord record;
        ASSERT_EQ(record.LoadFile(m_temp.Model("Demo\\DocFiles\\") + CPageRecord::FILE_NAME),
                  CPageRecord::RECORD_LOADED);
        EXPECT_NE(record.Find(folder + "\\CFoo\\Bar.htm"), nullptr) << folder;
        std::unique_ptr<CQuillmateDoc> saved = Open();
        EXPECT_EQ(saved->GetRoot()->GetChild(0)->GetTitle(), folder);
        EXPECT_EQ(saved->GetRoot()->GetChild(0)->GetDocFileField(), folder + "\\guide.htm");
        EXPECT_FALSE(fs::exists(Doc(CChapterMoveJournal::FILE_NAME)));
    }
};

} // namespace

TEST_F(ChapterMoveJournalTest, CloseWithoutSavingPutsTheFoldersBackAndSavingKeepsThem)
{
    {
        std::unique_ptr<CQuillmateDoc> doc = Open();
        Rename(*doc, "Manual");
        Rename(*doc, "Reference");
        EXPECT_TRUE(fs::exists(Doc("Reference/CFoo/Bar.htm")));
        doc->OnCloseDocument();
    }
    EXPECT_FALSE(fs::exists(Doc("Reference")));
    ExpectFolder("Guide");

    {
        std::unique_ptr<CQuillmateDoc> doc = Open();
        Rename(*doc, "Manual");
        std::string error;
        ASSERT_TRUE(doc->DoFileSave(error)) << error;
        doc->OnCloseDocument();
    }
    ExpectFolder("Manual");
}

// A process that ends between the move and the save (its document is never
// closed) leaves the moves to the next open; one that still runs keeps them.
TEST_F(ChapterMoveJournalTest, MovesOfAnEndedSessionGoBackAtTheNextOpen)
{
    auto session = Open();
    Rename(*session, "Manual");
    Open().reset();
    EXPECT_TRUE(fs::exists(Doc("Manual/CFoo/Bar.htm")));
    EXPECT_TRUE(fs::exists(Doc(CChapterMoveJournal::FILE_NAME)));

    session.reset();
    Open().reset();
    ExpectFolder("Guide");
}

// A session that ended after its save but before it forgot the moves: the
// saved project has them, nothing goes back.
TEST_F(ChapterMoveJournalTest, MovesTheProjectFileHoldsStay)
{
    auto session = Open();
    Rename(*session, "Manual");
    const std::string journal = ReadFileBytes(Doc(CChapterMoveJournal::FILE_NAME));
    ASSERT_FALSE(journal.empty());
    std::string error;
    ASSERT_TRUE(session->DoFileSave(error)) << error;
    session.reset();
    WriteFileBytes(Doc(CChapterMoveJournal::FILE_NAME), journal);

    Open().reset();
    ExpectFolder("Manual");
}
