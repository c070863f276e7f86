#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "helpfiles/HelpFiles.h"
#include "model/ContTreeNodeClass.h"
#include "project/ChapterFiles.h"
#include "project/ContentsCommands.h"
#include "project/ContentsObserver.h"

namespace {

// Every call as "what title" (a removed node as its parent's title).
class CRecordingObserver : public IContentsObserver
{
public:
    void OnNodeAdded(CQuillmateDoc&, CContTreeNode& node) override { Note("added", node); }
    void OnNodeRemoved(CQuillmateDoc&, CContTreeNode& parent, const CContTreeNode*) override
    {
        Note("removed from", parent);
    }
    void OnNodeMoved(CQuillmateDoc&, CContTreeNode& node) override { Note("moved", node); }
    void OnChildrenReordered(CQuillmateDoc&, CContTreeNode& parent) override
    {
        Note("reordered", parent);
    }
    void OnNodeRenamed(CQuillmateDoc&, CContTreeNode& node) override { Note("renamed", node); }
    void OnNodeChecked(CQuillmateDoc&, CContTreeNode& node) override { Note("checked", node); }
    void OnChapterImported(CQuillmateDoc&, CContTreeNodeManual& chapter) override
    {
        Note("imported", chapter);
    }
    void OnSourceFilesChanged(CQuillmateDoc&, CContTreeNodeManual& chapter) override
    {
        Note("sources", chapter);
    }
    void OnPagesWritten(CQuillmateDoc&, CContTreeNode& node,
                        const CPageWriter::SCounts& counts) override
    {
        Note("pages", node);
        m_calls.back() += " " + std::to_string(counts.nWritten);
    }
    void OnHelpFilesWritten(CQuillmateDoc&) override { m_calls.push_back("help files"); }

    std::vector<std::string> m_calls;

private:
    void Note(const char* what, const CContTreeNode& node)
    {
        m_calls.push_back(std::string(what) + " " + node.GetTitle());
    }
};

std::string ChildTitles(const CContTreeNode& node)
{
    std::string text;
    for (const auto& child : node.GetChildren())
        text += (text.empty() ? "" : " ") + child->GetTitle();
    return text;
}

class ContentsObserverTest : public CProjectTest
{
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        MakeTree("Demo");
    }

    // Guide (listing one source, holding CFoo), B, A below a root titled
    // Root, in a new project `name`; the observer has heard nothing.
    void MakeTree(const std::string& name)
    {
        m_observer.m_calls.clear();
        m_doc = NewProject(name);
        m_doc->SetContentsObserver(&m_observer);
        CContTreeNode* root = m_doc->GetRoot();
        root->SetTitle("Root");
        m_pGuide = AddChapter(root, "Guide");
        m_pGuide->GetSourceFiles().push_back({1, "missing.h"});
        m_pClass = m_pGuide->FindOrAddClass("foo.h", "CFoo");
        AddChapter(root, "B");
        AddChapter(root, "A");
        m_doc->SetModifiedFlag(false);
    }

    std::unique_ptr<CQuillmateDoc> m_doc;
    CRecordingObserver m_observer;
    CContTreeNodeManual* m_pGuide = nullptr;
    CContTreeNodeClass* m_pClass = nullptr;
};

} // namespace

TEST_F(ContentsObserverTest, EveryOperationTellsWhatItChanged)
{
    struct Case
    {
        const char* why;
        std::function<void()> run;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"insert",
         [&] {
             auto node = std::make_unique<CContTreeNodeManual>();
             node->SetTitle("New");
             CContentsCommands::InsertChapter(*m_doc, m_pGuide, std::move(node), false);
         },
         {"added New", "imported New"}},
        {"properties",
         [&] {
             CContTreeNode::NodePtr edited = m_pGuide->Clone(true);
             edited->SetTitle("Guide 2");
             CContentsCommands::ApplyChapterProperties(*m_doc, *m_pGuide,
                                                       static_cast<CContTreeNodeManual&>(*edited));
         },
         {"renamed Guide 2", "imported Guide 2"}},
        {"move down", [&] { CContentsCommands::MoveDown(*m_doc, *m_pGuide); }, {"moved Guide"}},
        {"move up at the top tells nothing",
         [&] { CContentsCommands::MoveUp(*m_doc, *m_pGuide); },
         {}},
        {"sort",
         [&] { CContentsCommands::SortChildren(*m_doc, *m_doc->GetRoot()); },
         {"reordered Root"}},
        {"check", [&] { CContentsCommands::SetCheck(*m_doc, *m_pClass, false); }, {"checked CFoo"}},
        {"a check already so tells nothing",
         [&] { CContentsCommands::SetCheck(*m_doc, *m_pClass, true); },
         {}},
        {"delete",
         [&] { CContentsCommands::DeleteChapter(*m_doc, *m_pGuide); },
         {"removed from Root"}},
        {"include",
         [&] { CChapterFiles::SetIncluded(*m_doc, *m_pGuide, 0, false); },
         {"sources Guide"}},
        {"remove a file",
         [&] { CChapterFiles::RemoveFile(*m_doc, *m_pGuide, 0); },
         {"sources Guide", "imported Guide"}},
        {"generate",
         [&] { CContentsCommands::GenerateDocuments(m_doc.get(), m_pGuide); },
         {"pages Guide 1"}},
        {"help files", [&] { CHelpFiles::Generate(*m_doc); }, {"help files"}},
    };
    int nCase = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MakeTree("Case" + std::to_string(++nCase));
        c.run();
        EXPECT_EQ(m_observer.m_calls, c.calls);
    }
}

TEST_F(ContentsObserverTest, ATakenChapterGoesBackWhereItWasWithItsSubtree)
{
    CContTreeNode* root = m_doc->GetRoot();
    CContTreeNode::NodePtr taken = CContentsCommands::TakeChapter(*m_doc, *m_pGuide);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(ChildTitles(*root), "B A");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(CContentsCommands::TakeChapter(*m_doc, *m_pClass), nullptr);

    m_doc->SetModifiedFlag(false);
    CContTreeNode* put = CContentsCommands::PutChapter(*m_doc, *root, 1, std::move(taken));
    ASSERT_EQ(put, m_pGuide);
    EXPECT_EQ(ChildTitles(*root), "B Guide A");
    EXPECT_EQ(put->GetParent(), root);
    EXPECT_EQ(m_pGuide->GetChild(0), m_pClass);
    EXPECT_TRUE(m_doc->IsModified());
    // Beyond the end it goes last; nothing goes below a class.
    CContentsCommands::PutChapter(*m_doc, *root, 9, CContentsCommands::TakeChapter(*m_doc, *put));
    EXPECT_EQ(ChildTitles(*root), "B A Guide");
    EXPECT_EQ(CContentsCommands::PutChapter(*m_doc, *m_pClass, 0,
                                            std::make_unique<CContTreeNodeManual>()),
              nullptr);
    EXPECT_EQ(m_observer.m_calls, (std::vector<std::string>{"removed from Root", "added Guide",
                                                            "removed from Root", "added Guide"}));
}

TEST_F(ContentsObserverTest, MoveToPlacesTheNodeAmongItsSiblings)
{
    CContTreeNode* root = m_doc->GetRoot();
    struct Case
    {
        int nIndex;
        bool bMoved;
        const char* order;
    };
    const Case cases[] = {
        {2, true, "B A Guide"},  {0, true, "Guide B A"},  {1, true, "B Guide A"},
        {1, false, "B Guide A"}, {3, false, "B Guide A"}, {-1, false, "B Guide A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nIndex);
        root->SetSorted(true);
        EXPECT_EQ(CContentsCommands::MoveTo(*m_doc, *m_pGuide, c.nIndex), c.bMoved);
        EXPECT_EQ(ChildTitles(*root), c.order);
        EXPECT_FALSE(root->GetSorted());
    }
}

TEST_F(ContentsObserverTest, AChildOrderPutsBackExactlyTheChildren)
{
    CContTreeNode* root = m_doc->GetRoot();
    CContTreeNode* b = root->GetChild(1);
    CContTreeNode* a = root->GetChild(2);
    EXPECT_TRUE(CContentsCommands::SetChildOrder(*m_doc, *root, {a, m_pGuide, b}, true));
    EXPECT_EQ(ChildTitles(*root), "A Guide B");
    EXPECT_TRUE(root->GetSorted());
    EXPECT_EQ(m_observer.m_calls, std::vector<std::string>{"reordered Root"});

    const std::vector<const CContTreeNode*> wrong[] = {
        {a, b}, {a, a, b}, {a, b, m_pClass}, {a, b, m_pGuide, m_pGuide}};
    for (const auto& order : wrong) {
        EXPECT_FALSE(CContentsCommands::SetChildOrder(*m_doc, *root, order, false));
        EXPECT_EQ(ChildTitles(*root), "A Guide B");
        EXPECT_TRUE(root->GetSorted());
    }
}
