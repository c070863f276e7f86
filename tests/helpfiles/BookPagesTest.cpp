#include <gtest/gtest.h>

#include "ModelTree.h"
#include "ProjectFixture.h"
#include "helpfiles/BookPages.h"
#include "model/ContTreeNodeClass.h"

namespace {

class BookPagesTest : public CProjectTest
{
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        m_pDoc = NewProject("Demo");
        CContTreeNodeManual* guide = AddChapter(m_pDoc->GetRoot(), "Guide", "guide.htm");
        AddChapter(m_pDoc->GetRoot(), "Notes");
        CContTreeNodeClass* widget = ::AddClass(*guide, "Widget");
        ::AddFunction(*widget, "move")->GetDeclarationsForUpdate().push_back(MakeDecl("void"));
        ::AddFunction(*widget, "Draw")->GetDeclarationsForUpdate().push_back(MakeDecl("void"));
        // No declaration left: no page, no index entry.
        ::AddFunction(*widget, "Gone");
        ::AddFunction(*guide->GetGlobalNode(), "Area")
            ->GetDeclarationsForUpdate()
            .push_back(MakeDecl("int"));
        CContTreeNodeManual* hidden = AddChapter(m_pDoc->GetRoot(), "Hidden", "hidden.htm");
        hidden->SetCheck(false);
    }

    std::string Names(const std::vector<CBookPages::SEntry>& entries) const
    {
        std::string names;
        for (const CBookPages::SEntry& entry : entries)
            names += entry.strKeyword + "=" +
                     entry.strPage.substr(m_pDoc->GetDocFilesFolder().size()) + " ";
        return names;
    }

    std::unique_ptr<CQuillmateDoc> m_pDoc;
};

TEST_F(BookPagesTest, IndexIsSortedAndLeadsToPages)
{
    const std::vector<CBookPages::SEntry> index = CBookPages::GetIndex(*m_pDoc);
    EXPECT_EQ(Names(index), "Area=Guide\\Global\\Area.htm Draw=Guide\\Widget\\Draw.htm "
                            "Guide=guide.htm move=Guide\\Widget\\move.htm "
                            "Widget=Guide\\Widget\\index.htm ");
    for (const CBookPages::SEntry& entry : index)
        EXPECT_NE(entry.pNode, nullptr) << entry.strKeyword;
}

TEST_F(BookPagesTest, PagesStartAtTheHomePageAndSkipUncheckedChapters)
{
    const std::vector<std::string> pages = CBookPages::GetPages(*m_pDoc);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front(), m_pDoc->GetDocFilesFolder() + "index.htm");
    std::string all;
    for (const std::string& page : pages)
        all += page.substr(m_pDoc->GetDocFilesFolder().size()) + " ";
    EXPECT_EQ(all.find("hidden"), std::string::npos) << all;
    EXPECT_EQ(all.find("Gone"), std::string::npos) << all;
    EXPECT_NE(all.find("guide.htm"), std::string::npos) << all;
    EXPECT_NE(all.find("Guide\\Widget\\move.htm"), std::string::npos) << all;
}

} // namespace
