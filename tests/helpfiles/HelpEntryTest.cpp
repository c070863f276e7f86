/*
 * Compares the sitemap markup written for a small project tree, byte for byte, with literal text.
 * SetUp builds the tree, a test changes it through the node pointers, and Contents() or Index()
 * then runs the writer over it and returns what was captured. The two outputs differ in form:
 * contents entries nest and indent like the tree, while index entries form a flat list with one
 * entry per function declaration. Unchecked nodes are left out of both.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ModelTree.h"
#include "SitemapCapture.h"
#include "platform/TextFile.h"

namespace {

// root -> Guide (guide.htm) -> CFoo -> Bar (one declaration).
class HelpEntryTest : public ::testing::Test
{
protected:
    // Parents are made before their children, since each helper needs the node to add to. The root
    // is a plain member and not made by a helper, so its checked flag is set by hand.
    void SetUp() override
    {
        m_root.SetFlags(NODE_CHECKED);
        m_guide = AddChapter(m_root, "Guide", "guide.htm");
        m_foo = AddClass(*m_guide, "CFoo", "foo.h");
        m_bar = AddFunction(*m_foo, "Bar");
        // Bar needs a declaration to appear in the index at all.
        m_bar->AddDeclaration(MakeDecl("void"));
    }

    // Starts at the root's children, so the root has no entry of its own. The 1 is the starting
    // indent, seen as the single tab before the first <LI>. The capture is local, so a second call
    // does not include the text of the first.
    std::string Contents()
    {
        CSitemapCapture out;
        for (const auto& child : m_root.GetChildren())
            out.Writer().WriteContentsEntry(*child, 1);
        return out.Written();
    }

    // Like Contents(), but deeper entries keep the starting indent.
    std::string Index()
    {
        CSitemapCapture out;
        for (const auto& child : m_root.GetChildren())
            out.Writer().WriteIndexEntries(*child, 1);
        return out.Written();
    }

    CContTreeNodeManual m_root;
    // These point to nodes in the tree under m_root; the fixture never deletes them.
    CContTreeNodeManual* m_guide = nullptr;
    CContTreeNodeClass* m_foo = nullptr;
    CContTreeNodeFunction* m_bar = nullptr;
};

} // namespace

TEST_F(HelpEntryTest, ContentsEntriesNestLikeTheTree)
{
    // The chapter links to its own document file, the class to index.htm in a folder named after
    // it, and the function to a page in that folder. The function shows its qualified name, and
    // having no children it gets no <UL>.
    EXPECT_EQ(Contents(), "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                          "\t\t<param name=\"Name\" value=\"Guide\">\r\n"
                          "\t\t<param name=\"Local\" value=\"guide.htm\">\r\n"
                          "\t\t</OBJECT>\r\n"
                          "\t<UL>\r\n"
                          "\t\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                          "\t\t\t<param name=\"Name\" value=\"CFoo\">\r\n"
                          "\t\t\t<param name=\"Local\" value=\"Guide\\CFoo\\index.htm\">\r\n"
                          "\t\t\t</OBJECT>\r\n"
                          "\t\t<UL>\r\n"
                          "\t\t\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                          "\t\t\t\t<param name=\"Name\" value=\"CFoo::Bar\">\r\n"
                          "\t\t\t\t<param name=\"Local\" value=\"Guide\\CFoo\\Bar.htm\">\r\n"
                          "\t\t\t\t</OBJECT>\r\n"
                          "\t\t</UL>\r\n"
                          "\t</UL>\r\n");
}

TEST_F(HelpEntryTest, ContentsSkipUncheckedSubtreesButKeepTheList)
{
    // Without a document file the chapter keeps its entry but loses the Local line.
    m_guide->SetDocFile("");
    // Bar is the only function of CFoo, so the class is left with an empty <UL></UL> pair, which
    // is still written.
    m_bar->SetCheck(false);
    EXPECT_EQ(Contents(), "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                          "\t\t<param name=\"Name\" value=\"Guide\">\r\n"
                          "\t\t</OBJECT>\r\n"
                          "\t<UL>\r\n"
                          "\t\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                          "\t\t\t<param name=\"Name\" value=\"CFoo\">\r\n"
                          "\t\t\t<param name=\"Local\" value=\"Guide\\CFoo\\index.htm\">\r\n"
                          "\t\t\t</OBJECT>\r\n"
                          "\t\t<UL>\r\n"
                          "\t\t</UL>\r\n"
                          "\t</UL>\r\n");

    // Unchecking the chapter removes everything beneath it too, from both outputs.
    m_guide->SetCheck(false);
    EXPECT_EQ(Contents(), "");
    EXPECT_EQ(Index(), "");
}

TEST_F(HelpEntryTest, IndexHasChapterPagesAndOneEntryPerDeclaration)
{
    // The node carries the class name without a tilde. The role adds it to the qualified name and
    // the page, giving CFoo::~CFoo and ~CFoo.htm, while the first Name stays CFoo.
    CContTreeNodeFunction* dtor = AddFunction(*m_foo, "CFoo", FuncRole::Destructor);
    dtor->AddDeclaration(MakeDecl("virtual~"));
    AddFunction(*m_foo, "NoDecl"); // no declaration: no entry
    // A second overload with other parameters gives a second entry identical to the first, because
    // parameters do not show in the index.
    m_bar->AddDeclaration(MakeDecl("void", {MakeParam("int", "n")}));

    // Of the two Name lines the first is the bare name and the second the qualified one. A chapter
    // has nothing to qualify, so its name is written twice.
    const std::string barEntry = "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                                 "\t<param name=\"Name\" value=\"Bar\">\r\n"
                                 "\t<param name=\"Name\" value=\"CFoo::Bar\">\r\n"
                                 "\t<param name=\"Local\" value=\"Guide\\CFoo\\Bar.htm\">\r\n"
                                 "\t</OBJECT>\r\n";
    // Functions follow in the order they were added. The class has no entry of its own: the one
    // named CFoo is the destructor's.
    EXPECT_EQ(Index(), "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                       "\t<param name=\"Name\" value=\"Guide\">\r\n"
                       "\t<param name=\"Name\" value=\"Guide\">\r\n"
                       "\t<param name=\"Local\" value=\"guide.htm\">\r\n"
                       "\t</OBJECT>\r\n" +
                           barEntry + barEntry +
                           "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                           "\t<param name=\"Name\" value=\"CFoo\">\r\n"
                           "\t<param name=\"Name\" value=\"CFoo::~CFoo\">\r\n"
                           "\t<param name=\"Local\" value=\"Guide\\CFoo\\~CFoo.htm\">\r\n"
                           "\t</OBJECT>\r\n");

    // An unchecked class keeps its functions out of the index.
    m_foo->SetCheck(false);
    EXPECT_EQ(Index().find("CFoo::Bar"), std::string::npos);
}
