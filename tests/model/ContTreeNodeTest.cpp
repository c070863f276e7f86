#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ModelTree.h"
#include "model/NodeWindowHost.h"
#include "project/QuillmateDoc.h"

namespace {

// Windows that exist until they are asked to close.
class CFakeWindowHost : public INodeWindowHost
{
public:
    bool IsWindow(NodeWindow window) override { return m_live.count(window) != 0; }
    // Records the request even for a window that is no longer live. A node that asked without
    // first checking IsWindow would therefore show up in m_closed.
    void RequestClose(NodeWindow window) override
    {
        m_closed.push_back(window);
        m_live.erase(window);
    }

    NodeWindow Open()
    {
        // Handles are made from a counter that is raised first, so the first is 1 and none equals
        // null, the value of a node without a window. They are only compared, never dereferenced.
        NodeWindow window = reinterpret_cast<NodeWindow>(++m_nNext);
        m_live.insert(window);
        return window;
    }

    std::set<NodeWindow> m_live;
    std::vector<NodeWindow> m_closed;

private:
    std::uintptr_t m_nNext = 0;
};

} // namespace

TEST(ContTreeNode, NewNodesStartWithCheckAndSortedFlags)
{
    CContTreeNodeManual chapter;
    CContTreeNodeClass cls;
    CContTreeNodeFunction function;
    for (const CContTreeNode* node :
         {static_cast<const CContTreeNode*>(&chapter), static_cast<const CContTreeNode*>(&cls),
          static_cast<const CContTreeNode*>(&function)}) {
        // 0x30 is two bits, 0x10 and 0x20, both set on nodes of all three kinds.
        EXPECT_EQ(node->GetFlags(), 0x30u);
        EXPECT_EQ(node->GetParent(), nullptr);
        EXPECT_FALSE(node->GetRefreshMark());
        EXPECT_EQ(node->GetWindow(), nullptr);
    }
    EXPECT_EQ(chapter.GetKind(), 0);
    EXPECT_EQ(cls.GetKind(), 1);
    EXPECT_EQ(function.GetKind(), 2);
}

TEST(ContTreeNode, MoveUpAndDownStopAtTheEnds)
{
    CContTreeNodeManual root;
    CContTreeNode* a = AddChapter(root, "A");
    AddChapter(root, "B");
    CContTreeNode* c = AddChapter(root, "C");
    CContTreeNodeManual stranger;

    // A move past either end, or of a node that is not a child, returns false and leaves the order
    // as it was.
    EXPECT_FALSE(root.MoveUp(a));
    EXPECT_FALSE(root.MoveDown(c));
    EXPECT_FALSE(root.MoveUp(&stranger));
    EXPECT_FALSE(root.MoveDown(&stranger));
    EXPECT_EQ(ChildNames(root), "A,B,C");

    EXPECT_TRUE(root.MoveDown(a));
    EXPECT_EQ(ChildNames(root), "B,A,C");
    EXPECT_TRUE(root.MoveUp(c));
    EXPECT_EQ(ChildNames(root), "B,C,A");
    // The result is the difference of the two positions. In B,C,A the node C is at 1 and A at 2,
    // giving -1; A against the child at 0 gives 2.
    EXPECT_EQ(CContTreeNode::ComparePositions(c, a), -1);
    EXPECT_EQ(CContTreeNode::ComparePositions(a, root.GetChild(0)), 2);
}

TEST(ContTreeNode, RemoveChildHandsTheNodeBack)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* a = AddChapter(root, "A");
    AddChapter(*a, "A1");
    AddChapter(root, "B");
    CContTreeNodeManual stranger;

    EXPECT_EQ(root.RemoveChild(&stranger), nullptr);
    // Ownership passes to the caller together with the node's own children. Dropping the returned
    // pointer would destroy the whole subtree.
    CContTreeNode::NodePtr removed = root.RemoveChild(a);
    ASSERT_EQ(removed.get(), a);
    EXPECT_EQ(ChildNames(root), "B");
    EXPECT_EQ(ChildNames(*removed), "A1");
    // The pointer is still valid here because the removed node is held above; it is simply no
    // longer a child, which IndexOf reports as -1.
    EXPECT_EQ(root.IndexOf(a), -1);
}

TEST(ContTreeNode, FindChildIgnoresLetterCaseOnly)
{
    CContTreeNodeManual root;
    AddChapter(root, "Guide");
    CContTreeNode* foo = AddClass(root, "CFoo");
    // Here letter case is ignored, unlike in FindOrAddClass, but the whole title must match: CFo
    // does not find CFoo.
    EXPECT_EQ(root.FindChild("cfoo"), foo);
    EXPECT_EQ(root.FindChild("CFOO"), foo);
    EXPECT_EQ(root.FindChild("CFo"), nullptr);
}

TEST(ContTreeNode, ClassChildrenSortConstructorDestructorThenTitles)
{
    CContTreeNodeClass cls;
    cls.SetTitle("CFoo");
    AddFunction(cls, "add");
    AddFunction(cls, "CFoo", FuncRole::Destructor);
    AddFunction(cls, "Zap");
    AddFunction(cls, "CFoo", FuncRole::Constructor);
    AddFunction(cls, "Bar");

    cls.SortChildren(SORT_IF_FLAGGED);
    // Constructor and destructor come first whatever their titles. The rest follow in byte order,
    // which puts Zap before add because capitals have lower values than small letters.
    EXPECT_EQ(ChildNames(cls), "CFoo,~CFoo,Bar,Zap,add");
    EXPECT_TRUE(static_cast<CContTreeNodeFunction*>(cls.GetChild(0))->IsConstructor());
}

TEST(ContTreeNode, ChapterTitlesSortByteWise)
{
    CContTreeNodeManual root;
    AddChapter(root, "\xD6\xD0"); // 中
    AddChapter(root, "apple");
    AddChapter(root, "\xB0\xA1"); // 啊
    AddChapter(root, "Zebra");
    root.SortChildren(SORT_THIS_ONLY);
    // Bytes compare as unsigned values: 0x5A, 0x61, 0xB0, 0xD6. Taken as signed, the two Chinese
    // titles would be negative and come before Zebra.
    EXPECT_EQ(ChildNames(root), "Zebra,apple,\xB0\xA1,\xD6\xD0");
}

TEST(ContTreeNode, FunctionNodesAreNeverSorted)
{
    CContTreeNodeFunction function;
    AddFunction(function, "b");
    AddFunction(function, "a");
    // This mode sorts a chapter even when its sorted flag is clear, yet a function node leaves its
    // children alone.
    function.SortChildren(SORT_THIS_ONLY);
    EXPECT_EQ(ChildNames(function), "b,a");
}

// root (sorted clear): B (sorted): Y, X
//                      A (sorted clear): D, C (sorted): Q, P
class SortModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // New nodes start with the sorted flag set, so only the root and A need it cleared; B and
        // C keep it.
        m_root.SetSorted(false);
        m_b = AddChapter(m_root, "B");
        AddChapter(*m_b, "Y");
        AddChapter(*m_b, "X");
        m_a = AddChapter(m_root, "A");
        m_a->SetSorted(false);
        AddChapter(*m_a, "D");
        m_c = AddChapter(*m_a, "C");
        AddChapter(*m_c, "Q");
        AddChapter(*m_c, "P");
    }

    CContTreeNodeManual m_root;
    CContTreeNodeManual* m_a = nullptr;
    CContTreeNodeManual* m_b = nullptr;
    CContTreeNodeManual* m_c = nullptr;
};

TEST_F(SortModeTest, ModeOneSortsOnlyFlaggedNodesButVisitsAll)
{
    m_root.SortChildren(SORT_IF_FLAGGED);
    // The root keeps its order because its flag is clear, but the walk still goes down. C is
    // sorted although its parent A is not.
    EXPECT_EQ(ChildNames(m_root), "B,A");
    EXPECT_EQ(ChildNames(*m_b), "X,Y");
    EXPECT_EQ(ChildNames(*m_a), "D,C");
    EXPECT_EQ(ChildNames(*m_c), "P,Q");
}

TEST_F(SortModeTest, ModeTwoSortsThisNodeOnly)
{
    m_root.SortChildren(SORT_THIS_ONLY);
    // The root's clear flag is ignored in this mode, and the flagged nodes below it are not
    // visited.
    EXPECT_EQ(ChildNames(m_root), "A,B");
    EXPECT_EQ(ChildNames(*m_b), "Y,X");
    EXPECT_EQ(ChildNames(*m_c), "Q,P");
}

TEST(ContTreeNode, SweepRemovesUnmarkedClassesAndFunctionsOnly)
{
    CFakeWindowHost host;
    CContTreeNodeManual chapter;
    chapter.SetWindowHost(&host);
    CContTreeNodeManual* sub = AddChapter(chapter, "Sub");
    CContTreeNodeClass* subClass = AddClass(*sub, "CInSub"); // below a sub-chapter: untouched
    CContTreeNodeClass* kept = AddClass(chapter, "CKept");
    AddFunction(*kept, "f1");
    AddFunction(*kept, "f2");
    CContTreeNodeFunction* f3 = AddFunction(*kept, "f3");
    AddFunction(*kept, "f4");
    CContTreeNodeClass* gone = AddClass(chapter, "CGone");
    gone->SetWindow(host.Open());
    AddClass(chapter, "CGoneToo");

    chapter.ClearMarks();
    EXPECT_FALSE(subClass->GetFound());
    kept->SetFound(true);
    f3->SetFound(true);
    const NodeWindow goneWindow = gone->GetWindow();

    chapter.SweepUnmarked();
    // f1 and f2 sit side by side: the second moves into the freed place and goes too.
    EXPECT_EQ(ChildNames(chapter), "Sub,CKept");
    EXPECT_EQ(ChildNames(*kept), "f3");
    EXPECT_EQ(ChildNames(*sub), "CInSub");
    EXPECT_EQ(host.m_closed, std::vector<NodeWindow>{goneWindow});
}

TEST(ContTreeNode, PrepareChildIdsNumbersThePreOrderTable)
{
    // root -> A -> (A1, A2), root -> B, numbered 0-4 in pre-order.
    CContTreeNodeManual root;
    CContTreeNodeManual* a = AddChapter(root, "A");
    CContTreeNodeManual* a1 = AddChapter(*a, "A1");
    CContTreeNodeManual* a2 = AddChapter(*a, "A2");
    CContTreeNodeManual* b = AddChapter(root, "B");
    std::int32_t index = 0;
    for (CContTreeNode* node : {static_cast<CContTreeNode*>(&root), static_cast<CContTreeNode*>(a),
                                static_cast<CContTreeNode*>(a1), static_cast<CContTreeNode*>(a2),
                                static_cast<CContTreeNode*>(b)})
        node->SetTableIndex(index++);

    // Builds each node's list from the table indexes of its direct children, so the indexes must
    // have been set beforehand. The root gets 1 and 4, the places of A and B; A1 and A2 appear
    // only in the list of A.
    EXPECT_EQ(root.PrepareChildIds(), 0);
    EXPECT_EQ(root.GetChildIds(), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(a->GetChildIds(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_TRUE(a1->GetChildIds().empty());
    EXPECT_TRUE(b->GetChildIds().empty());

    // Stale lists shrink when children go.
    root.RemoveChild(b);
    root.PrepareChildIds();
    EXPECT_EQ(root.GetChildIds(), (std::vector<std::int32_t>{1}));
}

TEST(ContTreeNode, DestroyingANodeClosesTheWindowsOfItsSubtree)
{
    CFakeWindowHost host;
    NodeWindow classWindow = host.Open();
    NodeWindow closedAlready = host.Open();
    {
        auto chapter = std::make_unique<CContTreeNodeManual>();
        chapter->SetWindowHost(&host);
        CContTreeNodeClass* cls = AddClass(*chapter, "CFoo");
        cls->SetWindow(classWindow);
        CContTreeNodeManual* sub = AddChapter(*chapter, "Sub");
        sub->SetWindow(closedAlready);
        host.m_live.erase(closedAlready); // the user closed it before
    }
    EXPECT_EQ(host.m_closed, std::vector<NodeWindow>{classWindow});
}

TEST(ContTreeNode, DeleteAllChildrenKeepsTheNodesOwnFields)
{
    CContTreeNodeManual root;
    root.SetTitle("Root");
    root.SetFlags(0x10);
    CContTreeNodeManual* a = AddChapter(root, "A");
    AddClass(*a, "CFoo");
    // Only the children go. The title and the flag word, set to 0x10 to differ from the default,
    // must stay.
    root.DeleteAllChildren();
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_EQ(root.GetTitle(), "Root");
    EXPECT_EQ(root.GetFlags(), 0x10u);
}

TEST(ContTreeNode, RefreshMarkCoversTheWholeSubtree)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* a = AddChapter(root, "A");
    CContTreeNodeClass* cls = AddClass(*a, "CFoo");
    // The mark spreads downwards only: A and the class below it get it, the root does not.
    // Clearing it at the root reaches the class two levels down.
    a->SetRefreshMark(true);
    EXPECT_FALSE(root.GetRefreshMark());
    EXPECT_TRUE(a->GetRefreshMark());
    EXPECT_TRUE(cls->GetRefreshMark());
    root.SetRefreshMark(false);
    EXPECT_FALSE(cls->GetRefreshMark());
}

TEST(ContTreeNode, CloneWithoutChildrenCopiesOnlyTheNodesFields)
{
    CFakeWindowHost host;
    CContTreeNodeManual root;
    root.SetWindowHost(&host);
    CContTreeNodeManual* chapter = AddChapter(root, "Guide", "guide.htm");
    chapter->SetFlags(0x14);
    chapter->SetWindow(host.Open());
    chapter->SetTableIndex(7);
    chapter->GetSourceFiles().push_back({1, "a.h"});
    chapter->GetSourceFiles().push_back({0, "b.cpp"});
    AddClass(*chapter, "CFoo");

    CContTreeNode::NodePtr clone = chapter->Clone(true);
    auto* copy = dynamic_cast<CContTreeNodeManual*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTitle(), "Guide");
    EXPECT_EQ(copy->GetDocFileField(), "guide.htm");
    EXPECT_EQ(copy->GetFlags(), 0x14u);
    EXPECT_EQ(copy->GetSourceFiles(), chapter->GetSourceFiles());
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->GetWindow(), nullptr);
    EXPECT_EQ(copy->GetTableIndex(), 0);
    EXPECT_EQ(copy->GetChildCount(), 0);
}

TEST(ContTreeNode, CloneWithChildrenCopiesTheSubtreeDeeply)
{
    CContTreeNodeManual chapter;
    chapter.SetTitle("Guide");
    CContTreeNodeClass* cls = AddClass(chapter, "CFoo", "foo.h");
    CContTreeNodeFunction* bar = AddFunction(*cls, "Bar");
    bar->AddDeclaration(MakeDecl("void"));
    AddFunction(*cls, "CFoo", FuncRole::Destructor);

    CContTreeNode::NodePtr clone = chapter.Clone(false);
    ASSERT_EQ(clone->GetChildCount(), 1);
    auto* clsCopy = dynamic_cast<CContTreeNodeClass*>(clone->GetChild(0));
    ASSERT_NE(clsCopy, nullptr);
    EXPECT_NE(clsCopy, cls);
    // Parent pointers must lead into the copy. One still pointing into the original would dangle
    // as soon as that tree is deleted.
    EXPECT_EQ(clsCopy->GetParent(), clone.get());
    EXPECT_EQ(clsCopy->GetSourceFile(), "foo.h");
    EXPECT_EQ(ChildNames(*clsCopy), "Bar,CFoo");
    EXPECT_EQ(clsCopy->GetChild(0)->GetParent(), clsCopy);

    // The copy lives on its own.
    cls->SetTitle("Changed");
    // Destroys the original class and its functions, so cls and bar are invalid from here on; only
    // pointers into the clone may be used.
    chapter.DeleteAllChildren();
    EXPECT_EQ(clsCopy->GetTitle(), "CFoo");
    // The path is built by going up through the copies. The clone has no parent, but its title
    // still supplies the first part.
    EXPECT_EQ(clsCopy->GetChild(0)->GetFolder(), "Guide\\CFoo\\");
}

TEST(ContTreeNode, FoldersFollowTheTitles)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* guide = AddChapter(root, "Guide", "guide.htm");
    CContTreeNodeManual* part = AddChapter(*guide, "A B", "sub\\part.htm");
    CContTreeNodeClass* cls = AddClass(*guide, "CFoo");
    CContTreeNodeFunction* bar = AddFunction(*cls, "Bar");
    CContTreeNodeFunction* dtor = AddFunction(*cls, "CFoo", FuncRole::Destructor);

    // The root has no title here and adds nothing, so the paths of its children start with their
    // own titles.
    EXPECT_EQ(root.GetFolder(), "");
    EXPECT_EQ(guide->GetFolder(), "Guide\\");
    EXPECT_EQ(part->GetFolder(), "Guide\\A B\\");
    EXPECT_EQ(cls->GetFolder(), "Guide\\CFoo\\");
    // A function has no folder of its own; it shares that of its class.
    EXPECT_EQ(bar->GetFolder(), "Guide\\CFoo\\");

    // A chapter uses its stored page as it is, without its folder in front. Classes and functions
    // have theirs derived: the folder plus index.htm, or plus the title, with a tilde for a
    // destructor.
    EXPECT_EQ(guide->GetDocFile(), "guide.htm");
    EXPECT_EQ(cls->GetDocFile(), "Guide\\CFoo\\index.htm");
    EXPECT_EQ(bar->GetDocFile(), "Guide\\CFoo\\Bar.htm");
    EXPECT_EQ(dtor->GetDocFile(), "Guide\\CFoo\\~CFoo.htm");

    EXPECT_EQ(root.GetFileName(), "");
    // The name is what follows the last backslash: sub\part.htm gives part.htm.
    EXPECT_EQ(part->GetFileName(), "part.htm");
    EXPECT_EQ(cls->GetFileName(), "index.htm");
    EXPECT_EQ(dtor->GetFileName(), "~CFoo.htm");
}

TEST(ContTreeNode, SafePathComponentKeepsTitlesInsideTheirFolder)
{
    const struct
    {
        const char* title;
        const char* expected;
    } cases[] = {
        {"..", "__"},
        {".", "_"},
        {"...", "___"},
        {"a\\b", "a_b"},
        {"c:d", "c_d"},
        {"a/b", "a_b"},
        {"..\\..\\x", "_._.._x"},
        {".NET Interop", "_NET Interop"},
        {"~.x", "~.x"},
        {"a..b", "a..b"},
        {"CFoo", "CFoo"},
        {"", ""},
        {"\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE\xC4"}, // 中文
        // What a Windows file name cannot hold.
        {"con:fig?*|", "con_fig___"},
        {"Vec<T> & \"q\"", "Vec_T_ & _q_"},
        {"a\tb\x01\x1F", "a_b__"},
        {"a.b ~x-1", "a.b ~x-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CContTreeNode::SafePathComponent(c.title), c.expected) << c.title;
}

TEST(ContTreeNode, HostileTitlesMapInEveryPath)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* up = AddChapter(root, "..");
    CContTreeNodeClass* cls = AddClass(*up, "a\\b");
    CContTreeNodeFunction* function = AddFunction(*cls, "c:d");
    // The mapping is applied to each title before the parts are joined, so the backslashes left in
    // a path are separators only.
    EXPECT_EQ(cls->GetFolder(), "__\\a_b\\");
    EXPECT_EQ(cls->GetDocFile(), "__\\a_b\\index.htm");
    EXPECT_EQ(function->GetDocFile(), "__\\a_b\\c_d.htm");
    // Names shown to the reader stay as they are.
    EXPECT_EQ(function->GetDisplayName(), "a\\b::c:d");
}

TEST(ContTreeNode, TargetPathsFollowTheDocumentationFolderGiven)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* guide = AddChapter(root, "Guide", "guide.htm");
    CContTreeNodeClass* cls = AddClass(*guide, "CFoo");
    CContTreeNodeFunction* bar = AddFunction(*cls, "Bar");

    // An empty folder gives the path relative to the documentation folder.
    EXPECT_EQ(guide->GetTargetPath(""), "guide.htm");
    EXPECT_EQ(cls->GetTargetPath(""), "Guide\\CFoo\\index.htm");

    const std::string folder = "C:\\Docs\\Demo\\DocFiles\\";
    // The folder is put in front unchanged, and the one given here ends with a backslash.
    EXPECT_EQ(guide->GetTargetPath(folder), "C:\\Docs\\Demo\\DocFiles\\guide.htm");
    EXPECT_EQ(cls->GetTargetPath(folder), "C:\\Docs\\Demo\\DocFiles\\Guide\\CFoo\\index.htm");
    EXPECT_EQ(bar->GetTargetPath(folder), "C:\\Docs\\Demo\\DocFiles\\Guide\\CFoo\\Bar.htm");
}

// Children that compare equal (nodes of one title in one sort group) keep
// their order when the children are in order already: sorting them again at
// every import would move them, and with them the names of their pages.
TEST(ContTreeNode, SortingChildrenInOrderMovesNone)
{
    CContTreeNodeClass cls;
    std::vector<const CContTreeNode*> order;
    // Two runs of twenty equal titles, in order already. A sort that is not stable could shuffle
    // the nodes within a run, which comparing titles would not show, so pointers are compared.
    for (int i = 0; i < 40; ++i)
        order.push_back(AddFunction(cls, i < 20 ? "Get" : "Set"));
    cls.SortChildren(SORT_IF_FLAGGED);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(cls.GetChild(i), order[static_cast<std::size_t>(i)]) << i;
}

// The tree stamp moves with every change that can add, remove, move or
// rename a page, in whatever node of the tree it happens, and with nothing
// else.
TEST(ContTreeNode, TheTreeStampFollowsWhatPlacesAndNamesPages)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* chapter = AddChapter(root, "A", "a.htm");
    CContTreeNodeClass* cls = AddClass(*chapter, "CFoo");
    CContTreeNodeFunction* bar = AddFunction(*cls, "Bar");
    AddFunction(*cls, "Baz");
    AddChapter(root, "B");

    struct SCase
    {
        const char* name;
        std::function<void()> change;
        bool bMoves;
    };
    // The cases run in this order on one tree, and each starts from what the earlier ones left.
    // The class goes from Bar2,Baz to Bar2,Baz,Aaa, loses Baz at place 1 and stands as Bar2,Aaa;
    // the first sort then swaps the two and the second finds nothing to do. Moving a case changes
    // what the later ones test.
    const SCase cases[] = {
        {"a function's check mark cleared", [&] { bar->SetCheck(false); }, true},
        {"the same check mark again", [&] { bar->SetCheck(false); }, false},
        {"a declaration added", [&] { bar->AddDeclaration(MakeDecl("int")); }, false},
        {"a function's access", [&] { bar->SetAccess(ACCESS_PROTECTED); }, false},
        {"a function renamed", [&] { bar->SetTitle("Bar2"); }, true},
        {"a chapter's page changed", [&] { chapter->SetDocFile("b.htm"); }, true},
        {"the same page again", [&] { chapter->SetDocFile("b.htm"); }, false},
        {"a function added", [&] { AddFunction(*cls, "Aaa"); }, true},
        {"a function taken out", [&] { cls->RemoveChild(cls->GetChild(1)).reset(); }, true},
        {"children sorted out of order", [&] { cls->SortChildren(SORT_THIS_ONLY); }, true},
        {"children sorted in order", [&] { cls->SortChildren(SORT_THIS_ONLY); }, false},
        {"a chapter moved", [&] { root.MoveDown(chapter); }, true},
        {"a detached copy changed",
         [&] {
             // The copy has no parent and so is the root of its own tree; renaming it and adding
             // to it must not show in the stamp of the tree it came from.
             CContTreeNode::NodePtr copy = chapter->Clone(false);
             copy->SetTitle("C");
             AddFunction(*copy->GetChild(0), "Extra");
         },
         false},
        {"the chapter's own fields copied onto it",
         [&] { chapter->CopyFrom(*chapter->Clone(true), true); }, false},
        {"the chapter's title copied from an edited copy",
         [&] {
             // Here the copied title differs from the chapter's own, so the stamp moves. In the
             // case before, CopyFrom brought equal values and counted as no change.
             CContTreeNode::NodePtr edited = chapter->Clone(true);
             edited->SetTitle("A2");
             chapter->CopyFrom(*edited, true);
         },
         true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because earlier cases have moved the stamp.
        const std::uint64_t nBefore = root.GetTreeStamp();
        EXPECT_EQ(cls->GetTreeStamp(), nBefore) << "every node reads its root's stamp";
        c.change();
        // Only whether the stamp differs counts; one change may move it by more than one step.
        EXPECT_EQ(root.GetTreeStamp() != nBefore, c.bMoves);
    }

    // Stamps come from one sequence: a new tree never shows an old stamp.
    const std::uint64_t nOld = root.GetTreeStamp();
    CContTreeNodeManual other;
    EXPECT_NE(other.GetTreeStamp(), nOld);
}
