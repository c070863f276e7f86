/*
 * Feeds short C++ texts to CVortanParser and compares the tree it leaves in a CContTreeNodeManual
 * with an expected listing. ParseToString gives a table row its own chapter and parser, Dump
 * flattens the resulting classes, functions and declarations into text, and the parameterised
 * tests compare that text as a whole. Separate tests look into the tree directly for declarations
 * near the ring's limit, for found marks and for reading from disk. As the comparison is textual,
 * a change to Dump's format has to be matched in the expected strings of both tables.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "TempDir.h"
#include "VortanParser/VortanParser.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"

namespace {

// Values other than the three known ones come out as "none". The tables expect that for functions
// met before an access label or class body has set an access, such as a lone "void f();".
const char* AccessText(std::uint32_t access)
{
    switch (access) {
    case ACCESS_PUBLIC:
        return "public";
    case ACCESS_PROTECTED:
        return "protected";
    case ACCESS_PRIVATE:
        return "private";
    default:
        return "none";
    }
}

// What a chapter holds, one line per class, function and declaration:
//   class NAME [global] file=FILE
//     [~]NAME ACCESS [ctor] [unchecked]
//       RETURN | TYPE NAME = DEFAULT, ... | QUALIFIERS
std::string Dump(const CContTreeNodeManual& chapter)
{
    std::string out;
    for (const auto& child : chapter.GetChildren()) {
        // The casts here and on the members filter by node type. A child of another type is left
        // out of the listing, so these tables would not notice one; EveryRecordedNodeIsMarked
        // counts children directly.
        const auto* cls = dynamic_cast<const CContTreeNodeClass*>(child.get());
        if (cls == nullptr)
            continue;
        // The global mark comes from IsGlobal and not from the title, so a class that merely has
        // the title "Global" would be listed without it. The file stays blank in rows where the
        // class is known only from an outside definition such as "void CFoo::Bar(int n) const".
        out += "class " + cls->GetTitle() + (cls->IsGlobal() ? " global" : "") +
               " file=" + cls->GetSourceFile() + "\n";
        for (const auto& member : cls->GetChildren()) {
            const auto* fn = dynamic_cast<const CContTreeNodeFunction*>(member.get());
            if (fn == nullptr)
                continue;
            // The explicit std::string is needed because the conditional yields a plain pointer,
            // and adding that to the literal before it would not compile.
            out += "  " + std::string(fn->IsDestructor() ? "~" : "") + fn->GetTitle() + " " +
                   AccessText(fn->GetAccess()) + (fn->IsConstructor() ? " ctor" : "") +
                   (fn->GetCheck() ? "" : " unchecked") + "\n";
            for (const CFunctionDecl& decl : fn->GetDeclarations()) {
                // With no parameters the two bars meet: "void f();" gives "void | | ", where the
                // blank after the second bar precedes empty qualifiers.
                out += "    " + decl.m_strReturnType + " |";
                for (std::size_t i = 0; i < decl.m_params.size(); ++i) {
                    const CFunctionParam& param = decl.m_params[i];
                    out += i == 0 ? " " : ", ";
                    // Type and name are joined by a blank even when one is empty, so the listing
                    // shows where the text went. "void f(void)" gives two blanks before "void",
                    // meaning an empty type and the name "void"; "const char*" followed by two
                    // blanks is a type without a name.
                    out += param.m_strType + " " + param.m_strName;
                    if (!param.m_strDefault.empty())
                        out += " = " + param.m_strDefault;
                    // Checked here rather than printed, so it covers the parameters of each dumped
                    // chapter without adding to the expected strings. It has to be an EXPECT: the
                    // ASSERT macros return without a value, which a function returning std::string
                    // does not allow.
                    EXPECT_TRUE(param.m_strDescription.empty());
                }
                out += " | " + decl.m_strQualifiers + "\n";
            }
        }
    }
    return out;
}

// Chapter and parser are local, so neither an access setting nor leftover tokens can pass from one
// case to the next. The default path is the "file=a.h" seen in the expected texts.
std::string ParseToString(std::string_view text, std::string_view path = "a.h")
{
    CContTreeNodeManual chapter;
    CVortanParser parser(chapter);
    parser.ParseBuffer(text, path);
    return Dump(chapter);
}

// One table row. The views point into string literals, which live as long as the program, so rows
// can be copied by the test framework without owning any text.
struct ParseCase
{
    const char* name;
    std::string_view text;
    std::string_view expected;
};

// Rows on how classes are found and which class a member goes to. The expected texts pin what the
// parser records, which can differ from what the language means: "class A : B {}" is listed as
// class B, and in the namespace row g() is listed under CFoo because that class stays open until
// the namespace's brace closes. Change an expected text only together with an intended change of
// the parser.
const ParseCase kClassCases[] = {
    {"class with public member", "class CFoo { public: void f(); };",
     "class CFoo file=a.h\n"
     "  f public\n"
     "    void | | \n"},
    {"struct members are public", "struct S { void g(); };",
     "class S file=a.h\n"
     "  g public\n"
     "    void | | \n"},
    {"class members are private", "class C { void h(); };",
     "class C file=a.h\n"
     "  h private unchecked\n"
     "    void | | \n"},
    {"access labels",
     "class C {\npublic:\n\tvoid a();\nprotected:\n\tvoid b();\nprivate:\n\tvoid c();\n};",
     "class C file=a.h\n"
     "  a public\n"
     "    void | | \n"
     "  b protected unchecked\n"
     "    void | | \n"
     "  c private unchecked\n"
     "    void | | \n"},
    {"interface", "interface IDraw { void Draw(); };",
     "class IDraw file=a.h\n"
     "  Draw public\n"
     "    void | | \n"},
    {"two bases", "class A : public B, protected C {};", "class A file=a.h\n"},
    {"base without access keyword names the class", "class A : B {};", "class B file=a.h\n"},
    {"virtual after access", "class A : public virtual B {};", "class B file=a.h\n"},
    {"virtual before access", "class A : virtual public B {};", "class A file=a.h\n"},
    {"template base", "class A : public B<int> {};", ""},
    {"export macro", "class AFX_EXT_CLASS CWnd : public CCmdTarget {};", "class CWnd file=a.h\n"},
    {"keyword too far back", "class A B C D E F G {};", ""},
    {"namespace after forward declaration", "class A;\nnamespace N {}", "class N file=a.h\n"},
    {"plain namespace", "namespace N {}", ""},
    {"interface macro",
     "ZQX_INTERFACE(IID_X) IX : public IUnknown {\n\tvirtual void Go(int n) = 0;\n};",
     "class IX file=a.h\n"
     "  Go public\n"
     "    virtual void | int n | =0\n"},
    {"other macro with parenthesis", "DECLARE(IID_X) IX {};", ""},
    {"class stays open to the end of its namespace",
     "namespace ns {\nclass CFoo {\npublic:\n\tvoid f();\n};\nvoid g();\n}\nvoid h();\n",
     "class CFoo file=a.h\n"
     "  f public\n"
     "    void | | \n"
     "  g public\n"
     "    void | | \n"
     "class Global global file=\n"
     "  h public\n"
     "    void | | \n"},
    {"nested class members go to the outer class",
     "class COuter {\npublic:\n\tclass CInner {\n\t\tvoid in();\n\t};\n\tvoid out();\n};",
     "class COuter file=a.h\n"
     "  in public\n"
     "    void | | \n"
     "  out public\n"
     "    void | | \n"},
    {"struct inside a function body",
     "void f() { struct P { int x; }; if (x) { g(); } }\nint y = h(3);\n",
     "class Global global file=\n"
     "  f none\n"
     "    void | | \n"
     "  h public\n"
     "    int y= | 3  | \n"
     "class P file=a.h\n"},
    // A name without a lower-case letter is taken for a macro, so the
    // constructor and destructor of a class named A are not recorded, and the
    // call in A::A's initialiser list is then met as a free function.
    {"upper-case class name",
     "class A {\npublic:\n\tA();\n\tvirtual ~A();\n};\nA::A() : m(0) {\n}\n",
     "class A file=a.h\n"
     "class Global global file=\n"
     "  m public\n"
     "     | 0  | \n"},
    {"access survives the class body", "class CFoo {\nprivate:\n\tint m;\n};\nvoid g();",
     "class CFoo file=a.h\n"
     "class Global global file=\n"
     "  g private\n"
     "    void | | \n"},
};

// Rows on how a declaration is split. Blanks around "=" tell two outcomes apart: "int b = 0" has
// type, name and default in separate fields, while "int x=-1" followed by two blanks is a single
// type text with name and default empty. A function line with no declaration line below it, as for
// f in the unbalanced row, is a function node that holds no declarations.
const ParseCase kFunctionCases[] = {
    {"macros are no functions",
     "class CWnd {\npublic:\n\tafx_msg void OnPaint();\n\tDECLARE_MESSAGE_MAP()\n};\nASSERT(x);\n",
     "class CWnd file=a.h\n"
     "  OnPaint public\n"
     "    afx_msg void | | \n"},
    {"out-of-class definition creates its class", "void CFoo::Bar(int n) const {\n\treturn;\n}\n",
     "class CFoo file=\n"
     "  Bar none\n"
     "    void | int n | const\n"},
    {"calls in a body are not recorded", "void f() {\n\tif (x) {\n\t\tg();\n\t}\n\th(1);\n}\n",
     "class Global global file=\n"
     "  f none\n"
     "    void | | \n"},
    {"constructor with initialiser list", "CFoo::CFoo(int a) : m_a(a), m_b(1) {\n}\n",
     "class CFoo file=\n"
     "  CFoo none ctor\n"
     "     | int a | \n"},
    {"constructor in the class body",
     "class CFoo {\npublic:\n\tCFoo();\n\texplicit CFoo(int n);\n};",
     "class CFoo file=a.h\n"
     "  CFoo public ctor\n"
     "     | | \n"
     "    explicit | int n | \n"},
    {"destructor in the class body", "class CFoo {\npublic:\n\tvirtual ~CFoo();\n};",
     "class CFoo file=a.h\n"
     "  ~CFoo public unchecked\n"
     "    virtual~ | | \n"},
    {"destructor outside the class", "CFoo::~CFoo() {\n}\n",
     "class CFoo file=\n"
     "  ~CFoo none unchecked\n"
     "     | | \n"},
    {"free function named Global", "void Global();",
     "class Global global file=\n"
     "  Global none ctor\n"
     "    void | | \n"},
    {"default values", "int max(int a, int b = 0) const;",
     "class Global global file=\n"
     "  max none\n"
     "    int | int a, int b = 0 | const\n"},
    {"negative default value", "void f(int x = -1);",
     "class Global global file=\n"
     "  f none\n"
     "    void | int x=-1  | \n"},
    {"pure virtual", "class CView {\npublic:\n\tvirtual void Draw(CDC* pDC) = 0;\n};",
     "class CView file=a.h\n"
     "  Draw public\n"
     "    virtual void | CDC* pDC | =0\n"},
    {"void and unnamed parameters",
     "void f(void);\nvoid g(int);\nvoid h(const char*);\nvoid k(int a[10]);\n",
     "class Global global file=\n"
     "  f none\n"
     "    void |  void | \n"
     "  g none\n"
     "    void |  int | \n"
     "  h none\n"
     "    void | const char*  | \n"
     "  k none\n"
     "    void | int a[10]  | \n"},
    {"ellipsis", "void f(const char* s, ...);",
     "class Global global file=\n"
     "  f none\n"
     "    void | const char* s | \n"},
    {"templates in parameters",
     "void f(map<int, int> m, std::map<int, std::vector<int> > v, CString s = \"x\");",
     "class Global global file=\n"
     "  f none\n"
     "    void | map<int,int> m, std::map<int,std::vector<int>> v, CString s = \"x\" | \n"},
    {"default value ending in a call", "void f(CString s = _T(\"x\"));",
     "class Global global file=\n"
     "  f none\n"
     "    void | CString s=_T(\"x\")  | \n"},
    {"function pointer parameter", "void f(int (*pfn)(int, int), int n);",
     "class Global global file=\n"
     "  f none\n"
     "    void | int(*pfn)(int,int) , int n | \n"},
    {"return type after another declaration", "int a; int f();",
     "class Global global file=\n"
     "  f none\n"
     "    int | | \n"},
    {"return type over two lines", "static int\nf();\nconst char*\n\tg();",
     "class Global global file=\n"
     "  f none\n"
     "     | | \n"
     "  g none\n"
     "     | | \n"},
    {"return type stops at its own line start", "int a\n= 0;\nstatic unsigned long f();",
     "class Global global file=\n"
     "  f none\n"
     "    static unsigned long | | \n"},
    {"return type with scope operator", "std::string CFoo::Name() const;",
     "class CFoo file=\n"
     "  Name none\n"
     "    std::string | | const\n"},
    {"preprocessor lines are skipped",
     "#define DECLARE(x) \\\n\tvoid hidden(x);\n#if 0\nvoid a1();\n#else\nvoid a2();\n#endif\n",
     "class Global global file=\n"
     "  a1 none\n"
     "    void | | \n"
     "  a2 none\n"
     "    void | | \n"},
    {"terminator is the last byte", "void f();",
     "class Global global file=\n"
     "  f none\n"
     "    void | | \n"},
    {"empty file", "", ""},
    {"comments around a declaration", "/* header\n */\nint /* a\nb */ f(); // trailing\n",
     "class Global global file=\n"
     "  f none\n"
     "    int | | \n"},
    {"GB2312 in comments and literals",
     "// \xD6\xD0\xCE\xC4\nvoid f(const char* s = \"\xD6\xD0\xCE\xC4\", char c = '\xD6');\n",
     "class Global global file=\n"
     "  f none\n"
     "    void | const char* s = \"\xD6\xD0\xCE\xC4\", char c = \xD6 | \n"},
    {"hex and octal numbers", "void f(int a = 0x1F, int b = 0X1F, int c = 017);",
     "class Global global file=\n"
     "  f none\n"
     "    void | int a = 0x1F, int b = 0X1F, int c = 017 | \n"},
    {"unbalanced parameter list", "void f(int a;\nvoid g();",
     "class Global global file=\n"
     "  f none\n"
     "  g none\n"
     "    void | | \n"},
};

// The two fixtures are empty and differ only in name. TEST_P binds to a fixture, so each table
// needs its own to be instantiated separately.
class ParseClassTest : public testing::TestWithParam<ParseCase>
{
};
class ParseFunctionTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseClassTest, RecordsChapter)
{
    EXPECT_EQ(ParseToString(GetParam().text), GetParam().expected);
}

TEST_P(ParseFunctionTest, RecordsChapter)
{
    EXPECT_EQ(ParseToString(GetParam().text), GetParam().expected);
}

// Test names may hold only letters, digits and underscores, so other characters become "_":
// "upper-case class name" turns into "upper_case_class_name". Two rows of one table must not
// become equal this way, since googletest rejects duplicate names.
std::string CaseName(const testing::TestParamInfo<ParseCase>& info)
{
    std::string name;
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can have.
    for (const char* p = info.param.name; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Classes, ParseClassTest, testing::ValuesIn(kClassCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Functions, ParseFunctionTest, testing::ValuesIn(kFunctionCases), CaseName);

// A declaration of `params` int parameters after enough filler that the ring
// is full when its ";" arrives.
std::string LongDeclaration(int params)
{
    // Each filler line is three tokens, "int", the name and ";", so 60 lines give 180 tokens, more
    // than the 128 slots of the ring.
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "int pad" + std::to_string(i) + ";\n";
    // For n parameters the list takes 3n - 1 tokens. Counted back from the ";" at 0, the ")" is at
    // 1, the "(" at 3n + 1, the name at 3n + 2 and "void" at 3n + 3.
    text += "void f(";
    for (int i = 0; i < params; ++i)
        text += (i > 0 ? ", int a" : "int a") + std::to_string(i);
    // The short g() that follows shows whether the parser still records declarations after a long
    // one.
    text += ");\nvoid g();\n";
    return text;
}

TEST(ParseLongDeclaration, FitsInTheRing)
{
    // 41 parameters: the name sits at 125 tokens back from the ";".
    CContTreeNodeManual chapter;
    CVortanParser parser(chapter);
    parser.ParseBuffer(LongDeclaration(41), "a.h");
    auto* global = chapter.GetGlobalNode();
    auto* f = global->FindOrAddFunction("f", false);
    // Fatal, because the next line indexes the first declaration; the same holds for the parameter
    // count before front() and back().
    ASSERT_EQ(f->GetDeclarations().size(), 1u);
    const CFunctionDecl& decl = f->GetDeclarations()[0];
    ASSERT_EQ(decl.m_params.size(), 41u);
    EXPECT_EQ(decl.m_params.front().m_strName, "a0");
    EXPECT_EQ(decl.m_params.back().m_strName, "a40");
    // "void" sits at 3 * 41 + 3 = 126, the furthest position back that still holds a completed
    // token, so this is the tightest fit for a whole declaration.
    EXPECT_EQ(decl.m_strReturnType, "void");
}

TEST(ParseLongDeclaration, LongerThanTheRingRecordsNothing)
{
    // 42 is the first count that fails: its "(" would be at 3 * 42 + 1 = 127, which is the slot
    // being filled and therefore empty. With 200 parameters the "(" was overwritten long before
    // the ";" arrives.
    for (int params : {42, 43, 200}) {
        CContTreeNodeManual chapter;
        CVortanParser parser(chapter);
        parser.ParseBuffer(LongDeclaration(params), "a.h");
        auto* global = chapter.GetGlobalNode();
        EXPECT_TRUE(global->FindOrAddFunction("f", false)->GetDeclarations().empty()) << params;
        // The parse goes on normally afterwards.
        EXPECT_EQ(global->FindOrAddFunction("g", false)->GetDeclarations().size(), 1u) << params;
    }
}

// The text reaches nodes in three ways: a member in a class body, a free function, and a
// definition outside its class. That should give CFoo, the global class and CBar with one function
// each.
TEST(ParseFoundMarks, EveryRecordedNodeIsMarked)
{
    CContTreeNodeManual chapter;
    CVortanParser parser(chapter);
    parser.ParseBuffer("class CFoo {\npublic:\n\tvoid f();\n};\nvoid g();\nvoid CBar::h() {}\n",
                       "a.h");
    // Without this count the loop below would pass on an empty chapter. The inner count likewise
    // guards GetChild(0).
    ASSERT_EQ(chapter.GetChildCount(), 3);
    for (const auto& cls : chapter.GetChildren()) {
        EXPECT_TRUE(cls->GetFound()) << cls->GetTitle();
        ASSERT_EQ(cls->GetChildCount(), 1) << cls->GetTitle();
        EXPECT_TRUE(cls->GetChild(0)->GetFound()) << cls->GetChild(0)->GetTitle();
    }
}

TEST(ParseFile, ReadsTextModeFile)
{
    // CR LF pairs arrive as single newlines, so line starts still cut the
    // return type; a file that cannot be read records nothing.
    CTempDir dir;
    // Written as raw bytes so that the CR LF pairs really are in the file. If the write fails the
    // test stops here instead of blaming the parser.
    ASSERT_TRUE(WriteFileBytes(dir.Native("crlf.h"), "static int\r\nf();\r\nint g();"));
    CContTreeNodeManual chapter;
    CVortanParser parser(chapter);
    parser.Parse(dir.Model("crlf.h"));
    // f stands at the start of its line, so "static int" before it is not taken and the type is
    // empty. "int" and g share a line, so that type is kept.
    EXPECT_EQ(Dump(chapter), "class Global global file=\n"
                             "  f none\n"
                             "     | | \n"
                             "  g none\n"
                             "    int | | \n");

    // A second chapter and parser, so the count of 0 can only come from the unreadable file and
    // not from what was read above.
    CContTreeNodeManual missing;
    CVortanParser parser2(missing);
    parser2.Parse(dir.Model("missing.h"));
    EXPECT_EQ(missing.GetChildCount(), 0);
}

} // namespace
