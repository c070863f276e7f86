/*
 * Checks how names written in comments are resolved to nodes of the tree, and how links between
 * page folders are formed. The lookup depends on the node the comment belongs to as well as on the
 * name, so each case gives both. The link cases need no tree.
 */
#include <gtest/gtest.h>

#include "ModelTree.h"
#include "model/PageLinks.h"

namespace {

TEST(PageLinksTest, FindsThePagesCommentsName)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* guide = AddChapter(root, "Guide");
    CContTreeNodeClass* base = AddClass(*guide, "Base");
    CContTreeNodeFunction* name = AddFunction(*base, "Name");
    CContTreeNodeClass* widget = AddClass(*guide, "Widget");
    CContTreeNodeFunction* move = AddFunction(*widget, "Move");
    CContTreeNodeFunction* resize = AddFunction(*widget, "Resize");
    CContTreeNodeClass* node = AddClass(*guide, "a::Node");
    CContTreeNodeClass* global = guide->GetGlobalNode();
    CContTreeNodeFunction* compute = AddFunction(*global, "Compute");

    const CPageLinks links(root);
    // A bare member name is sought in the class of from: Name is found from Base but not from
    // Widget. A parameter list is ignored, and both :: and # separate class and member.
    const struct
    {
        const char* name;
        const CContTreeNode* from;
        const CContTreeNode* found;
    } cases[] = {
        {"Move", resize, move},
        {"Move()", resize, move},
        {"Move(int, int)", resize, move},
        {"Base::Name", resize, name},
        {"Base#Name", resize, name},
        {"Base", resize, base},
        {"::Base", resize, base},
        {"Compute", resize, compute},
        {"Node", widget, node},
        {"a::Node", widget, node},
        {"Nowhere", resize, nullptr},
        {"Name", resize, nullptr},
        {"Name", base, name},
    };
    for (const auto& c : cases)
        EXPECT_EQ(links.FindSeeAlso(c.name, *c.from), c.found) << c.name;
    // An unknown qualifier does not prevent the match on the class name.
    EXPECT_EQ(links.FindClass("other::Widget", move), widget);
    EXPECT_EQ(links.FindClass("Missing", move), nullptr);
}

TEST(PageLinksTest, LinksRunRelativeBetweenFolders)
{
    const struct
    {
        const char* from;
        const char* to;
        const char* link;
    } cases[] = {
        {"Guide\\Widget\\", "Guide\\Widget\\Move.htm", "Move.htm"},
        {"Guide\\Widget\\", "Guide\\Base\\index.htm", "../Base/index.htm"},
        {"Guide\\Sub\\Widget\\", "Other\\Base\\index.htm", "../../../Other/Base/index.htm"},
        {"Guide\\Widget\\", "Guide\\Widget\\index.htm", "index.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPageLinks::RelativeLink(c.from, c.to), c.link) << c.to;
}

} // namespace
