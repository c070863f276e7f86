#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/NodeWindowHost.h"
#include "project/ContentsCommands.h"

namespace {

const std::string PARSING_BANNER =
    "----------------------------- Parsing File(s) -----------------------------\r\n";
const std::string GENERATING_BANNER =
    "----------------------------- Generating documents -----------------------------";

// Windows are plain numbers; a close request closes at once.
class CFakeWindowHost : public INodeWindowHost
{
public:
    CFakeWindowHost() : m_pPrevious(SetNodeWindowHost(this)) {}
    ~CFakeWindowHost() override { SetNodeWindowHost(m_pPrevious); }

    NodeWindow Open()
    {
        auto window = reinterpret_cast<NodeWindow>(++m_nNext);
        m_open.insert(window);
        return window;
    }
    bool IsWindow(NodeWindow window) override { return m_open.count(window) != 0; }
    void RequestClose(NodeWindow window) override
    {
        m_closed.push_back(window);
        m_open.erase(window);
    }

    std::set<NodeWindow> m_open;
    std::vector<NodeWindow> m_closed;

private:
    INodeWindowHost* m_pPrevious;
    std::uintptr_t m_nNext = 0;
};

std::string ChildTitles(const CContTreeNode& node)
{
    std::string text;
    for (const auto& child : node.GetChildren())
        text += (text.empty() ? "" : " ") + child->GetTitle();
    return text;
}

using ContentsCommandsTest = CProjectTest;

TEST_F(ContentsCommandsTest, InsertPlacesTheChapterAndLogsTheParseRun)
{
    auto doc = NewProject("Demo");
    CContTreeNode* root = doc->GetRoot();
    CContTreeNode* a = AddChapter(root, "A");
    struct Case
    {
        const char* why;
        CContTreeNode* selected;
        bool bTopLevel;
        CContTreeNode* expectedParent;
    };
    const Case cases[] = {
        {"nothing selected", nullptr, false, root},
        {"nothing selected, top level", nullptr, true, root},
        {"selected chapter", a, false, a},
        {"selected chapter, top level", a, true, root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc->SetModifiedFlag(false);
        m_log.Reset();
        auto node = std::make_unique<CContTreeNodeManual>();
        node->SetTitle(c.why);
        CContTreeNodeManual* inserted =
            CContentsCommands::InsertChapter(*doc, c.selected, std::move(node), c.bTopLevel);
        ASSERT_NE(inserted, nullptr);
        EXPECT_EQ(inserted->GetParent(), c.expectedParent);
        EXPECT_EQ(c.expectedParent->GetChildren().back().get(), inserted);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(m_log.m_nShowLogCount, 1);
        EXPECT_EQ(m_log.m_vecLogRaw,
                  (std::vector<std::string>{PARSING_BANNER + "\r\n",
                                            "\nParsing source file(s) completed.\n\r\n"}));
    }
}

TEST_F(ContentsCommandsTest, InsertImportsTheListedSources)
{
    ASSERT_TRUE(
        WriteFileBytes(m_temp.Native("foo.h"), "class CFoo\n{\npublic:\n    void Bar();\n};\n"));
    auto doc = NewProject("Demo", m_temp.GetModelPath());
    auto node = std::make_unique<CContTreeNodeManual>();
    node->SetTitle("Guide");
    node->GetSourceFiles().push_back({1, "foo.h"});
    CContTreeNodeManual* guide =
        CContentsCommands::InsertChapter(*doc, nullptr, std::move(node), false);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(ChildTitles(*guide), "CFoo");
    EXPECT_EQ(m_log.m_vecLogLines.size(), 3u);
    EXPECT_EQ(m_log.m_vecLogLines[1], m_temp.Native("foo.h"));
}

TEST_F(ContentsCommandsTest, PropertiesCopyTheEditAndReimport)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide", "old.htm");
    CContTreeNodeManual* sub = AddChapter(guide, "Sub");
    auto edited = std::unique_ptr<CContTreeNodeManual>(
        static_cast<CContTreeNodeManual*>(guide->Clone(true).release()));
    edited->SetTitle("Renamed");
    edited->SetDocFile("new.htm");
    m_log.Reset();
    CContentsCommands::ApplyChapterProperties(*doc, *guide, *edited);
    EXPECT_EQ(guide->GetTitle(), "Renamed");
    EXPECT_EQ(guide->GetDocFileField(), "new.htm");
    EXPECT_EQ(guide->GetChild(0), sub);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(m_log.m_vecLogRaw,
              (std::vector<std::string>{PARSING_BANNER + "\r\n",
                                        "\r\nParsing source file(s) completed.\r\n\r\n"}));
}

TEST_F(ContentsCommandsTest, DeleteClosesTheChaptersWindowsAndMarksModified)
{
    CFakeWindowHost host;
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide");
    CContTreeNodeManual* sub = AddChapter(guide, "Sub");
    AddChapter(doc->GetRoot(), "Kept");
    NodeWindow classWindow = host.Open();
    NodeWindow fileList = host.Open();
    NodeWindow subFileList = host.Open();
    NodeWindow unrelated = host.Open();
    guide->SetWindow(classWindow);
    guide->SetFileListWindow(fileList);
    sub->SetFileListWindow(subFileList);

    EXPECT_TRUE(CContentsCommands::DeleteChapter(*doc, *guide));
    EXPECT_EQ(ChildTitles(*doc->GetRoot()), "Kept");
    EXPECT_EQ(host.m_open, std::set<NodeWindow>{unrelated});
    // Otherwise closing would not ask, and the chapter would be back next time.
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ContentsCommandsTest, DeleteRefusesClassesAndTheRoot)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide");
    CContTreeNodeClass* cls = guide->FindOrAddClass("foo.h", "CFoo");
    EXPECT_FALSE(CContentsCommands::DeleteChapter(*doc, *cls));
    EXPECT_FALSE(CContentsCommands::DeleteChapter(*doc, *doc->GetRoot()));
    EXPECT_EQ(ChildTitles(*guide), "CFoo");
    EXPECT_EQ(ChildTitles(*doc->GetRoot()), "Guide");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ContentsCommandsTest, MovesClearTheSortedFlagAndMarkModifiedEvenAtTheEnds)
{
    auto doc = NewProject("Demo");
    CContTreeNode* root = doc->GetRoot();
    CContTreeNode* a = AddChapter(root, "A");
    AddChapter(root, "B");
    CContTreeNode* c = AddChapter(root, "C");
    struct Case
    {
        const char* why;
        bool bUp;
        CContTreeNode* node;
        bool bMoved;
        const char* order;
    };
    const Case cases[] = {
        {"first up", true, a, false, "A B C"},
        {"last down", false, c, false, "A B C"},
        {"last up", true, c, true, "A C B"},
        {"first down", false, a, true, "C A B"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        root->SetSorted(true);
        doc->SetModifiedFlag(false);
        bool bMoved = k.bUp ? CContentsCommands::MoveUp(*doc, *k.node)
                            : CContentsCommands::MoveDown(*doc, *k.node);
        EXPECT_EQ(bMoved, k.bMoved);
        EXPECT_EQ(ChildTitles(*root), k.order);
        EXPECT_FALSE(root->GetSorted());
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(ContentsCommandsTest, SortOrdersDirectChildrenOnly)
{
    auto doc = NewProject("Demo");
    CContTreeNode* root = doc->GetRoot();
    CContTreeNode* b = AddChapter(root, "b");
    AddChapter(b, "z");
    AddChapter(b, "y");
    AddChapter(root, "Z");
    AddChapter(root, "a");
    CContentsCommands::SortChildren(*doc, *root);
    EXPECT_EQ(ChildTitles(*root), "Z a b");
    EXPECT_EQ(ChildTitles(*b), "z y");
    EXPECT_TRUE(root->GetSorted());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ContentsCommandsTest, CheckMarkChangesMarkTheProjectModified)
{
    auto doc = NewProject("Demo");
    CContTreeNode* chapter = AddChapter(doc->GetRoot(), "Guide");
    doc->SetModifiedFlag(false);
    ASSERT_TRUE(chapter->GetCheck());

    EXPECT_FALSE(CContentsCommands::SetCheck(*doc, *chapter, true));
    EXPECT_FALSE(doc->IsModified());

    EXPECT_TRUE(CContentsCommands::SetCheck(*doc, *chapter, false));
    EXPECT_FALSE(chapter->GetCheck());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ContentsCommandsTest, GenerateWithoutSelectionAsksForOne)
{
    auto doc = NewProject("Demo");
    EXPECT_FALSE(CContentsCommands::GenerateDocuments(doc.get(), nullptr));
    EXPECT_EQ(m_log.m_nClearShowGenerateDocCount, 1);
    EXPECT_EQ(m_log.m_vecGenerateDocLines,
              std::vector<std::string>{
                  "\xC7\xEB\xD1\xA1\xD4\xF1\xD2\xBB\xB8\xF6\xBD\xE1\xB5\xE3\xA1\xA3"});
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ContentsCommandsTest, GenerateCreatesOnlyTheFoldersOfTheDocumentPath)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide", "Pages\\guide.htm");
    m_log.Reset();
    EXPECT_TRUE(CContentsCommands::GenerateDocuments(doc.get(), guide));
    EXPECT_TRUE(std::filesystem::is_directory(m_temp.Native("Demo/DocFiles/Pages")));
    EXPECT_FALSE(std::filesystem::exists(m_temp.Native("Demo/DocFiles/Pages/guide.htm")));
    EXPECT_EQ(
        m_log.m_vecGenerateDocRaw,
        (std::vector<std::string>{GENERATING_BANNER + "\r\n", "\r\nGeneration complete!\r\n\r\n"}));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ContentsCommandsTest, GenerateWritesTheClassPages)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide", "guide.htm");
    guide->FindOrAddClass("foo.h", "CFoo")->FindOrAddFunction("Bar", false);
    EXPECT_TRUE(CContentsCommands::GenerateDocuments(doc.get(), doc->GetRoot()));
    EXPECT_TRUE(
        std::filesystem::is_regular_file(m_temp.Native("Demo/DocFiles/Guide/CFoo/index.htm")));
    EXPECT_TRUE(
        std::filesystem::is_regular_file(m_temp.Native("Demo/DocFiles/Guide/CFoo/Bar.htm")));
}

TEST_F(ContentsCommandsTest, TitleMayNotRepeatASiblingsTitleInAnyCase)
{
    auto doc = NewProject("Demo");
    CContTreeNode* root = doc->GetRoot();
    CContTreeNode* guide = AddChapter(root, "Guide");
    CContTreeNode* sub = AddChapter(guide, "Sub");
    struct Case
    {
        const char* why;
        const CContTreeNode* parent;
        const CContTreeNode* existing;
        const char* title;
        bool bAllowed;
    };
    const Case cases[] = {
        {"new top-level duplicate", root, nullptr, "guide", false},
        {"new top-level, other title", root, nullptr, "Intro", true},
        {"new below, title of a top-level chapter", guide, nullptr, "Guide", true},
        {"new below, sibling's title", guide, nullptr, "SUB", false},
        {"rename to own title in other case", root, guide, "GUIDE", true},
        {"rename to a sibling's title", guide, nullptr, "Sub", false},
        {"rename sub to its parent's title", guide, sub, "Guide", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CContentsCommands::IsTitleAllowed(c.parent, c.existing, c.title), c.bAllowed)
            << c.why;
}

} // namespace
