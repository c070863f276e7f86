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

// Raw log entries end with a line end added to the text. This text already has one of its own, so
// the expected entry ends in two; GENERATING_BANNER has none and ends in one.
const std::string PARSING_BANNER =
    "----------------------------- Parsing File(s) -----------------------------\r\n";
const std::string GENERATING_BANNER =
    "----------------------------- Generating documents -----------------------------";

// Windows are plain numbers; a close request closes at once.
class CFakeWindowHost : public INodeWindowHost
{
public:
    NodeWindow Open()
    {
        // Counts up before use: the first window is 1, zero is not handed out, and the number of a
        // closed window does not come back for a later one.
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
    std::uintptr_t m_nNext = 0;
};

// Joins the titles of the direct children with single spaces, so one comparison such as "A B C"
// checks both content and order. A node without children gives an empty string.
std::string ChildTitles(const CContTreeNode& node)
{
    std::string text;
    for (const auto& child : node.GetChildren())
        text += (text.empty() ? "" : " ") + child->GetTitle();
    return text;
}

using ContentsCommandsTest = CProjectTest;

// 解析已取消，没有删除任何类或函数。
const std::string IMPORT_CANCELLED =
    "\r\n\xBD\xE2\xCE\xF6\xD2\xD1\xC8\xA1\xCF\xFB\xA3\xAC\xC3\xBB\xD3\xD0\xC9\xBE\xB3\xFD\xC8\xCE"
    "\xBA\xCE\xC0\xE0\xBB\xF2\xBA\xAF\xCA\xFD\xA1\xA3\r\n";
// 生成已取消。
const std::string GENERATION_CANCELLED = "\r\n\xC9\xFA\xB3\xC9\xD2\xD1\xC8\xA1\xCF\xFB\xA1\xA3\r\n";

// A recorder that asks the run for a cancel when a line starting with
// `trigger` arrives, as the desktop's Cancel button does during the repaint
// that follows a line.
class CCancellingRecorder : public CLogRecorder
{
public:
    CCancellingRecorder(std::string trigger, CRunContext& run)
        : m_strTrigger(std::move(trigger)), m_run(run), m_installer(this)
    {
    }
    void AppendLog(std::string_view text) override
    {
        CLogRecorder::AppendLog(text);
        Check(text);
    }
    void AppendGenerateDoc(std::string_view text) override
    {
        CLogRecorder::AppendGenerateDoc(text);
        Check(text);
    }

private:
    void Check(std::string_view text)
    {
        if (text.substr(0, m_strTrigger.size()) == m_strTrigger)
            m_run.RequestCancel();
    }

    std::string m_strTrigger;
    CRunContext& m_run;
    CLogSinkInstaller m_installer;
};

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
    // Only a selected chapter without the top-level choice becomes the parent; the other three
    // cases end at the root.
    const Case cases[] = {
        {"nothing selected", nullptr, false, root},
        {"nothing selected, top level", nullptr, true, root},
        {"selected chapter", a, false, a},
        {"selected chapter, top level", a, true, root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share one document and one log, so both are reset to show the effect of this
        // insert alone.
        doc->SetModifiedFlag(false);
        m_log.Reset();
        auto node = std::make_unique<CContTreeNodeManual>();
        node->SetTitle(c.why);
        // Ownership of the node moves into the tree; the returned pointer only refers to it there.
        CContTreeNodeManual* inserted =
            CContentsCommands::InsertChapter(*doc, c.selected, std::move(node), c.bTopLevel);
        ASSERT_NE(inserted, nullptr);
        EXPECT_EQ(inserted->GetParent(), c.expectedParent);
        // Chapters from earlier cases stay in the tree, so the new one is looked for at the end
        // and not by a count.
        EXPECT_EQ(c.expectedParent->GetChildren().back().get(), inserted);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(m_log.m_nShowLogCount, 1);
        // With no source files there is nothing between the banner and the closing line. The
        // closing text here uses bare line feeds where ApplyChapterProperties uses CR LF, and the
        // raw comparison keeps that difference.
        EXPECT_EQ(m_log.m_vecLogRaw,
                  (std::vector<std::string>{PARSING_BANNER + "\r\n",
                                            "\nParsing source file(s) completed.\n\r\n"}));
    }
}

TEST_F(ContentsCommandsTest, InsertImportsTheListedSources)
{
    ASSERT_TRUE(
        WriteFileBytes(m_temp.Native("foo.h"), "class CFoo\n{\npublic:\n    void Bar();\n};\n"));
    // The source root is the temporary folder, so the listed name "foo.h" leads to the file
    // written above.
    auto doc = NewProject("Demo", m_temp.GetModelPath());
    auto node = std::make_unique<CContTreeNodeManual>();
    node->SetTitle("Guide");
    node->GetSourceFiles().push_back({1, "foo.h"});
    CContTreeNodeManual* guide =
        CContentsCommands::InsertChapter(*doc, nullptr, std::move(node), false);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(ChildTitles(*guide), "CFoo");
    // The banner, one line for the file and the closing line; the file's path is therefore at
    // index 1.
    EXPECT_EQ(m_log.m_vecLogLines.size(), 3u);
    EXPECT_EQ(m_log.m_vecLogLines[1], m_temp.Native("foo.h"));
}

TEST_F(ContentsCommandsTest, PropertiesCopyTheEditAndReimport)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide", "old.htm");
    CContTreeNodeManual* sub = AddChapter(guide, "Sub");
    // Clone returns a pointer to the base type. Releasing and casting it moves ownership to a
    // chapter pointer, which is valid because guide is a chapter.
    auto edited = std::unique_ptr<CContTreeNodeManual>(
        static_cast<CContTreeNodeManual*>(guide->Clone(true).release()));
    edited->SetTitle("Renamed");
    edited->SetDocFile("new.htm");
    m_log.Reset();
    CContentsCommands::ApplyChapterProperties(*doc, *guide, *edited);
    EXPECT_EQ(guide->GetTitle(), "Renamed");
    EXPECT_EQ(guide->GetDocFileField(), "new.htm");
    // The edit is copied into the existing node, so its child is still the same object and not the
    // one from the clone.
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
    doc->SetWindowHost(&host);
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
    // Nodes added straight to the tree do not set the flag, so in these tests a set flag comes
    // from the command under test.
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
    // The cases build on each other and must keep their order: "A B C" stays through the first
    // two, C moving up gives "A C B", and A moving down from there gives "C A B".
    const Case cases[] = {
        {"first up", true, a, false, "A B C"},
        {"last down", false, c, false, "A B C"},
        {"last up", true, c, true, "A C B"},
        {"first down", false, a, true, "C A B"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // Both flags are set to the opposite of what is expected, so the two moves that return
        // false still have to change them.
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
    // Capitals come first because the comparison is case-sensitive: 'Z' is 0x5A and 'a' is 0x61.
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
    // A new chapter starts checked, which makes the next call, setting it to true, one that
    // changes nothing.
    ASSERT_TRUE(chapter->GetCheck());

    // The result tells whether the mark changed; an unchanged mark must not make the project look
    // edited.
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
    // The pane is cleared even though nothing is generated, so the request to select a node stands
    // there alone.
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
    // A chapter without classes gets the folder its document path needs but no page, and the run
    // still counts as successful and marks the project modified.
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
    // The folder is named after the chapter's title "Guide", not its document file. Below it the
    // class has a folder with its own page as index.htm and one page for each function.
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
        // Null for a new chapter. For a rename it is the chapter itself, which is left out of the
        // comparison so that "Guide" may become "GUIDE".
        const CContTreeNode* existing;
        const char* title;
        bool bAllowed;
    };
    // Only the children of the given parent count: "Guide" is refused at the top level in any
    // case, yet allowed below Guide itself.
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

TEST_F(ContentsCommandsTest, CancelledImportStopsBetweenFilesAndRemovesNothing)
{
    const auto write = [this](const char* name, const char* text) {
        ASSERT_TRUE(WriteFileBytes(m_temp.Native(name), text));
    };
    write("a.h", "class CA\n{\npublic:\n    void Fa();\n};\n");
    write("b.h", "class CB\n{\npublic:\n    void Gb();\n};\n");
    write("c.h", "class CC\n{\npublic:\n    void Hc();\n};\n");
    auto doc = NewProject("Demo", m_temp.GetModelPath());
    auto node = std::make_unique<CContTreeNodeManual>();
    node->SetTitle("Guide");
    for (const char* name : {"a.h", "b.h", "c.h"})
        node->GetSourceFiles().push_back({1, name});
    CContTreeNodeManual* guide =
        CContentsCommands::InsertChapter(*doc, nullptr, std::move(node), false);
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(ChildTitles(*guide), "CA CB CC");

    // Every class goes from the sources; the run is cancelled once a.h is done.
    write("a.h", "class CA2\n{\npublic:\n    void Fa();\n};\n");
    write("b.h", "");
    write("c.h", "");
    {
        CCancellingRecorder log(m_temp.Native("a.h"), doc->GetRun());
        CContentsCommands::ImportChapter(*doc, *guide);
        EXPECT_EQ(log.m_vecLogRaw, (std::vector<std::string>{m_temp.Native("a.h") + "\r\n",
                                                             IMPORT_CANCELLED + "\r\n"}));
    }
    EXPECT_EQ(ChildTitles(*guide), "CA CB CC CA2");
    EXPECT_EQ(ChildTitles(*guide->GetChild(0)), "Fa");
    EXPECT_FALSE(doc->GetRun().IsCancelRequested());

    // The next run is not cancelled: it sweeps what the sources no longer hold.
    m_log.Reset();
    CContentsCommands::ImportChapter(*doc, *guide);
    EXPECT_EQ(ChildTitles(*guide), "CA2");
    EXPECT_EQ(m_log.m_vecLogLines.size(), 3u);

    // The property and insert commands say so in their closing line.
    {
        CCancellingRecorder log(m_temp.Native("a.h"), doc->GetRun());
        auto edited = std::unique_ptr<CContTreeNodeManual>(
            static_cast<CContTreeNodeManual*>(guide->Clone(true).release()));
        CContentsCommands::ApplyChapterProperties(*doc, *guide, *edited);
        ASSERT_FALSE(log.m_vecLogRaw.empty());
        EXPECT_EQ(log.m_vecLogRaw.back(), IMPORT_CANCELLED + "\r\n");
    }
    {
        CCancellingRecorder log(m_temp.Native("a.h"), doc->GetRun());
        CContentsCommands::InsertChapter(
            *doc, nullptr,
            std::unique_ptr<CContTreeNodeManual>(
                static_cast<CContTreeNodeManual*>(guide->Clone(true).release())),
            false);
        ASSERT_FALSE(log.m_vecLogRaw.empty());
        EXPECT_EQ(log.m_vecLogRaw.back(), IMPORT_CANCELLED + "\r\n");
    }
    EXPECT_FALSE(doc->GetRun().IsCancelRequested());
}

TEST_F(ContentsCommandsTest, CancelledGenerationStopsBeforeTheNextPage)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide");
    CContTreeNodeClass* first = guide->FindOrAddClass("a.h", "CA");
    first->FindOrAddFunction("F", false);
    first->FindOrAddFunction("G", false);
    guide->FindOrAddClass("b.h", "CB")->FindOrAddFunction("H", false);
    const std::string folder = "Demo/DocFiles/Guide/";
    const auto exists = [&](const std::string& page) {
        return std::filesystem::exists(m_temp.Native(folder + page));
    };

    const struct
    {
        const char* why;
        std::string trigger;
        std::vector<std::string> written;
        std::vector<std::string> notWritten;
    } cases[] = {
        // A page that was there before is refused with a line; the cancel asked
        // for then stops the class before its next page and its own page.
        {"between function pages",
         m_temp.Native("Demo/DocFiles/Guide/CA/F.htm"),
         {},
         {"CA/G.htm", "CA/index.htm", "CB/H.htm"}},
        {"between classes",
         "Generating CB",
         {"CA/G.htm", "CA/index.htm"},
         {"CB/H.htm", "CB/index.htm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(m_temp.Native("Demo/DocFiles"));
        std::filesystem::create_directories(m_temp.Native(folder + "CA"));
        ASSERT_TRUE(WriteFileBytes(m_temp.Native(folder + "CA/F.htm"), "mine"));
        doc->SetModifiedFlag(false);
        CCancellingRecorder log(c.trigger, doc->GetRun());
        EXPECT_TRUE(CContentsCommands::GenerateDocuments(doc.get(), doc->GetRoot()));
        for (const std::string& page : c.written)
            EXPECT_TRUE(exists(page)) << page;
        for (const std::string& page : c.notWritten)
            EXPECT_FALSE(exists(page)) << page;
        ASSERT_FALSE(log.m_vecGenerateDocRaw.empty());
        EXPECT_EQ(log.m_vecGenerateDocRaw.back(), GENERATION_CANCELLED + "\r\n");
        // The pages written before the cancel have times to be saved.
        EXPECT_TRUE(doc->IsModified());
        EXPECT_FALSE(doc->GetRun().IsCancelRequested());
    }
}

} // namespace
