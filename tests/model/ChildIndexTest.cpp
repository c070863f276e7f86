/*
 * Compares the indexed lookups with plain walks over the children, which serve as the reference.
 * Tables of lambdas supply the changes to the tree, and the Expect helpers run the walk first,
 * then the lookup, and compare the node returned and, where one is added, the child count. A
 * lookup made before the change matters as much as the one after it, because only then can the
 * index hold an outdated answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LogRecorder.h"
#include "ModelTree.h"
#include "platform/Archive.h"

// The import finds classes and functions through an index of the children by
// title. Each case below first makes a lookup (so the index exists), then
// changes the tree the way a command or an import does, then checks that the
// next lookup answers what a walk of the children from the front answers.

namespace {

// Returns the first match from the front, so of two classes with one title the earlier counts. The
// kind check keeps a sub-chapter of that title out.
CContTreeNode* FirstClassWalk(const CContTreeNode& chapter, const std::string& name)
{
    for (const auto& child : chapter.GetChildren()) {
        if (child->GetKind() == NODE_KIND_CLASS && child->GetTitle() == name)
            return child.get();
    }
    return nullptr;
}

// Goes by the flag alone; the title plays no part, so a flagged class titled A is an answer too.
CContTreeNode* FirstGlobalWalk(const CContTreeNode& chapter)
{
    for (const auto& child : chapter.GetChildren()) {
        if (child->GetKind() == NODE_KIND_CLASS &&
            static_cast<const CContTreeNodeClass&>(*child).IsGlobal())
            return child.get();
    }
    return nullptr;
}

// Title and destructor flag together form the key: f and ~f share a title but are different
// answers.
CContTreeNode* FirstFunctionWalk(const CContTreeNode& cls, const std::string& name,
                                 bool bDestructor)
{
    for (const auto& child : cls.GetChildren()) {
        // The cast in this condition is valid only because the kind is tested first; changing the
        // order would cast nodes of other kinds.
        if (child->GetKind() == NODE_KIND_FUNCTION && child->GetTitle() == name &&
            static_cast<const CContTreeNodeFunction&>(*child).IsDestructor() == bDestructor)
            return child.get();
    }
    return nullptr;
}

// The lookup must return the walk's node, or, when the walk finds none, a new
// node appended at the end.
void ExpectClassLookup(CContTreeNodeManual& chapter, const std::string& name,
                       const std::string& label)
{
    // The walk and the count must come before the lookup, which may append a node and so change
    // both.
    CContTreeNode* expected = FirstClassWalk(chapter, name);
    const int count = chapter.GetChildCount();
    CContTreeNode* found = chapter.FindOrAddClass("x.h", name);
    if (expected != nullptr) {
        EXPECT_EQ(found, expected) << label << ": " << name;
        EXPECT_EQ(chapter.GetChildCount(), count) << label << ": " << name;
    } else {
        EXPECT_EQ(chapter.GetChildCount(), count + 1) << label << ": " << name;
        // The old count is the index of the appended node: with four children before, the new one
        // is child 4.
        EXPECT_EQ(found, chapter.GetChild(count)) << label << ": " << name;
    }
}

void ExpectGlobalLookup(CContTreeNodeManual& chapter, const std::string& label)
{
    CContTreeNode* expected = FirstGlobalWalk(chapter);
    const int count = chapter.GetChildCount();
    // GetGlobalNode creates the node when no flagged class is left, so a miss shows up as one more
    // child, not as null.
    CContTreeNode* found = chapter.GetGlobalNode();
    if (expected != nullptr) {
        EXPECT_EQ(found, expected) << label;
    } else {
        EXPECT_EQ(chapter.GetChildCount(), count + 1) << label;
        EXPECT_EQ(found, chapter.GetChild(count)) << label;
    }
}

void ExpectFunctionLookup(CContTreeNodeClass& cls, const std::string& name, bool bDestructor,
                          const std::string& label)
{
    CContTreeNode* expected = FirstFunctionWalk(cls, name, bDestructor);
    const int count = cls.GetChildCount();
    // A miss appends a node without setting its destructor flag, so a destructor lookup leaves
    // behind one more plain function of that title at the end.
    CContTreeNode* found = cls.FindOrAddFunction(name, bDestructor);
    if (expected != nullptr) {
        EXPECT_EQ(found, expected) << label << ": " << name;
    } else {
        EXPECT_EQ(cls.GetChildCount(), count + 1) << label << ": " << name;
        EXPECT_EQ(found, cls.GetChild(count)) << label << ": " << name;
    }
}

} // namespace

TEST(ChildIndex, ClassLookupFollowsChangesOfTheChapter)
{
    // The chapter starts as A(1) B A(2) with a sub-chapter A; every case looks
    // up "A" and "B" once before its change and once after.
    const struct
    {
        const char* name;
        std::function<void(CContTreeNodeManual&)> change;
    } cases[] = {
        {"nothing changed", [](CContTreeNodeManual&) {}},
        {"duplicates swapped", [](CContTreeNodeManual& c) { c.MoveDown(c.GetChild(0)); }},
        {"first duplicate renamed away",
         [](CContTreeNodeManual& c) { c.GetChild(0)->SetTitle("C"); }},
        {"earlier class renamed to a known title",
         [](CContTreeNodeManual& c) { c.GetChild(1)->SetTitle("A"); }},
        {"first duplicate removed",
         [](CContTreeNodeManual& c) { c.RemoveChild(c.GetChild(0)).reset(); }},
        {"unmarked classes swept",
         [](CContTreeNodeManual& c) {
             // Only child 2, the second A, is marked again. The first A and B go, the sub-chapter
             // stays, so "A" must now answer the former child 2 and "B" must be appended.
             c.ClearMarks();
             c.GetChild(2)->SetFound(true);
             c.SweepUnmarked();
         }},
        {"sorted", [](CContTreeNodeManual& c) { c.SortChildren(SORT_THIS_ONLY); }},
        {"all deleted", [](CContTreeNodeManual& c) { c.DeleteAllChildren(); }},
        {"class re-titled by CopyFrom",
         [](CContTreeNodeManual& c) {
             // The title changes here through CopyFrom, not through a direct SetTitle. Child 0
             // turns into a B, so "B" must answer child 0 and "A" must answer child 2.
             CContTreeNodeClass source;
             source.SetTitle("B");
             c.GetChild(0)->CopyFrom(source, true);
         }},
        {"class re-read from a record",
         [](CContTreeNodeManual& c) {
             // An archive made without a buffer is written to and one made from a buffer is read
             // from, so the same Serialize call first saves the title A and then loads it into
             // child 1. No class B is left, and the lookup for it must append one.
             CContTreeNodeClass source;
             source.SetTitle("A");
             CArchive out;
             source.Serialize(out);
             CArchive in(out.GetBuffer());
             c.GetChild(1)->Serialize(in);
         }},
        {"class moved in from another chapter",
         [](CContTreeNodeManual& c) {
             // The moved B starts as child 4, behind the sub-chapter. Two steps up bring it to
             // place 2, still behind the original B at place 1, so the lookup must keep answering
             // the original.
             CContTreeNodeManual other;
             AddClass(other, "B");
             CContTreeNode::NodePtr moved = other.RemoveChild(other.GetChild(0));
             // RemoveChild hands over ownership, and the parent pointer is set by hand before the
             // node is added to its new chapter.
             moved->SetParent(&c);
             c.AddChild(std::move(moved));
             c.MoveUp(c.GetChild(c.GetChildCount() - 1));
             c.MoveUp(c.GetChild(c.GetChildCount() - 2));
         }},
    };
    for (const auto& c : cases) {
        CScopedLogRecorder log;
        CContTreeNodeManual chapter;
        AddClass(chapter, "A");
        AddClass(chapter, "B");
        AddClass(chapter, "A");
        AddChapter(chapter, "A");
        ExpectClassLookup(chapter, "A", std::string(c.name) + ", before");
        ExpectClassLookup(chapter, "B", std::string(c.name) + ", before");
        c.change(chapter);
        ExpectClassLookup(chapter, "A", c.name);
        ExpectClassLookup(chapter, "B", c.name);
        // C exists only in the case that renames a class to it; in the others this lookup must
        // miss and append.
        ExpectClassLookup(chapter, "C", c.name);
    }
}

TEST(ChildIndex, ClonedChapterFindsItsOwnClasses)
{
    CContTreeNodeManual chapter;
    CContTreeNodeClass* original = chapter.FindOrAddClass("a.h", "A");
    CContTreeNode::NodePtr clone = chapter.Clone(false);
    auto& copy = static_cast<CContTreeNodeManual&>(*clone);
    CContTreeNodeClass* copied = copy.FindOrAddClass("a.h", "A");
    EXPECT_NE(copied, original);
    // The class found is the one the clone already had, not a new one appended because its index
    // was empty.
    EXPECT_EQ(copied, copy.GetChild(0));

    // Copying the clone's subtree back replaces the nodes the index knew.
    chapter.CopyFrom(copy, false);
    ExpectClassLookup(chapter, "A", "copied back");
}

TEST(ChildIndex, GlobalNodeLookupFollowsItsFlag)
{
    const struct
    {
        const char* name;
        std::function<void(CContTreeNodeManual&, CContTreeNodeClass&)> change;
    } cases[] = {
        {"flag cleared", [](CContTreeNodeManual&, CContTreeNodeClass& g) { g.SetGlobal(false); }},
        {"flag word replaced", [](CContTreeNodeManual&, CContTreeNodeClass& g) { g.SetFlags(0); }},
        {"earlier class flagged",
         [](CContTreeNodeManual& c, CContTreeNodeClass&) {
             // Two nodes carry the flag now, and the one in front wins although its title is A.
             static_cast<CContTreeNodeClass*>(c.GetChild(0))->SetGlobal(true);
         }},
        {"second global node moved first",
         [](CContTreeNodeManual& c, CContTreeNodeClass&) {
             CContTreeNodeClass* second = AddClass(c, "Global");
             second->SetGlobal(true);
             // MoveUp returns false once the node is in front, which ends the loop. The order is
             // then second, A, first global node.
             while (c.MoveUp(second)) {
             }
         }},
        {"swept",
         [](CContTreeNodeManual& c, CContTreeNodeClass&) {
             // Nothing is marked again, so A and the global node both go and the lookup has to
             // create a new one as child 0.
             c.ClearMarks();
             c.SweepUnmarked();
         }},
    };
    for (const auto& c : cases) {
        CContTreeNodeManual chapter;
        AddClass(chapter, "A");
        // This call both creates the node and serves as the lookup before the change. The sweep
        // case destroys the node, so it must not be used after the change; the check takes only
        // the chapter.
        CContTreeNodeClass* global = chapter.GetGlobalNode();
        c.change(chapter, *global);
        ExpectGlobalLookup(chapter, c.name);
    }
}

TEST(ChildIndex, FunctionLookupFollowsChangesOfTheClass)
{
    // The class starts as f(1) ~f f(2) g.
    const struct
    {
        // Each change aims at a different entry. Swapping 0 and 2 makes f(2) the first f; renaming
        // f(1) to g puts it ahead of the old g, so both "f" and "g" get new answers.
        const char* name;
        std::function<void(CContTreeNodeClass&)> change;
    } cases[] = {
        {"duplicates swapped", [](CContTreeNodeClass& c) { c.SwapChildren(0, 2); }},
        {"destructor flag cleared",
         [](CContTreeNodeClass& c) {
             // All three f nodes are plain functions now: the plain lookup still answers child 0,
             // while the destructor lookup finds none and must append.
             static_cast<CContTreeNodeFunction*>(c.GetChild(1))->SetDestructor(false);
         }},
        {"first overload renamed", [](CContTreeNodeClass& c) { c.GetChild(0)->SetTitle("g"); }},
        {"sorted", [](CContTreeNodeClass& c) { c.SortChildren(SORT_THIS_ONLY); }},
        {"moved to another class",
         [](CContTreeNodeClass& c) {
             // The other class owns f(1) after the move and destroys it when the lambda ends. An
             // index that still held the node would hand out a dangling pointer; f(2) is the right
             // answer.
             CContTreeNodeClass other;
             CContTreeNode::NodePtr moved = c.RemoveChild(c.GetChild(0));
             moved->SetParent(&other);
             other.AddChild(std::move(moved));
         }},
    };
    for (const auto& c : cases) {
        CContTreeNodeClass cls;
        AddFunction(cls, "f");
        AddFunction(cls, "f", FuncRole::Destructor);
        AddFunction(cls, "f");
        AddFunction(cls, "g");
        ExpectFunctionLookup(cls, "f", false, std::string(c.name) + ", before");
        ExpectFunctionLookup(cls, "f", true, std::string(c.name) + ", before");
        c.change(cls);
        ExpectFunctionLookup(cls, "f", false, c.name);
        ExpectFunctionLookup(cls, "f", true, c.name);
        ExpectFunctionLookup(cls, "g", false, c.name);
    }
}
