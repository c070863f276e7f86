/*
 * Pins the behaviour of a function node built by hand: its flag word, the names and declaration
 * text derived from it, and the list of declarations it records. Most of the weight is on
 * AddDeclaration, which must recognise a repeated declaration, keep the form it met first and hold
 * distinct overloads in order of arrival. The tests feed it values made by MakeDecl and MakeParam
 * and compare what GetDeclarations returns. Saving, cloning and clearing are checked against that
 * same list. Each test builds its own nodes, so no state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTree.h"
#include "model/ContTreeNodeFunction.h"
#include "platform/Archive.h"

TEST(FunctionNode, ConstructorAndDestructorFlagsExcludeEachOther)
{
    CContTreeNodeFunction function;
    // Access is set before the role flags so that the later checks show it surviving each role
    // change: both live in the one value GetFunctionFlags returns.
    function.SetAccess(ACCESS_PROTECTED);
    function.SetConstructor(true);
    // Setting one role has to drop the other, because a function cannot be constructor and
    // destructor at once. The last call with true wins, in either direction.
    function.SetDestructor(true);
    EXPECT_FALSE(function.IsConstructor());
    EXPECT_TRUE(function.IsDestructor());
    function.SetConstructor(true);
    EXPECT_TRUE(function.IsConstructor());
    EXPECT_FALSE(function.IsDestructor());
    function.SetDestructor(false); // clears only its own flag
    EXPECT_TRUE(function.IsConstructor());
    EXPECT_EQ(function.GetAccess(), ACCESS_PROTECTED);
    function.SetAccess(ACCESS_PRIVATE);
    // A new access replaces the old one instead of being added to it: after PROTECTED and then
    // PRIVATE only the PRIVATE bits remain, next to the untouched constructor flag.
    EXPECT_EQ(function.GetFunctionFlags(),
              static_cast<std::uint32_t>(FUNC_CONSTRUCTOR) | ACCESS_PRIVATE);
}

TEST(FunctionNode, AccessNames)
{
    // ACCESS_NONE is a legal input too: it gives a visible placeholder text, not an empty string,
    // and FormatDeclaration prints the same placeholder.
    const struct
    {
        std::uint32_t access;
        const char* name;
    } cases[] = {{ACCESS_PUBLIC, "public"},
                 {ACCESS_PROTECTED, "protected"},
                 {ACCESS_PRIVATE, "private"},
                 {ACCESS_NONE, "#unknown"}};
    for (const auto& c : cases) {
        CContTreeNodeFunction function;
        function.SetAccess(c.access);
        EXPECT_EQ(function.GetAccessName(), c.name);
    }
}

TEST(FunctionNode, NamesOfMembersDestructorsAndGlobals)
{
    CContTreeNodeManual chapter;
    CContTreeNodeClass* cls = AddClass(chapter, "CFoo");
    CContTreeNodeFunction* bar = AddFunction(*cls, "Bar");
    // The destructor is added under the plain class name. Its title stays CFoo, and the tilde
    // appears only in GetName and in the display name built from it.
    CContTreeNodeFunction* dtor = AddFunction(*cls, "CFoo", FuncRole::Destructor);
    CContTreeNodeClass* global = chapter.GetGlobalNode();
    // A function below the global node is shown without a class prefix, so the display name is
    // Helper and carries no scope in front.
    CContTreeNodeFunction* freeFunction = AddFunction(*global, "Helper");

    EXPECT_EQ(bar->GetName(), "Bar");
    EXPECT_EQ(bar->GetDisplayName(), "CFoo::Bar");
    EXPECT_EQ(dtor->GetTitle(), "CFoo");
    EXPECT_EQ(dtor->GetName(), "~CFoo");
    EXPECT_EQ(dtor->GetDisplayName(), "CFoo::~CFoo");
    EXPECT_EQ(freeFunction->GetDisplayName(), "Helper");
}

TEST(FunctionNode, FormatDeclaration)
{
    // MakeDecl takes the return type text, the parameters and an optional suffix such as =0 or
    // const; MakeParam takes type, name and an optional default value. A word like virtual is
    // simply part of the return type text.
    const CFunctionDecl create =
        MakeDecl("virtual BOOL", {MakeParam("CWnd*", "pParent", "NULL"), MakeParam("UINT", "nID")});
    const struct
    {
        const char* title;
        std::uint32_t access;
        CFunctionDecl decl;
        const char* expected;
    } cases[] = {
        {"Create", ACCESS_PUBLIC, create, "virtual BOOL Create(CWnd* pParent = NULL, UINT nID)"},
        {"Create", ACCESS_PRIVATE, create,
         "private: virtual BOOL Create(CWnd* pParent = NULL, UINT nID)"},
        {"Draw", ACCESS_PROTECTED, MakeDecl("virtual void", {MakeParam("CDC*", "pDC")}, "=0"),
         "protected: virtual void Draw(CDC* pDC)=0"},
        {"f", ACCESS_NONE, MakeDecl("void"), "#unknown: void f()"},
        {"CFoo", ACCESS_PUBLIC, MakeDecl("~"), "~CFoo()"},
        {"CFoo", ACCESS_PUBLIC, MakeDecl("virtual~"), "virtual~CFoo()"},
        {"CFoo", ACCESS_PUBLIC, MakeDecl(""), "CFoo()"},
        // Every part is escaped; an unnamed parameter leaves its space.
        {"Sum", ACCESS_PUBLIC,
         MakeDecl("CList<int>", {MakeParam("CArray<int,int>&", ""), MakeParam("int", "n", "a<b")},
                  "const"),
         "CList&lt;int&gt; Sum(CArray&lt;int,int&gt;&amp; , int n = a&lt;b)const"},
        {"Find", ACCESS_PUBLIC,
         MakeDecl("Matcher<const char*>",
                  {MakeParam("const std::string&", "s", "\"<none>\""), MakeParam("int", "\"q\"")},
                  "const&&"),
         "Matcher&lt;const char*&gt; Find(const std::string&amp; s = &quot;&lt;none&gt;&quot;, "
         "int &quot;q&quot;)const&amp;&amp;"},
    };
    for (const auto& c : cases) {
        // The destructor flag is left unset even for the ~CFoo() rows: in a formatted declaration
        // the tilde comes from the return type text, whereas GetName takes it from the node's
        // role.
        CContTreeNodeFunction function;
        function.SetTitle(c.title);
        function.SetAccess(c.access);
        // The order is access, return type, title, parameters, suffix. Public is the one access
        // printed without a prefix. A blank separates return type and title, as in void f(), but
        // not after a tilde, so virtual~ and CFoo give virtual~CFoo(), and an empty return type
        // leaves no leading blank. The suffix follows the closing bracket directly, as in (CDC*
        // pDC)=0.
        EXPECT_EQ(function.FormatDeclaration(c.decl), c.expected);
    }
}

TEST(FunctionNode, CollectParamNamesInFirstSeenOrder)
{
    // Names are gathered over all overloads and types play no part. The first declaration gives a
    // and b; the second repeats b and adds c and the empty name; the third brings nothing new. The
    // empty name of an unnamed parameter is kept as an entry of its own.
    CContTreeNodeFunction function;
    function.AddDeclaration(MakeDecl("int", {MakeParam("int", "a"), MakeParam("int", "b")}));
    function.AddDeclaration(MakeDecl(
        "int", {MakeParam("double", "b"), MakeParam("double", "c"), MakeParam("char*", "")}));
    function.AddDeclaration(MakeDecl("int", {MakeParam("long", ""), MakeParam("long", "a")}));
    EXPECT_EQ(function.CollectParamNames(), (std::vector<std::string>{"a", "b", "c", ""}));
}

// What the import needs from AddDeclaration: a header declaration and its
// definition are one declaration, re-importing adds nothing, and every
// distinct overload is kept once, also after the project was saved and read.
TEST(FunctionNode, AddDeclarationKeepsHeaderAndDefinitionTogether)
{
    // Each row pairs two spellings of one function that differ only in what a header may add or
    // leave out: virtual, afx_msg, =0, default values, parameter names, or the tilde of a
    // destructor.
    const struct
    {
        const char* name;
        bool bDestructor;
        CFunctionDecl header;
        CFunctionDecl definition;
    } cases[] = {
        {"virtual and default values", false,
         MakeDecl("virtual BOOL",
                  {MakeParam("CWnd*", "pParent", "NULL"), MakeParam("UINT", "nID")}),
         MakeDecl("BOOL", {MakeParam("CWnd*", "pParent"), MakeParam("UINT", "nID")})},
        {"afx_msg", false, MakeDecl("afx_msg void", {MakeParam("UINT", "nFlags")}),
         MakeDecl("void", {MakeParam("UINT", "nFlags")})},
        {"pure virtual", false, MakeDecl("virtual void", {MakeParam("CDC*", "pDC")}, "=0"),
         MakeDecl("void", {MakeParam("CDC*", "pDC")})},
        {"names differ", false, MakeDecl("void", {MakeParam("const char*", "")}),
         MakeDecl("void", {MakeParam("const char*", "psz")})},
        {"destructor", true, MakeDecl("virtual~"), MakeDecl("")},
    };
    for (const auto& c : cases) {
        // Files may be listed in either order, so the match has to be symmetric: a definition met
        // first must absorb the later header just as the header absorbs the definition.
        for (bool bHeaderFirst : {true, false}) {
            CContTreeNodeFunction function;
            // The node's role is set before any declaration is added, as the destructor row pairs
            // virtual~ with an empty return type.
            function.SetDestructor(c.bDestructor);
            const CFunctionDecl& first = bHeaderFirst ? c.header : c.definition;
            const CFunctionDecl& second = bHeaderFirst ? c.definition : c.header;
            function.AddDeclaration(first);
            function.AddDeclaration(second);
            // The next import meets both again.
            function.AddDeclaration(first);
            function.AddDeclaration(second);
            // The size check must be fatal, since the next line reads element 0.
            ASSERT_EQ(function.GetDeclarations().size(), 1u) << c.name;
            // The first form met stays as it was and nothing is merged into it. For the Create
            // row, header first keeps pParent = NULL, while definition first keeps the version
            // without the default value.
            EXPECT_EQ(function.GetDeclarations()[0], first) << c.name;
        }
    }
}

TEST(FunctionNode, AddDeclarationKeepsEachOverloadOnce)
{
    // Each entry differs from the others in parameter types, parameter count or return type. The
    // order matters as well, because the whole vector is compared with the recorded list below.
    const std::vector<CFunctionDecl> overloads = {
        MakeDecl("int", {MakeParam("int", "a"), MakeParam("int", "b")}),
        MakeDecl("double", {MakeParam("double", "a"), MakeParam("double", "b")}),
        MakeDecl("int", {MakeParam("int", "a")}),
        MakeDecl("int", {MakeParam("long", "a"), MakeParam("long", "b")}),
        MakeDecl("int"),
        // Same parameters, different return type: the const overload pair.
        MakeDecl("const T&", {MakeParam("int", "i")}, "const"),
        MakeDecl("T&", {MakeParam("int", "i")}),
        // The parser reads an unnamed built-in type as a name without a type.
        MakeDecl("void", {MakeParam("", "int")}),
        MakeDecl("void", {MakeParam("", "long")}),
    };

    CContTreeNodeFunction function;
    function.SetTitle("max");
    // The second pass offers all nine again, so eighteen calls must leave nine entries in their
    // original order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const CFunctionDecl& decl : overloads)
            function.AddDeclaration(decl);
    }
    EXPECT_EQ(function.GetDeclarations(), overloads);

    // Saved and read back (descriptions gone), the next import adds nothing.
    CArchive out;
    // The same Serialize method writes or reads depending on the archive: a default one collects
    // bytes, one built from a buffer hands them back.
    function.Serialize(out);
    CContTreeNodeFunction reloaded;
    CArchive in(out.GetBuffer());
    reloaded.Serialize(in);
    // The match has to work on declarations that came from the archive as well as on those added
    // in this session; otherwise every import after loading a project would double the list.
    for (const CFunctionDecl& decl : overloads)
        reloaded.AddDeclaration(decl);
    EXPECT_EQ(reloaded.GetDeclarations(), overloads);
}

TEST(FunctionNode, DescriptionsDoNotTellDeclarationsApart)
{
    CContTreeNodeFunction function;
    CFunctionDecl described = MakeDecl("void", {MakeParam("int", "n")});
    // The description is text attached to a parameter, not part of the signature. If it counted in
    // the match, an import would add a second, undescribed copy of each declaration already
    // described.
    described.m_params[0].m_strDescription = "count";
    function.AddDeclaration(described);
    function.AddDeclaration(MakeDecl("void", {MakeParam("int", "n")}));
    ASSERT_EQ(function.GetDeclarations().size(), 1u);
    // The recorded entry survives the bare one offered later, so the written description is not
    // lost.
    EXPECT_EQ(function.GetDeclarations()[0].m_params[0].m_strDescription, "count");
}

TEST(FunctionNode, AddDeclarationKeepsACopy)
{
    CContTreeNodeFunction function;
    {
        // The declaration is altered, emptied and destroyed before the check, so a node that kept
        // a reference or shared the parameter list would show it.
        CFunctionDecl decl = MakeDecl("void", {MakeParam("int", "n", "1")}, "const");
        function.AddDeclaration(decl);
        decl.m_params[0].m_strName = "changed";
        decl.m_params.clear();
    }
    EXPECT_EQ(function.GetDeclarations()[0],
              MakeDecl("void", {MakeParam("int", "n", "1")}, "const"));
}

TEST(FunctionNode, CloneCopiesBaseFieldsOnly)
{
    CContTreeNodeFunction function;
    function.SetTitle("Bar");
    function.SetCheck(false);
    // The destructor flag and a declaration are set only to show that the copy does not take them
    // over: its flags are 0 and its list is empty, while title and check mark arrive.
    function.SetDestructor(true);
    function.AddDeclaration(MakeDecl("void"));
    CContTreeNode::NodePtr clone = function.Clone(true);
    // The clone must have the same dynamic type, not be a plain base node. The pointer is only
    // borrowed; clone keeps ownership.
    auto* copy = dynamic_cast<CContTreeNodeFunction*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTitle(), "Bar");
    EXPECT_FALSE(copy->GetCheck());
    EXPECT_EQ(copy->GetFunctionFlags(), 0u);
    EXPECT_TRUE(copy->GetDeclarations().empty());
}

// A function with many declarations finds the recorded one through its hash:
// the rule must stay the one a short list is compared by.
TEST(FunctionNode, AddDeclarationAmongManyKeepsTheSameRule)
{
    // The column bAdded says whether the offered declaration counts as new beside the recorded
    // one. A parameter name decides only when the type is empty, because the name then holds the
    // type.
    const struct
    {
        const char* name;
        CFunctionDecl recorded;
        CFunctionDecl offered;
        bool bAdded;
    } cases[] = {
        {"virtual and default values", MakeDecl("virtual BOOL", {MakeParam("CWnd*", "p", "NULL")}),
         MakeDecl("BOOL", {MakeParam("CWnd*", "pParent")}), false},
        {"afx_msg and blanks", MakeDecl("afx_msg  void", {MakeParam("UINT", "n")}),
         MakeDecl("void", {MakeParam("UINT", "nFlags")}), false},
        {"qualifiers take no part", MakeDecl("int", {}, "const"), MakeDecl("int"), false},
        {"untyped names count", MakeDecl("void", {MakeParam("", "int")}),
         MakeDecl("void", {MakeParam("", "long")}), true},
        {"typed names do not", MakeDecl("void", {MakeParam("int", "a")}),
         MakeDecl("void", {MakeParam("int", "b")}), false},
        {"return types count", MakeDecl("T&", {MakeParam("int", "i")}),
         MakeDecl("const T&", {MakeParam("int", "i")}), true},
        {"parameter count counts", MakeDecl("int", {MakeParam("int", "a")}),
         MakeDecl("int", {MakeParam("int", "a"), MakeParam("int", "b")}), true},
    };
    for (const auto& c : cases) {
        // With 0 others the list is as short as it can be, with 40 it is long enough to reach the
        // hashed lookup. Both runs must agree, so a change to the comparison has to be made in the
        // hash too: two declarations that compare equal need equal hashes.
        for (int others : {0, 40}) {
            CContTreeNodeFunction function;
            // The fillers take one parameter of type T0 to T39, so they match neither each other
            // nor any row of the table.
            for (int i = 0; i < others; ++i)
                function.AddDeclaration(
                    MakeDecl("void", {MakeParam("T" + std::to_string(i), "x")}));
            function.AddDeclaration(c.recorded);
            function.AddDeclaration(c.offered);
            // The recorded declaration is expected to go in every time, the offered one only if
            // bAdded is set: after 40 fillers that makes 42 entries for an overload and 41 for a
            // repeat.
            EXPECT_EQ(function.GetDeclarations().size(),
                      static_cast<std::size_t>(others) + (c.bAdded ? 2u : 1u))
                << c.name << " after " << others;
        }
    }
}

TEST(FunctionNode, ClearDeclarationsStartsAfresh)
{
    CContTreeNodeFunction function;
    for (int i = 0; i < 20; ++i)
        function.AddDeclaration(MakeDecl("int", {MakeParam("T" + std::to_string(i), "x")}));
    // Clearing must also drop whatever is used to look up recorded declarations. A leftover entry
    // for T0 would make the next T0 look recorded although the list is empty.
    function.ClearDeclarations();
    EXPECT_TRUE(function.GetDeclarations().empty());
    // i % 10 offers T0 to T9 twice, so ten entries show both that old types can be added again and
    // that repeats are still recognised after the clear.
    for (int i = 0; i < 20; ++i)
        function.AddDeclaration(MakeDecl("int", {MakeParam("T" + std::to_string(i % 10), "x")}));
    EXPECT_EQ(function.GetDeclarations().size(), 10u);
}
