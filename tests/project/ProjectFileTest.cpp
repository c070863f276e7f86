#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoldenFile.h"
#include "ProjectBytes.h"
#include "ProjectFixture.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "platform/Archive.h"

namespace {

// 文件意外结束 / 不是 Quillmate 工程文件，或文件已损坏 / 工程文件的版本不受支持
const std::string CAUSE_END_OF_FILE = "\xCE\xC4\xBC\xFE\xD2\xE2\xCD\xE2\xBD\xE1\xCA\xF8";
const std::string CAUSE_BAD_INDEX = "\xB2\xBB\xCA\xC7 Quillmate \xB9\xA4\xB3\xCC\xCE\xC4\xBC\xFE"
                                    "\xA3\xAC\xBB\xF2\xCE\xC4\xBC\xFE\xD2\xD1\xCB\xF0\xBB\xB5";
const std::string CAUSE_BAD_SCHEMA =
    "\xB9\xA4\xB3\xCC\xCE\xC4\xBC\xFE\xB5\xC4\xB0\xE6\xB1\xBE\xB2\xBB\xCA\xDC\xD6\xA7\xB3\xD6";

// The whole file of a new project named Demo: header, the three name texts,
// the empty root, the default settings, the empty keyword list.
std::string NewDemoProjectBytes()
{
    // The expected bytes are read from a stored file instead of being produced by the document, so
    // a change in the writer shows up as a difference and cannot alter both sides at once.
    return ReadGolden("project/Demo.qmp");
}

// The same project as version 1 wrote it, without the settings block; this
// system reads that version but never writes it.
std::string VersionOneDemoProjectBytes()
{
    // The count of one announces a single entry, the root without children. The keyword list
    // follows it directly, where version 2 has the settings in between.
    return CProjectBytes()
        .Header(1)
        .HelpFileNames()
        .I32(1)
        .Chapter(0x10, "", 0, {})
        .NoKeywords()
        .Get();
}

// Flattens a tree into one line: a node's title, then its children in parentheses, separated by
// spaces. A root with an empty title, a child A holding A1 and A2, and a child B give "(A(A1 A2)
// B)".
std::string Titles(const CContTreeNode& node)
{
    std::string text = node.GetTitle();
    if (node.GetChildCount() > 0) {
        text += "(";
        for (int i = 0; i < node.GetChildCount(); ++i)
            text += (i ? " " : "") + Titles(*node.GetChild(i));
        text += ")";
    }
    return text;
}

// Adds a way to open arbitrary bytes as a project. The file lies directly in the temporary folder
// with no options file written beside it, whereas NewProject gives each project a folder of its
// own.
class ProjectFileTest : public CProjectTest
{
protected:
    // Opens `bytes` stored as <temp>\<name>.qmp.
    bool OpenBytes(CQuillmateDoc& doc, const std::string& bytes, std::string& error,
                   const std::string& name = "Demo")
    {
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function returning bool.
        EXPECT_TRUE(WriteFileBytes(m_temp.Native(name + ".qmp"), bytes));
        return doc.OnOpenDocument(m_temp.Model(name + ".qmp"), error);
    }
};

TEST_F(ProjectFileTest, NewEmptyProjectWritesExactProjectAndLocalOptionsFiles)
{
    // There is no explicit save here: creating the project has to write both files by itself.
    auto doc = NewProject("Demo", "D:\\Src\\");
    EXPECT_EQ(ReadFileBytes(m_temp.Native("Demo/Demo.qmp")), NewDemoProjectBytes());
    EXPECT_EQ(ReadFileBytes(m_temp.Native("Demo/Demo.lopt")), ReadGolden("project/Demo.lopt"));
}

TEST_F(ProjectFileTest, NodesAreNumberedInPreOrderAndLinkedBackOnLoad)
{
    auto doc = NewProject("Demo");
    CContTreeNode* root = doc->GetRoot();
    CContTreeNode* a = AddChapter(root, "A");
    AddChapter(a, "A1");
    AddChapter(a, "A2");
    AddChapter(root, "B");
    std::string error;
    ASSERT_TRUE(doc->DoFileSave(error)) << error;

    std::vector<std::string> order;
    for (CContTreeNode* node : doc->m_nodeTable)
        order.push_back(node->GetTitle());
    // A node's number is its position in this walk: the root is 0, A is 1, A1 and A2 are 2 and 3,
    // B is 4. Hence the root lists 1 and 4 as its children, and A lists 2 and 3.
    EXPECT_EQ(order, (std::vector<std::string>{"", "A", "A1", "A2", "B"}));
    EXPECT_EQ(root->GetChildIds(), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(a->GetChildIds(), (std::vector<std::int32_t>{2, 3}));

    CQuillmateDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(m_temp.Model("Demo\\Demo.qmp"), error)) << error;
    CContTreeNode* loadedRoot = reopened.GetRoot();
    ASSERT_NE(loadedRoot, nullptr);
    // The first entry of the table is the root, which is how a load finds it.
    EXPECT_EQ(reopened.m_nodeTable.front(), loadedRoot);
    EXPECT_EQ(loadedRoot->GetParent(), nullptr);
    EXPECT_EQ(Titles(*loadedRoot), "(A(A1 A2) B)");
    // Every node in the loaded table is visited, and each of its children must point back to it;
    // the root, checked above, has no parent.
    for (CContTreeNode* node : reopened.m_nodeTable) {
        for (int i = 0; i < node->GetChildCount(); ++i)
            EXPECT_EQ(node->GetChild(i)->GetParent(), node);
    }
}

TEST_F(ProjectFileTest, ClassAndFunctionNodesSurviveSaveAndOpen)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide", "guide.htm");
    guide->GetSourceFiles().push_back({1, "foo.h"});
    CContTreeNodeClass* cls = guide->FindOrAddClass("foo.h", "CFoo");
    CContTreeNodeFunction* bar = cls->FindOrAddFunction("Bar", false);
    bar->SetAccess(ACCESS_PROTECTED);
    std::string error;
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    const std::string saved = ReadFileBytes(m_temp.Native("Demo/Demo.qmp"));

    CQuillmateDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(m_temp.Model("Demo\\Demo.qmp"), error)) << error;
    EXPECT_EQ(Titles(*reopened.GetRoot()), "(Guide(CFoo(Bar)))");
    // Storing the reopened project again compares whatever the file records about the nodes,
    // beyond the titles and nesting that Titles shows.
    EXPECT_EQ(reopened.StoreProjectData(), saved);
}

// What only the clang engine records is kept in a file of version 3, read
// back whole; damage in it is refused like any other, naming the file.
TEST_F(ProjectFileTest, EntitiesAndDataMembersSurviveSaveAndOpenInVersionThree)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide", "guide.htm");
    CContTreeNodeClass* cls = guide->FindOrAddClass("foo.h", "CFoo");
    cls->SetFields({{"total", "count_t", "", ACCESS_PUBLIC, "Bytes moved."},
                    {"flags", "unsigned int", "3", ACCESS_PROTECTED, ""}});
    cls->SetConstants({{"kOne", "1", "1", "One."}});
    CContTreeNodeEntity* mode = cls->FindOrAddEntity("Mode", ENTITY_ENUM);
    mode->SetEntityFlags(ENTITY_ENUM | ENTITY_SCOPED);
    mode->SetType("unsigned char");
    mode->SetEnumerators({{"Read", "1 << 0", "1", "Reads."}, {"Write", "", "2", ""}});
    mode->SetComment("How it opens.");
    mode->SetPageTime(42);
    CContTreeNodeEntity* min = guide->GetGlobalNode()->FindOrAddEntity("MIN", ENTITY_MACRO);
    min->SetEntityFlags(ENTITY_MACRO | ENTITY_FUNCTION_LIKE);
    min->SetParams({"a", "b"});
    min->SetValue("((a) < (b) ? (a) : (b))");
    std::string error;
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    const std::string saved = ReadFileBytes(m_temp.Native("Demo/Demo.qmp"));
    ASSERT_GT(saved.size(), 8u);
    EXPECT_EQ(saved[4], 3);

    CQuillmateDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(m_temp.Model("Demo\\Demo.qmp"), error)) << error;
    EXPECT_EQ(Titles(*reopened.GetRoot()), "(Guide(CFoo(Mode) Global(MIN)))");
    EXPECT_EQ(reopened.StoreProjectData(), saved);
    const auto& copy =
        static_cast<const CContTreeNodeClass&>(*reopened.GetRoot()->GetChild(0)->GetChild(0));
    EXPECT_EQ(copy.GetFields(), cls->GetFields());
    EXPECT_EQ(copy.GetConstants(), cls->GetConstants());
    const auto& modeCopy = static_cast<const CContTreeNodeEntity&>(*copy.GetChild(0));
    EXPECT_EQ(modeCopy.FormatDeclaration(), "enum class Mode : unsigned char");
    EXPECT_EQ(modeCopy.GetEnumerators(), mode->GetEnumerators());
    EXPECT_EQ(modeCopy.GetPageTime(), 42u);

    for (std::size_t length = 8; length < saved.size(); length += 3) {
        CQuillmateDoc cut;
        ASSERT_FALSE(cut.LoadProjectData(saved.substr(0, length), "X.qmp", error)) << length;
        EXPECT_NE(error.find("X.qmp"), std::string::npos) << length << ": " << error;
    }
    // The same nodes in a file that says version 2.
    std::string older = saved;
    older[4] = 2;
    CQuillmateDoc refused;
    EXPECT_FALSE(refused.LoadProjectData(older, "X.qmp", error));
    EXPECT_NE(error.find(CAUSE_BAD_INDEX), std::string::npos) << error;
}

TEST_F(ProjectFileTest, VersionOneLoadsWithDefaultSettingsAndIsSavedAsVersionTwo)
{
    CQuillmateDoc doc;
    std::string error;
    ASSERT_TRUE(OpenBytes(doc, VersionOneDemoProjectBytes(), error)) << error;
    // None of these settings is in the version 1 file, so the load has to fill them in itself.
    EXPECT_EQ(doc.m_strTitle, "Demo");
    EXPECT_EQ(doc.m_strDefaultTopic, "index.htm");
    EXPECT_EQ(doc.m_strDefaultWindow, "MainWindow");
    EXPECT_EQ(doc.m_strCompatibility, "1.1 or later");
    EXPECT_EQ(doc.m_strFontName, "\xCB\xCE\xCC\xE5");
    EXPECT_EQ(doc.m_nCharset, 134);
    EXPECT_EQ(doc.m_nFontSize, 9);
    EXPECT_EQ(doc.m_dwCompilerFlags, 15u);
    EXPECT_EQ(doc.m_lcid, 0x0804);

    ASSERT_TRUE(doc.DoFileSave(error)) << error;
    // The filled-in values match those of a new project named Demo, so the upgraded file equals
    // the golden one byte for byte.
    EXPECT_EQ(ReadFileBytes(m_temp.Native("Demo.qmp")), NewDemoProjectBytes());
}

TEST_F(ProjectFileTest, SettingsOtherThanTheDefaultsAreKeptByteForByte)
{
    // Each setting differs from its default, so a value that is dropped and replaced by the
    // default would be noticed. The numbers are taken as they are: 0xDEADBEEF has its top bit set,
    // and the language -5 is kept without a range check.
    const std::string bytes = CProjectBytes()
                                  .Header(2)
                                  .Text("hhp")
                                  .Text("")
                                  .Text("hhk")
                                  .I32(1)
                                  .Chapter(0x14, "", 7, {})
                                  .Text("My Help")
                                  .Text("start.htm")
                                  .Text("Other")
                                  .Text("1.0")
                                  .Text("Arial")
                                  .U8(0)
                                  .I32(12)
                                  .U32(0xDEADBEEF)
                                  .I32(-5)
                                  .NoKeywords()
                                  .Get();
    CQuillmateDoc doc;
    std::string error;
    ASSERT_TRUE(OpenBytes(doc, bytes, error)) << error;
    EXPECT_EQ(doc.m_strTitle, "My Help");
    EXPECT_EQ(doc.m_lcid, -5);
    // The root's table index is renumbered on saving; everything else is kept.
    // It follows the header (8), the texts "hhp", "" and "hhk" (7 + 4 + 7),
    // the node count, the kind code, the flag word and two empty texts.
    const std::size_t tableIndexAt = 8 + 7 + 4 + 7 + 4 + 4 + 4 + 4 + 4;
    std::string expected = bytes;
    // Finding the 7 that was passed to Chapter confirms the offset before the byte is changed. The
    // index is stored low byte first, so replacing this one byte turns 7 into 0.
    ASSERT_EQ(expected[tableIndexAt], 7);
    expected[tableIndexAt] = 0;
    EXPECT_EQ(doc.StoreProjectData(), expected);
}

TEST_F(ProjectFileTest, KeywordEntriesInAFileAreSkipped)
{
    // The keyword count has two forms: a plain 16-bit number, or 0xFFFF followed by a 32-bit
    // number. Both announce the same two entries here.
    for (bool bLongCount : {false, true}) {
        CProjectBytes bytes;
        bytes.Header(2)
            .HelpFileNames()
            .I32(1)
            .Chapter(0x10, "", 0, {})
            .DefaultSettings("Demo", 0x0804);
        if (bLongCount)
            bytes.U16(0xFFFF).U32(2);
        else
            bytes.U16(2);
        // Each entry takes four bytes. The loader has to step over them to reach the end of the
        // file properly.
        bytes.U32(11).U32(22);
        CQuillmateDoc doc;
        std::string error;
        ASSERT_TRUE(OpenBytes(doc, bytes.Get(), error)) << error;
        EXPECT_TRUE(doc.m_indexList.empty());
        // The entries are not written back: the stored file has an empty keyword list, like that
        // of a new project.
        EXPECT_EQ(doc.StoreProjectData(), NewDemoProjectBytes());
    }
}

TEST_F(ProjectFileTest, HeaderErrorsNameTheFileAndTheirCause)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const std::string& cause;
    };
    std::string demo = NewDemoProjectBytes();
    std::string otherMagic = demo;
    otherMagic[0] = '\x00';
    // 3 is the version of a file with clang-engine entities.
    std::string version4 = demo;
    version4[4] = 4;
    std::string version0 = demo;
    version0[4] = 0;
    const Case cases[] = {
        {"empty", "", CAUSE_END_OF_FILE},
        {"seven header bytes", demo.substr(0, 7), CAUSE_END_OF_FILE},
        {"other magic", otherMagic, CAUSE_BAD_INDEX},
        {"version 4", version4, CAUSE_BAD_SCHEMA},
        {"version 0", version0, CAUSE_BAD_SCHEMA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuillmateDoc doc;
        std::string error;
        EXPECT_FALSE(OpenBytes(doc, c.bytes, error));
        EXPECT_NE(error.find(m_temp.Native("Demo.qmp")), std::string::npos) << error;
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
        EXPECT_EQ(doc.GetRoot(), nullptr);
    }
}

TEST_F(ProjectFileTest, MissingFileIsReportedWithItsPath)
{
    CQuillmateDoc doc;
    std::string error;
    EXPECT_FALSE(doc.OnOpenDocument(m_temp.Model("Nowhere.qmp"), error));
    EXPECT_NE(error.find(m_temp.Native("Nowhere.qmp")), std::string::npos) << error;
}

TEST_F(ProjectFileTest, EveryTruncationIsRefused)
{
    auto doc = NewProject("Demo");
    CContTreeNodeManual* guide = AddChapter(doc->GetRoot(), "Guide", "guide.htm");
    guide->GetSourceFiles().push_back({1, "foo.h"});
    guide->FindOrAddClass("foo.h", "CFoo")->FindOrAddFunction("Bar", false);
    const std::string full = doc->StoreProjectData();

    // Shorter pieces end inside the eight-byte header, which the header test covers. From there on
    // each proper prefix must fail, including the one that lacks just the last byte, because no
    // part of the format is optional at the end.
    for (std::size_t length = 8; length < full.size(); ++length) {
        CQuillmateDoc cut;
        std::string error;
        // The name serves the error message here: the bytes come from memory, and no X.qmp is ever
        // written.
        ASSERT_FALSE(cut.LoadProjectData(full.substr(0, length), "X.qmp", error)) << length;
        EXPECT_NE(error.find("X.qmp"), std::string::npos) << length << ": " << error;
        EXPECT_EQ(cut.GetRoot(), nullptr);
    }
}

TEST_F(ProjectFileTest, DamagedNodeTablesAreRefused)
{
    // The node count is passed apart from the entries, so that the two can contradict each other
    // while the rest of the file stays well formed.
    auto file = [](std::int32_t count, const std::string& entries) {
        return CProjectBytes()
            .Header(2)
            .HelpFileNames()
            .I32(count)
            .Raw(entries)
            .DefaultSettings("Demo", 0x0804)
            .NoKeywords()
            .Get();
    };
    // Builds one chapter per inner list, which holds the indexes of its children; titles and own
    // indexes follow the position. {{1}, {0}} gives N0 with child 1 and N1 with child 0.
    auto chapters = [](std::initializer_list<std::initializer_list<std::int32_t>> childLists) {
        CProjectBytes bytes;
        std::int32_t index = 0;
        for (auto ids : childLists)
            bytes.Chapter(0x30, "N" + std::to_string(index), index, ids), ++index;
        return bytes.Get();
    };
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The table must form one tree below entry 0, in which each other entry is named exactly once.
    // In {{}, {2}, {1}} entries 1 and 2 are each named once but by each other, so just their being
    // out of the root's reach gives them away. The last row announces 0x40000000 keywords of four
    // bytes: 2^32 bytes in total, a product that wraps to 0 in 32-bit arithmetic and would then
    // seem to fit.
    const Case cases[] = {
        {"no nodes", file(0, "")},
        {"negative node count", file(-1, chapters({{}}))},
        {"node count beyond the data", file(1000000, chapters({{}}))},
        {"unknown kind code",
         file(1, CProjectBytes().U32(3).U32(0x10).Text("").Text("").I32(0).I32(0).I32(0).Get())},
        {"child index beyond the table", file(2, chapters({{1, 2}, {}}))},
        {"negative child index", file(2, chapters({{-1}, {}}))},
        {"root named as a child", file(2, chapters({{1}, {0}}))},
        {"node named twice", file(3, chapters({{1, 2}, {2}, {}}))},
        {"node named twice by one parent", file(2, chapters({{1, 1}, {}}))},
        {"cycle outside the tree", file(3, chapters({{}, {2}, {1}}))},
        {"node outside the tree", file(2, chapters({{}, {}}))},
        {"negative child count",
         file(1, CProjectBytes().U32(0).U32(0x10).Text("").Text("").I32(0).I32(-1).I32(0).Get())},
        {"negative title length",
         file(1, CProjectBytes().U32(0).U32(0x10).I32(-4).Text("").I32(0).I32(0).I32(0).Get())},
        {"title longer than the file",
         file(1, CProjectBytes().U32(0).U32(0x10).I32(1 << 30).Raw("abc").Get())},
        {"keyword count beyond the data", CProjectBytes()
                                              .Header(2)
                                              .HelpFileNames()
                                              .I32(1)
                                              .Raw(chapters({{}}))
                                              .DefaultSettings("Demo", 0x0804)
                                              .U16(0xFFFF)
                                              .U32(0x40000000)
                                              .Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuillmateDoc doc;
        std::string error;
        EXPECT_FALSE(doc.LoadProjectData(c.bytes, "D:\\Docs\\Demo.qmp", error));
        // The drive letter is this system's root.
        EXPECT_NE(error.find(" /Docs/Demo.qmp"), std::string::npos) << error;
        EXPECT_EQ(doc.GetRoot(), nullptr);
        // The table refers to nodes that it does not own, so entries surviving a failed load would
        // point at nodes destroyed with it.
        EXPECT_TRUE(doc.m_nodeTable.empty());
    }
}

TEST_F(ProjectFileTest, NodesOfTheWrongKindInAPlaceAreRefused)
{
    // Trees the import never builds, stored through the nodes' own records.
    auto storeWithRoot = [](CContTreeNode::NodePtr root) {
        // Repeats the steps of storing a project by hand: number the nodes, let them note their
        // children's numbers, then write the count and a kind code and record for each node. The
        // result is well formed apart from which node sits where.
        CArchive ar;
        CProjectBytes head;
        head.Header(2).HelpFileNames();
        ar.WriteBytes(head.Get());
        std::vector<CContTreeNode*> table;
        std::vector<CContTreeNode*> pending{root.get()};
        while (!pending.empty()) {
            CContTreeNode* node = pending.back();
            pending.pop_back();
            // The index is the table's size before the node is appended, so the root gets 0 and
            // numbers match positions.
            node->SetTableIndex(static_cast<std::int32_t>(table.size()));
            table.push_back(node);
            // Children go onto the stack last to first, so the first one is taken off next. With
            // children A and B, B is pushed before A and A's whole subtree is numbered before B.
            for (int i = node->GetChildCount() - 1; i >= 0; --i)
                pending.push_back(node->GetChild(i));
        }
        // This has to wait until the walk is over, since the child lists are made of the indexes
        // it assigned.
        root->PrepareChildIds();
        ar.WriteI32(static_cast<std::int32_t>(table.size()));
        for (CContTreeNode* node : table) {
            ar.WriteU32(static_cast<std::uint32_t>(node->GetKind()));
            node->Serialize(ar);
        }
        ar.WriteBytes(CProjectBytes().DefaultSettings("Demo", 0x0804).NoKeywords().Get());
        return ar.GetBuffer();
    };
    // Takes both nodes over and hands the parent back, so calls can be nested to build a deeper
    // tree from the inside out. The child's pointer comes from AddChild because `child` is empty
    // after the move.
    auto withChild = [](CContTreeNode::NodePtr parent, CContTreeNode::NodePtr child) {
        CContTreeNode* added = parent->AddChild(std::move(child));
        added->SetParent(parent.get());
        return parent;
    };

    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Chapters may hold classes and classes may hold functions, with a chapter at the root. Each
    // row breaks one of these rules, the last of them one level below the root.
    const Case cases[] = {
        {"class at the root", storeWithRoot(std::make_unique<CContTreeNodeClass>())},
        {"function under a chapter",
         storeWithRoot(withChild(std::make_unique<CContTreeNodeManual>(),
                                 std::make_unique<CContTreeNodeFunction>()))},
        {"class under a class",
         storeWithRoot(withChild(std::make_unique<CContTreeNodeManual>(),
                                 withChild(std::make_unique<CContTreeNodeClass>(),
                                           std::make_unique<CContTreeNodeClass>())))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuillmateDoc doc;
        std::string error;
        EXPECT_FALSE(doc.LoadProjectData(c.bytes, "Demo.qmp", error));
        // A node in the wrong place gets the same cause as a file that is damaged or not a project
        // at all.
        EXPECT_NE(error.find(CAUSE_BAD_INDEX), std::string::npos) << error;
        EXPECT_EQ(doc.GetRoot(), nullptr);
    }
}

TEST_F(ProjectFileTest, AFailedOpenKeepsTheOpenProject)
{
    auto doc = NewProject("Demo");
    AddChapter(doc->GetRoot(), "Kept");
    // Taken before the failed open, so the comparison shows that the very same tree is still in
    // place and not an equal one built anew.
    CContTreeNode* root = doc->GetRoot();
    std::string error;
    // The cut at 20 bytes comes after a valid header, so the load starts on the contents before it
    // fails. The file has another name, so a project name taken over too early would read Broken.
    EXPECT_FALSE(OpenBytes(*doc, NewDemoProjectBytes().substr(0, 20), error, "Broken"));
    EXPECT_EQ(doc->GetRoot(), root);
    EXPECT_EQ(doc->m_strProjName, "Demo");
    EXPECT_EQ(Titles(*doc->GetRoot()), "(Kept)");
}

} // namespace
