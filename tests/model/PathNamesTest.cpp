#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GeneratePages.h"
#include "LogRecorder.h"
#include "ModelTree.h"
#include "SitemapCapture.h"
#include "TempDir.h"
#include "model/PathNameIndex.h"
#include "model/PathNames.h"
#include "model/ShortenedName.h"
#include "project/ProjSetting.h"

namespace {

// File names of the children of `node`, in child order, joined by commas.
std::string FileNames(const CContTreeNode& node)
{
    std::string names;
    for (const auto& child : node.GetChildren()) {
        if (!names.empty())
            names += ',';
        names += child->GetKind() == NODE_KIND_FUNCTION ? child->GetFileName()
                                                        : GetDistinctPathName(*child);
    }
    return names;
}

TEST(PathNames, NamesAloneInTheirFolderStayAsTheyAre)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* guide = AddChapter(root, "Guide");
    CContTreeNodeClass* cls = AddClass(*guide, "CFoo");
    AddFunction(*cls, "CFoo", FuncRole::Constructor);
    AddFunction(*cls, "CFoo", FuncRole::Destructor);
    AddFunction(*cls, "Bar");
    AddFunction(*cls, "indexOf");
    // A class and a function share no folder: the class "Bar" keeps its name.
    AddClass(*guide, "Bar");
    EXPECT_EQ(FileNames(*cls), "CFoo.htm,~CFoo.htm,Bar.htm,indexOf.htm");
    EXPECT_EQ(FileNames(*guide), "CFoo,Bar");
}

// A table of folders: the children's names, and the names they get.
TEST(PathNames, NamesEqualIgnoringCaseBecomeDistinct)
{
    const struct
    {
        std::vector<const char*> functions;
        const char* expected;
    } cases[] = {
        // The class page keeps "index.htm".
        {{"index"}, "index-2.htm"},
        {{"index", "Index", "Begin", "begin", "end"},
         "index-3.htm,Index-2.htm,Begin.htm,begin-2.htm,end.htm"},
        {{"begin", "Begin", "BEGIN"}, "begin-3.htm,Begin-2.htm,BEGIN.htm"},
        // A number already taken by a name of the folder is passed over.
        {{"a", "A", "a-2"}, "a-3.htm,A.htm,a-2.htm"},
    };
    for (const auto& c : cases) {
        CContTreeNodeManual root;
        CContTreeNodeClass* cls = AddClass(*AddChapter(root, "Guide"), "C");
        for (const char* name : c.functions)
            AddFunction(*cls, name);
        EXPECT_EQ(FileNames(*cls), c.expected) << c.expected;
    }
}

TEST(PathNames, OrderOfChildrenDoesNotChangeTheNames)
{
    CContTreeNodeManual root;
    CContTreeNodeClass* cls = AddClass(*AddChapter(root, "Guide"), "C");
    AddFunction(*cls, "begin");
    AddFunction(*cls, "Begin");
    const std::string before = cls->GetChild(0)->GetFileName();
    cls->SortChildren(SORT_THIS_ONLY);
    EXPECT_EQ(cls->GetChild(0)->GetTitle(), "Begin");
    EXPECT_EQ(cls->GetChild(1)->GetFileName(), before);
    EXPECT_EQ(FileNames(*cls), "Begin.htm,begin-2.htm");
}

// Names are looked up through an index of the folder, built once and kept
// across calls: every kind of change to the folder must show in the names
// asked for after it.
TEST(PathNames, NamesFollowEveryChangeOfTheFolder)
{
    CContTreeNodeManual root;
    CContTreeNodeClass* cls = AddClass(*AddChapter(root, "Guide"), "C");
    CContTreeNodeFunction* begin = AddFunction(*cls, "begin");
    CContTreeNodeFunction* end = AddFunction(*cls, "end");
    ASSERT_EQ(FileNames(*cls), "begin.htm,end.htm");

    const struct
    {
        const char* change;
        std::function<void()> apply;
        const char* expected;
    } steps[] = {
        {"a sibling appended", [&] { AddFunction(*cls, "Begin"); },
         "begin-2.htm,end.htm,Begin.htm"},
        {"a title changed", [&] { end->SetTitle("BEGIN"); }, "begin-3.htm,BEGIN.htm,Begin-2.htm"},
        {"a title changed back", [&] { end->SetTitle("end"); }, "begin-2.htm,end.htm,Begin.htm"},
        {"a destructor's tilde", [&] { AddFunction(*cls, "End", FuncRole::Destructor); },
         "begin-2.htm,end.htm,Begin.htm,~End.htm"},
        {"a function becomes a destructor", [&] { end->SetDestructor(true); },
         "begin-2.htm,~end-2.htm,Begin.htm,~End.htm"},
        {"and stops being one", [&] { end->SetConstructor(true); },
         "begin-2.htm,end.htm,Begin.htm,~End.htm"},
        {"the children reordered", [&] { cls->SwapChildren(0, 2); },
         "Begin.htm,end.htm,begin-2.htm,~End.htm"},
        {"a colliding sibling removed", [&] { cls->RemoveChild(cls->GetChild(0)); },
         "end.htm,begin.htm,~End.htm"},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(FileNames(*cls), step.expected) << step.change;
    }
    EXPECT_EQ(begin->GetFileName(), "begin.htm");
}

TEST(PathNames, FoldersOfOneChapterAreDistinctAndPathsAgree)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* guide = AddChapter(root, "Guide");
    CContTreeNodeClass* lower = AddClass(*guide, "foo");
    CContTreeNodeClass* upper = AddClass(*guide, "Foo");
    // Different titles, one portable name.
    AddChapter(*guide, "a:b");
    AddChapter(*guide, "a?b");
    CContTreeNodeFunction* bar = AddFunction(*lower, "Bar");
    EXPECT_EQ(FileNames(*guide), "foo-2,Foo,a_b,a_b-2");
    EXPECT_EQ(upper->GetDocFile(), "Guide\\Foo\\index.htm");
    EXPECT_EQ(lower->GetDocFile(), "Guide\\foo-2\\index.htm");
    EXPECT_EQ(bar->GetDocFile(), "Guide\\foo-2\\Bar.htm");
    EXPECT_EQ(bar->GetDisplayName(), "foo::Bar");
}

// Folder names that Windows or the help project beside them takes: the
// top-level chapters of the book "Demo", each group in a folder of its own,
// and what they are named. Every name that takes nothing stays as it is.
TEST(PathNames, FolderNamesTakenByDevicesOrHelpFilesAreNumbered)
{
    const struct
    {
        std::vector<const char*> chapters;
        const char* expected;
    } cases[] = {
        {{"index.htm"}, "index.htm-2"},
        {{"INDEX.HTM", "index.htm"}, "INDEX.HTM-2,index.htm-3"},
        {{"demo.HHP", "Demo.chm"}, "demo.HHP-2,Demo.chm-2"},
        {{"table of contents.hhc", "Index.HHK"}, "table of contents.hhc-2,Index.HHK-2"},
        // No folder name starts with a dot, so none takes the program's own
        // records; the underscore may take one of its own kind.
        {{".quillmate-pages", ".Quillmate-State", "_quillmate-state"},
         "_quillmate-pages,_Quillmate-State,_quillmate-state-2"},
        {{"index.htm", "index.htm-2"}, "index.htm-3,index.htm-2"},
        {{"CON", "aux.h", "Nul", "nul", "prn .txt", "COM1", "lpt9.x.y"},
         "CON-2,aux-2.h,Nul-2,nul-3,prn-2 .txt,COM1-2,lpt9-2.x.y"},
        {{"com0", "com0-2"}, "com0-3,com0-2"},
        // Names that only look alike.
        {{"Other.hhp", "Demo.hhp.bak", "index.html", "CONSOLE", "COM10", "LPT", "icon", "a.con",
          "Guide"},
         "Other.hhp,Demo.hhp.bak,index.html,CONSOLE,COM10,LPT,icon,a.con,Guide"},
    };
    for (const auto& c : cases) {
        CContTreeNodeManual root;
        root.SetBookName("Demo");
        for (const char* title : c.chapters)
            AddChapter(root, title);
        EXPECT_EQ(FileNames(root), c.expected) << c.expected;
    }

    // Below the top level no help file is beside a folder; a device's name
    // is taken everywhere, by a class's folder too, but not by a page.
    CContTreeNodeManual root;
    root.SetBookName("Demo");
    CContTreeNodeManual* guide = AddChapter(root, "Guide");
    AddChapter(*guide, "index.htm");
    AddChapter(*guide, "Demo.chm");
    CContTreeNodeClass* aux = AddClass(*guide, "aux");
    CContTreeNodeFunction* con = AddFunction(*aux, "con");
    EXPECT_EQ(FileNames(*guide), "index.htm,Demo.chm,aux-2");
    EXPECT_EQ(con->GetDocFile(), "Guide\\aux-2\\con.htm");

    // The book's files follow the book's name.
    CContTreeNodeManual* chapter = AddChapter(root, "Other.chm");
    EXPECT_EQ(GetDistinctPathName(*chapter), "Other.chm");
    const std::uint64_t nStamp = root.GetTreeStamp();
    root.SetBookName("Other");
    EXPECT_NE(root.GetTreeStamp(), nStamp);
    EXPECT_EQ(GetDistinctPathName(*chapter), "Other.chm-2");
}

// The contents, the index and the class page's links use the page names the
// pages are written under, and every shown name is escaped.
TEST(PathNames, SitemapsAndPagesUseTheSameNames)
{
    CTempDir dir;
    CProjSetting setting;
    setting.m_strProjectDir = dir.GetModelPath();
    CScopedLogRecorder log;

    CContTreeNodeManual root;
    root.SetFlags(NODE_CHECKED);
    CContTreeNodeManual* chapter = AddChapter(root, "Vec<T> & \"q\"");
    CContTreeNodeClass* cls = AddClass(*chapter, "C");
    CContTreeNodeFunction* index = AddFunction(*cls, "index");
    index->AddDeclaration(MakeDecl("int"));

    {
        CSitemapCapture out;
        out.Writer().WriteContentsEntry(*chapter, 1);
        const std::string text = out.Written();
        EXPECT_NE(text.find("<param name=\"Name\" value=\"Vec&lt;T&gt; &amp; &quot;q&quot;\">"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("<param name=\"Local\" value=\"Vec_T_ & _q_\\C\\index-2.htm\">"),
                  std::string::npos)
            << text;
    }
    {
        CSitemapCapture out;
        out.Writer().WriteIndexEntries(*chapter, 1);
        EXPECT_NE(out.Written().find("value=\"Vec_T_ & _q_\\C\\index-2.htm\""), std::string::npos)
            << out.Written();
    }

    EXPECT_TRUE(GeneratePages(*chapter, setting.GetDocFilesFolder()));
    const std::string classPage = ReadFileBytes(dir.Native("DocFiles/Vec_T_ & _q_/C/index.htm"));
    EXPECT_NE(classPage.find("<a href=\"index-2.htm\">index</a>"), std::string::npos) << classPage;
    EXPECT_NE(ReadFileBytes(dir.Native("DocFiles/Vec_T_ & _q_/C/index-2.htm")).find("C::index"),
              std::string::npos);
    // One line for the chapter's folder, one for the page; none for the class.
    ASSERT_EQ(log.m_vecLogLines.size(), 2u);
    EXPECT_NE(log.m_vecLogLines[0].find("Vec_T_ & _q_"), std::string::npos);
    EXPECT_NE(log.m_vecLogLines[1].find("index-2.htm"), std::string::npos);
}

} // namespace

// A name over the file system's limit cannot be made at all; shortened,
// names that agree for their first 91 bytes must still be apart, and each
// title must keep its name from one run to the next.
TEST(PathNames, LongNamesAreShortenedStablyAndStayDistinct)
{
    std::string chinese; // 90 characters: 180 bytes here, 270 on the disk
    for (int i = 0; i < 90; ++i)
        chinese += "\xD6\xD0";
    const std::string a = std::string(120, 'a');
    const std::string longA = a + "x", longB = a + "y";
    CContTreeNodeManual root;
    for (const std::string& title : {chinese, longA, longB, longA, std::string(100, 'b'),
                                     std::string(90, 'c') + chinese.substr(0, 12)})
        AddChapter(root, title);

    std::vector<std::string> names;
    for (const auto& child : root.GetChildren())
        names.push_back(GetDistinctPathName(*child));
    for (const std::string& name : names)
        EXPECT_LE(name.size(), CContTreeNode::MAX_PATH_COMPONENT) << name;
    // Cut at a character, then "~" and eight hex digits.
    EXPECT_EQ(names[0].substr(0, 90), chinese.substr(0, 90));
    EXPECT_EQ(names[0].size(), 99u);
    EXPECT_EQ(names[0][90], '~');
    EXPECT_EQ(names[1].substr(0, 91), a.substr(0, 91));
    EXPECT_NE(names[1], names[2]);
    EXPECT_NE(names[1], names[3]);
    EXPECT_NE(names[2], names[3]);
    EXPECT_EQ(names[4], std::string(100, 'b'));
    EXPECT_EQ(names[5].size(), 99u);
    EXPECT_EQ(names[5].substr(0, 90), std::string(90, 'c'));

    CContTreeNodeManual again;
    AddChapter(again, chinese);
    AddChapter(again, longB);
    EXPECT_EQ(GetDistinctPathName(*again.GetChildren()[0]), names[0]);
    EXPECT_EQ(GetDistinctPathName(*again.GetChildren()[1]), names[2]);
    EXPECT_EQ(CContTreeNode::FitPathComponent(names[2]), names[2]);
}

// The index folds names byte by byte from its own table; it must fold every
// byte the way a page's file name does, or two names that make one file
// would not be told apart.
TEST(PathNames, KeysFoldEveryByteAsFileNamesDo)
{
    for (int i = 1; i < 256; ++i) {
        const char c = static_cast<char>(i);
        const std::string name = std::string("a") + c;
        std::string expected = CContTreeNode::SafePathComponent(name);
        for (char& e : expected)
            e = (e >= 'A' && e <= 'Z') ? static_cast<char>(e - 'A' + 'a') : e;
        EXPECT_EQ(CPathNameIndex::MakeKey(true, false, name), "p" + expected) << "byte " << i;
    }
    EXPECT_EQ(CPathNameIndex::MakeKey(false, false, ".."), "f__");
    EXPECT_EQ(CPathNameIndex::MakeKey(true, true, ".."), "p~..");
}

namespace {

// Names past the file system's reach are shortened in clang-engine trees
// only; each keeps its title, and a long name is the same at every call.
TEST(PathNames, LongNamesAreShortenedStablyInTreesThatAskForIt)
{
    const std::string longClass = "IsContainerCompatible<T, " + std::string(300, 'x') + ">";
    const std::string longFunction(120, 'f');
    for (const bool bShort : {false, true}) {
        SCOPED_TRACE(bShort ? "short names" : "names as they are");
        CContTreeNodeManual root;
        root.SetShortPathNames(bShort);
        CContTreeNodeManual* guide = AddChapter(root, "Guide");
        CContTreeNodeClass* cls = AddClass(*guide, longClass);
        AddFunction(*cls, longFunction);
        AddFunction(*cls, longFunction + "g");
        AddFunction(*cls, "Short");
        const std::string folder = GetDistinctPathName(*cls);
        EXPECT_EQ(cls->GetTitle(), longClass);
        if (!bShort) {
            EXPECT_EQ(folder, CContTreeNode::SafePathComponent(longClass));
            continue;
        }
        EXPECT_EQ(folder.size(), 100u);
        EXPECT_TRUE(folder.starts_with("IsContainerCompatible_T, xxx")) << folder;
        EXPECT_EQ(GetDistinctPathName(*cls), folder);
        // Two long page names that share their start stay apart.
        const std::string first = cls->GetChild(0)->GetFileName();
        const std::string second = cls->GetChild(1)->GetFileName();
        EXPECT_EQ(first.size(), 100u);
        EXPECT_EQ(second.size(), 100u);
        EXPECT_NE(first, second);
        EXPECT_EQ(cls->GetChild(2)->GetFileName(), "Short.htm");
    }
}

TEST(PathNames, ShortenedNamesKeepWholeCharacters)
{
    struct SCase
    {
        std::string m_strName;
        std::size_t m_nMax;
        std::size_t m_nKept; // bytes of the name before "~" and the hash
    } cases[] = {
        {"short", 100, 5},
        {std::string(100, 'a'), 100, 100},
        {std::string(101, 'a'), 100, 91},
        // GB2312 characters of two bytes: the ninety-first byte would split one.
        {std::string(1, 'a') + std::string(120, '\xB0'), 100, 91},
        {std::string(120, '\xB0'), 100, 90},
    };
    for (const SCase& c : cases) {
        const std::string shortened = ShortenedName(c.m_strName, c.m_nMax);
        EXPECT_EQ(shortened.substr(0, c.m_nKept), c.m_strName.substr(0, c.m_nKept));
        if (c.m_strName.size() <= c.m_nMax) {
            EXPECT_EQ(shortened, c.m_strName);
            continue;
        }
        EXPECT_EQ(shortened.size(), c.m_nKept + 9) << shortened;
        EXPECT_EQ(shortened[c.m_nKept], '~');
        EXPECT_EQ(ShortenedName(c.m_strName, c.m_nMax), shortened);
    }
    EXPECT_NE(ShortenedName(std::string(101, 'a')), ShortenedName(std::string(102, 'a')));
}

} // namespace
