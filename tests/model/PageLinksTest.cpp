#include <gtest/gtest.h>

#include "ModelTree.h"
#include "model/ContTreeNodeEntity.h"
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

// Names in declaration markup that have a page become relative links: the
// types, never a parameter's name or the page's own name; a member type by
// its class, a bare name first in the page's own class.
TEST(PageLinksTest, DeclarationsLinkTheirTypes)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* guide = AddChapter(root, "Guide");
    CContTreeNodeClass* address = AddClass(*guide, "Address");
    CContTreeNodeClass* socket = AddClass(*guide, "Socket");
    socket->SetBases({"Base"});
    CContTreeNodeClass* base = AddClass(*guide, "Base");
    CContTreeNodeFunction* connect = AddFunction(*socket, "Connect");
    CContTreeNodeClass* list = AddClass(*guide, "List");
    list->FindOrAddEntity("const_reference", ENTITY_TYPEDEF);
    CContTreeNodeFunction* at = AddFunction(*list, "At");
    CContTreeNodeClass* map = AddClass(*guide, "Map");
    map->FindOrAddEntity("const_reference", ENTITY_TYPEDEF);
    CContTreeNodeEntity* mode = guide->GetGlobalNode()->FindOrAddEntity("Mode", ENTITY_ENUM);
    mode->SetQualified("net::Mode");
    CContTreeNodeClass* mode2 = AddClass(*guide, "Other");
    CContTreeNodeFunction* open = AddFunction(*mode2, "Open");

    const CPageLinks links(root);
    const struct
    {
        const char* html;
        const CContTreeNode* from;
        const char* linked;
    } cases[] = {
        {"bool Connect(const Address &amp; to)", connect,
         "bool Connect(const <a href=\"../Address/index.htm\">Address</a> &amp; to)"},
        {"void Connect(int Address, Address)", connect,
         "void Connect(int Address, <a href=\"../Address/index.htm\">Address</a>)"},
        {"const_reference At(int i)", at,
         "<a href=\"const_reference.htm\">const_reference</a> At(int i)"},
        {"Map::const_reference At(int i)", at,
         "<a href=\"../Map/const_reference.htm\">Map::const_reference</a> At(int i)"},
        {"const_reference Open()", open, "const_reference Open()"},
        {"void Open(net::Mode m, std::vector&lt;Mode&gt; all)", open,
         "void Open(<a href=\"../Global/Mode.htm\">net::Mode</a> m, "
         "std::vector&lt;<a href=\"../Global/Mode.htm\">Mode</a>&gt; all)"},
        {"Socket(Socket &amp;&amp; other)", socket, "Socket(Socket &amp;&amp; other)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(links.LinkNames(c.html, *c.from), c.linked) << c.html;
    EXPECT_EQ(links.GetDerived(*base), std::vector<const CContTreeNode*>{socket});
    EXPECT_TRUE(links.GetDerived(*address).empty());
}

} // namespace
