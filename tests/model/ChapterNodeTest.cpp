/*
 * Checks the find-or-add calls that fill a chapter with classes and a class with functions. A
 * match returns the existing node and a miss appends a new one, so callers can meet the same name
 * repeatedly without creating duplicates. On the way the calls also settle which source file a
 * class records and whether a merge is logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogRecorder.h"
#include "ModelTree.h"

namespace {

// Warning: 两个头文件中定义了相同的类 CFoo，两处定义的成员函数将会被合并到一起\r\n\t> b.h\r\n\t>
// a.h
const std::string MERGE_WARNING_FOO_B_A =
    "Warning: \xC1\xBD\xB8\xF6\xCD\xB7\xCE\xC4\xBC\xFE\xD6\xD0\xB6\xA8\xD2\xE5\xC1\xCB\xCF\xE0\xCD"
    "\xAC\xB5\xC4\xC0\xE0 CFoo\xA3\xAC\xC1\xBD\xB4\xA6\xB6\xA8\xD2\xE5\xB5\xC4\xB3\xC9\xD4\xB1\xBA"
    "\xAF\xCA\xFD\xBD\xAB\xBB\xE1\xB1\xBB\xBA\xCF\xB2\xA2\xB5\xBD\xD2\xBB\xC6\xF0\r\n\t> "
    "b.h\r\n\t> "
    "a.h\r\n";

} // namespace

TEST(ChapterNode, ClassDefinedInTwoHeadersIsMergedWithAWarning)
{
    CScopedLogRecorder log;
    CContTreeNodeManual chapter;
    CContTreeNodeClass* first = chapter.FindOrAddClass("a.h", "CFoo");
    EXPECT_TRUE(first->GetFound());
    EXPECT_EQ(first->GetParent(), &chapter);
    EXPECT_EQ(first->GetSourceFile(), "a.h");

    CContTreeNodeClass* second = chapter.FindOrAddClass("b.h", "CFoo");
    EXPECT_EQ(second, first);
    // The later header takes over as the source file, and the warning names it first, before the
    // one it replaced.
    EXPECT_EQ(first->GetSourceFile(), "b.h");
    EXPECT_EQ(log.m_vecLogRaw, std::vector<std::string>{MERGE_WARNING_FOO_B_A});
    EXPECT_EQ(chapter.GetChildCount(), 1);
}

TEST(ChapterNode, SourceFileFollowsHeadersWithoutWarnings)
{
    // A header replaces a source file or an empty name, while a source file displaces neither a
    // header nor an earlier source file. Headers that differ only in letter case count as one
    // file, so no merge is logged, but the newer spelling is stored.
    const struct
    {
        const char* name;
        std::vector<const char*> files; // met in this order; "" is a qualifier X::f
        const char* expected;
    } cases[] = {
        {"same header in another letter case", {"Lib\\a.h", "lib\\A.H"}, "lib\\A.H"},
        {"source file then header", {"foo.cpp", "foo.h"}, "foo.h"},
        {"header then source file", {"foo.h", "foo.cpp"}, "foo.h"},
        {"qualifier then header", {"", "foo.h"}, "foo.h"},
        {"source files only keep the first", {"a.cpp", "b.cpp"}, "a.cpp"},
        {"qualifier only", {""}, ""},
    };
    for (const auto& c : cases) {
        CScopedLogRecorder log;
        CContTreeNodeManual chapter;
        for (const char* file : c.files)
            chapter.FindOrAddClass(file, "CFoo");
        ASSERT_EQ(chapter.GetChildCount(), 1) << c.name;
        EXPECT_EQ(static_cast<CContTreeNodeClass*>(chapter.GetChild(0))->GetSourceFile(),
                  c.expected)
            << c.name;
        EXPECT_TRUE(log.m_vecLogRaw.empty()) << c.name;
    }
}

TEST(ChapterNode, ClassNamesCompareExactly)
{
    CContTreeNodeManual chapter;
    CContTreeNodeClass* upper = chapter.FindOrAddClass("a.h", "CFoo");
    CContTreeNodeClass* lower = chapter.FindOrAddClass("a.h", "cfoo");
    EXPECT_NE(upper, lower);
    // A sub-chapter with the same title is not a class.
    AddChapter(chapter, "CBar");
    CContTreeNodeClass* bar = chapter.FindOrAddClass("a.h", "CBar");
    // The lookup checks the node kind as well as the title, so it passes over the chapter and
    // appends a class. Both nodes titled CBar remain.
    EXPECT_EQ(bar->GetKind(), NODE_KIND_CLASS);
    EXPECT_EQ(ChildNames(chapter), "CFoo,cfoo,CBar,CBar");
}

TEST(ChapterNode, GlobalNodeIsFoundByItsFlagNotItsTitle)
{
    CContTreeNodeManual chapter;
    // A class really named Global, met first, does not collect free functions.
    CContTreeNodeClass* named = chapter.FindOrAddClass("g.h", "Global");
    // The class met first lacks the global flag, so a second node with the same title is appended.
    CContTreeNodeClass* global = chapter.GetGlobalNode();
    EXPECT_NE(global, named);
    EXPECT_TRUE(global->IsGlobal());
    EXPECT_EQ(global->GetTitle(), "Global");
    EXPECT_EQ(global->GetSourceFile(), "");
    EXPECT_EQ(global->GetParent(), &chapter);

    // The lookup must mark an existing node again, or a later sweep of unmarked classes would
    // remove it.
    global->SetFound(false);
    EXPECT_EQ(chapter.GetGlobalNode(), global);
    EXPECT_TRUE(global->GetFound());

    // Once it exists, a class named Global merges into the first node so titled.
    CContTreeNodeManual other;
    CContTreeNodeClass* otherGlobal = other.GetGlobalNode();
    EXPECT_EQ(other.FindOrAddClass("g.h", "Global"), otherGlobal);
}

TEST(ClassNode, FindOrAddFunctionMatchesTitleAndDestructorFlag)
{
    CContTreeNodeClass cls;
    cls.SetTitle("CFoo");
    CContTreeNodeFunction* ctor = cls.FindOrAddFunction("CFoo", false);
    ctor->SetConstructor(true);
    EXPECT_EQ(ctor->GetParent(), &cls);
    // Unlike the class lookup, this one leaves a new node unmarked.
    EXPECT_FALSE(ctor->GetFound());

    CContTreeNodeFunction* dtor = cls.FindOrAddFunction("CFoo", true);
    EXPECT_NE(dtor, ctor);
    EXPECT_FALSE(dtor->IsDestructor()); // the parser sets it afterwards
    // Constructor and destructor share the title CFoo, and only this flag separates them. Without
    // it the next lookup for a destructor would find no match and add a third node.
    dtor->SetDestructor(true);
    EXPECT_EQ(cls.FindOrAddFunction("CFoo", true), dtor);
    EXPECT_EQ(cls.FindOrAddFunction("CFoo", false), ctor);

    CContTreeNodeFunction* bar = cls.FindOrAddFunction("Bar", false);
    EXPECT_NE(cls.FindOrAddFunction("bar", false), bar);
    EXPECT_EQ(cls.FindOrAddFunction("Bar", false), bar);
    EXPECT_EQ(ChildNames(cls), "CFoo,~CFoo,Bar,bar");
}
