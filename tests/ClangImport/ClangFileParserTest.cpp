/*
 * Runs CClangFileParser on small sources written to a temporary folder and compares the classes,
 * functions, doc comments and errors it records with expected values. Most expectations sit in one
 * table, where Describe flattens a function record into a single line so that a whole file's
 * functions compare as a list of strings. Doc comments with base classes, and recovery from
 * errors, have tests of their own. The choice of language arguments is tested without the fixture,
 * since it needs no parsed file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClangImport/ClangFileParser.h"
#include "ClangImport/ClangLibrary.h"
#include "ClangIndexFixture.h"
#include "TempDir.h"

namespace {

// One function record in one line: "Class|name|return type|(params)|qualifiers|access",
// params as "type name=default" joined by ",", access p(ublic), o (protected), r (private).
std::string Describe(const SImportFunction& f)
{
    // A destructor's record holds the bare class name with a flag, so the "~" is put in front
    // here. Its return type field carries a "~" of its own, which is why a virtual destructor
    // reads "C|~C|virtual ~|()||p". Constructors and conversions have an empty return type and
    // show two bars in a row.
    std::string text = f.m_strClassQualified + "|" + (f.m_bDestructor ? "~" : "") + f.m_strName +
                       "|" + f.m_strReturnType + "|(";
    for (std::size_t i = 0; i < f.m_params.size(); ++i) {
        const SImportParam& p = f.m_params[i];
        text += (i > 0 ? "," : "") + p.m_strType + (p.m_strName.empty() ? "" : " " + p.m_strName) +
                (p.m_strDefault.empty() ? "" : "=" + p.m_strDefault);
    }
    // Qualifiers bring their own leading space, as in "| const|p", so none is added here.
    text += ")|" + f.m_strQualifiers + "|";
    // Any access value other than public and protected is shown as "r".
    text += f.m_nAccess == RECORD_ACCESS_PUBLIC      ? "p"
            : f.m_nAccess == RECORD_ACCESS_PROTECTED ? "o"
                                                     : "r";
    return text;
}

class ClangFileParserTest : public CClangIndexFixture
{
protected:
    // Writes the text to disk and also passes it to the parser, so both must be the same string.
    // The file has to exist in `m_dir` for a quoted include to find its neighbour there. The write
    // is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    SFileRecords Parse(const std::string& name, const std::string& text,
                       const std::vector<std::string>& args = {})
    {
        const std::string path = m_dir.Native(name);
        EXPECT_TRUE(WriteFileBytes(path, text));
        return CClangFileParser::Parse(*m_lib, m_index, path, path, text, args);
    }

    CTempDir m_dir;
};

// One source file with everything it should yield. Both lists are compared whole, so an extra
// record, a missing one or a different order fails the case.
struct SCase
{
    const char* m_pszName;
    const char* m_pszFile;
    const char* m_pszText;
    // Class templates appear under their plain name, specialisations with their arguments as the
    // compiler prints them: "V<T*, 1>" in the source is expected as "V<T *, 1>".
    std::vector<std::string> m_classes;   // qualified names, in order
    // Order is that of the source across classes: a nested class's function comes before the outer
    // class's functions that follow it. A member declared in its class and defined outside gives
    // two records, each with its own parameter names, and the definition has the access of the
    // declaration.
    std::vector<std::string> m_functions; // Describe(), in order
};

TEST_F(ClangFileParserTest, RecordsWhatTheCompilerDeclares)
{
    // Two rules are easy to break when cases are added. "virtual" is expected on an overriding
    // function even where the source leaves it out, as for Q::o and ~Derived, while "noexcept" is
    // expected only where it is written, directly or through a macro. Macros are seen expanded, so
    // OF((int strm, int flush)) yields ordinary parameters, and the export attribute appears in no
    // field.
    const std::vector<SCase> cases = {
        {"namespaces are scopes, not classes; every class keeps its name",
         "ns.h",
         "namespace ns { class Ab { public: void a(); }; class Bc { public: void b(); }; void "
         "g(int); }\n"
         "namespace ns { namespace inner { struct Cd {}; } }\n",
         {"ns::Ab", "ns::Bc", "ns::inner::Cd"},
         {"ns::Ab|a|void|()||p", "ns::Bc|b|void|()||p", "|g|void|(int)||p"}},
        {"an enum class ends before the next class",
         "enum.h",
         "enum class Color { Red, Green };\nenum { Anon };\nclass After { public: void f(); };\n",
         {"After"},
         {"After|f|void|()||p"}},
        {"structs, unions, templates and specialisations",
         "kinds.hpp",
         "struct S { void s(); };\nunion U { int i; void u(); };\n"
         "template <class T, int N = 2> class V { public: void v(); };\n"
         "template <class T> class V<T*, 1> { public: void p(); };\n"
         "template <> class V<int, 3> { public: void e(); };\n",
         {"S", "U", "V", "V<T *, 1>", "V<int, 3>"},
         {"S|s|void|()||p", "U|u|void|()||p", "V|v|void|()||p", "V<T *, 1>|p|void|()||p",
          "V<int, 3>|e|void|()||p"}},
        {"nested classes are classes of their own; access as declared",
         "nested.hh",
         "class Out { public: struct In { void i(); }; protected: void prot(); private: void "
         "priv();"
         " class Hidden { void h(); }; };\nstruct Pub { void dflt(); };\n",
         {"Out", "Out::In", "Out::Hidden", "Pub"},
         {"Out::In|i|void|()||p", "Out|prot|void|()||o", "Out|priv|void|()||r",
          "Out::Hidden|h|void|()||r", "Pub|dflt|void|()||p"}},
        {"a member defined outside its class belongs to it",
         "out.cpp",
         "class A { public: int f(int x) const; };\nint A::f(int y) const { return y; }\n",
         {"A"},
         {"A|f|int|(int x)| const|p", "A|f|int|(int y)| const|p"}},
        {"extern \"C\" functions and export macros",
         "c.h",
         "#define API __attribute__((visibility(\"default\")))\n#define OF(a) a\n"
         "extern \"C\" { API int deflate OF((int strm, int flush)); }\n"
         "class API Widget { public: API void show(); };\n",
         {"Widget"},
         {"|deflate|int|(int strm,int flush)||p", "Widget|show|void|()||p"}},
        {"constructors, destructors, operators and conversions",
         "ops.h",
         "class C { public: C(int v = -1); explicit C(const char*); virtual ~C();"
         " C& operator=(const C&) = delete; bool operator==(const C&) const = default;"
         " C& operator+=(int); int operator[](int) const; bool operator!() const;"
         " operator bool() const; };\n",
         {"C"},
         {"C|C||(int v=-1)||p", "C|C||(const char *)||p", "C|~C|virtual ~|()||p",
          "C|operator=|C &|(const C &)| = delete|p",
          "C|operator==|bool|(const C &)| const = default|p", "C|operator+=|C &|(int)||p",
          "C|operator[]|int|(int)| const|p", "C|operator!|bool|()| const|p",
          "C|operator bool||()| const|p"}},
        {"a conversion to a template parameter is named as written",
         "conv.h",
         "template <class T> class It { public: operator T*() const; operator const T&() const;"
         " operator It<T>() const; };\n",
         {"It"},
         {"It|operator T *||()| const|p", "It|operator const T &||()| const|p",
          "It|operator It<T>||()| const|p"}},
        {"a deduction guide is no function",
         "guide.h",
         "template <class T> struct V { V(T); };\nV(const char*) -> V<int>;\n",
         {"V"},
         {"V|V||(T)||p"}},
        {"qualifiers and specifiers",
         "quals.h",
         "struct B { virtual void o() const; };\n"
         "struct Q : B { static int s(); virtual void v() = 0; void n() noexcept; void l() &;"
         " void r() &&; void o() const override; Q() = default; };\n",
         {"B", "Q"},
         {"B|o|virtual void|()| const|p", "Q|s|static int|()||p", "Q|v|virtual void|()| = 0|p",
          "Q|n|void|()| noexcept|p", "Q|l|void|()| &|p", "Q|r|void|()| &&|p",
          "Q|o|virtual void|()| const override|p", "Q|Q||()| = default|p"}},
        {"noexcept only where written, though the compiler works it out for destructors",
         "except.h",
         "#define MY_NOEXCEPT noexcept\n"
         "struct Base { virtual ~Base(); Base& operator=(const Base&) = default; };\n"
         "struct Derived : Base { ~Derived() override; };\n"
         "struct Firm { ~Firm() noexcept; void f() MY_NOEXCEPT; };\n",
         {"Base", "Derived", "Firm"},
         {"Base|~Base|virtual ~|()||p", "Base|operator=|Base &|(const Base &)| = default|p",
          "Derived|~Derived|virtual ~|()| override|p", "Firm|~Firm|~|()| noexcept|p",
          "Firm|f|void|()| noexcept|p"}},
        {"function templates and variadic functions",
         "tmpl.h",
         "template <typename T, int N = 3> T max(T a, T b);\n"
         "int printf_like(const char* format, ...);\n"
         "struct H { template <class U> void push(U&& u); };\n",
         {"H"},
         {"|max|template<typename T, int N=3> T|(T a,T b)||p",
          "|printf_like|int|(const char * format,...)||p",
          "H|push|template<class U> void|(U && u)||p"}},
        {"no function from pointers, typedefs, fields, variables or inline bodies",
         "none.h",
         "typedef void (*callback)(int);\nstruct F { int (*fp)(int); int x;"
         " int body() { if (x) return sizeof(x); static_assert(true, \"\"); return 0; } };\n"
         "int variable = 0;\nusing alias = int;\n",
         {"F"},
         {"F|body|int|()||p"}},
        {"declarations come from the file itself, not from what it includes",
         "main.h",
         "#include \"included.h\"\nvoid own(Other o);\n",
         {},
         {"|own|void|(Other o)||p"}},
    };
    // The last case includes this file. Without it `Other` would be an unknown type and the error
    // count would not be zero, so the test stops here if the write fails. Its own class and
    // functions must not turn up in the records.
    ASSERT_TRUE(WriteFileBytes(m_dir.Native("included.h"),
                               "struct Other { void notMine(); };\nvoid alsoNotMine();\n"));
    for (const SCase& c : cases) {
        // Names the case in each failure message, since all cases share the same few checks.
        SCOPED_TRACE(c.m_pszName);
        // The defaulted operator== in the operators case needs C++20; the other cases are parsed
        // with the same standard.
        const SFileRecords records = Parse(c.m_pszFile, c.m_pszText, {"-std=c++20"});
        // Checked before the lists, so that a mistake in a case's source shows as the compiler's
        // message and not just as differing records. EXPECT lets the remaining checks and cases
        // run.
        EXPECT_EQ(records.m_nErrors, 0) << records.m_strFirstError;
        std::vector<std::string> classes;
        for (const SImportClass& cls : records.m_classes)
            classes.push_back(cls.m_strQualified);
        EXPECT_EQ(classes, c.m_classes);
        std::vector<std::string> functions;
        for (const SImportFunction& f : records.m_functions)
            functions.push_back(Describe(f));
        EXPECT_EQ(functions, c.m_functions);
    }
}

// Recovery: a header the compiler cannot fully parse still gives what it
// recovered, and says how many errors and the first.
TEST_F(ClangFileParserTest, DocCommentsAndBasesComeWithTheirDeclarations)
{
    // Covers the doc comment styles before a declaration and the trailing ones on its line. Two
    // functions must stay without text: Plain follows an ordinary comment, and Next is followed by
    // a trailing-style comment that stands on a line of its own.
    const SFileRecords records =
        Parse("doc.h", "namespace ns { class Base {}; template <class T> class Tpl {}; }\n"
                       "/// A.\nclass A : public ns::Base, protected ns::Tpl<int> {\n"
                       "public:\n"
                       "    /** Starts. */\n    void Start();\n"
                       "    //! Stops.\n    void Stop();\n"
                       "    /*! Runs. */\n    void Run();\n"
                       "    void Wait(); ///< Waits.\n"
                       "    void Poll(); /**< Polls. */\n"
                       "    // Not a doc comment.\n    void Plain();\n"
                       "    void Next();\n    ///< Belongs to nothing before it on its line.\n"
                       "};\n"
                       "/// \xE8\xAE\xA1 \xE2\x82\xAC\nvoid Free();\n");
    // Stops the test on a wrong count, because the next line reads index 2. The order is Base,
    // Tpl, A: the two empty classes in the namespace are recorded as well. The base list of A
    // holds names only, without the public or protected before them.
    ASSERT_EQ(records.m_classes.size(), 3u);
    const SImportClass& a = records.m_classes[2];
    EXPECT_EQ(a.m_comment.m_strText, "A.");
    // A base named with template arguments is its template's class.
    EXPECT_EQ(a.m_bases, (std::vector<std::string>{"ns::Base", "ns::Tpl"}));
    std::vector<std::string> comments;
    for (const SImportFunction& f : records.m_functions)
        comments.push_back(f.m_strName + ":" + f.m_comment.m_strText);
    // Comment marks and surrounding spaces are gone from the text. The comment of Free goes in as
    // UTF-8 and is expected in GB2312: its first character has a two-byte code there, while the
    // euro sign has none and becomes a decimal reference, 0x20AC being 8364.
    EXPECT_EQ(comments, (std::vector<std::string>{"Start:Starts.", "Stop:Stops.", "Run:Runs.",
                                                  "Wait:Waits.", "Poll:Polls.",
                                                  "Plain:", "Next:", "Free:\xBC\xC6 &#8364;"}));
}

TEST_F(ClangFileParserTest, ErrorsAreCountedAndTheRestIsKept)
{
    // Parsed as a C header, with a missing include and two unknown type names ahead of the one
    // sound declaration.
    const SFileRecords records =
        Parse("broken.h",
              "#include <no_such_header.h>\n"
              "gchar* name(void);\nint count(Unknown u);\nvoid fine(int a);\n",
              {"-x", "c-header"});
    // Only a lower bound is checked, as the number of errors depends on how far the compiler goes
    // on after the missing include. The include stands on the first line, so its message must be
    // the first error.
    EXPECT_GE(records.m_nErrors, 1);
    EXPECT_NE(records.m_strFirstError.find("'no_such_header.h' file not found"), std::string::npos)
        << records.m_strFirstError;
    std::vector<std::string> names;
    for (const SImportFunction& f : records.m_functions)
        names.push_back(f.m_strName);
    // Looks for "fine" alone; whether the two declarations with unknown types are recorded is left
    // open.
    EXPECT_NE(std::find(names.begin(), names.end(), "fine"), names.end());
}

TEST(ClangLanguageArgs, FollowTheExtensionAndTheStandard)
{
    // Extension and standard work together only for ".h", which both languages use: it counts as
    // C++ unless a C standard such as "-std=c11" is given. For ".hpp" the same option changes
    // nothing. A path without an extension, like the standard library's "vector", is taken as a
    // C++ header. When the arguments already hold "-x", the result is empty, so the caller's
    // choice stands.
    const struct
    {
        const char* m_pszPath;
        std::vector<std::string> m_args;
        std::vector<std::string> m_expected;
    } cases[] = {
        {"/a/b.h", {}, {"-x", "c++-header"}},
        {"/a/b.h", {"-std=c11"}, {"-x", "c-header"}},
        {"/a/b.h", {"-std=gnu++17"}, {"-x", "c++-header"}},
        {"/a/b.hpp", {"-std=c11"}, {"-x", "c++-header"}},
        {"/a/b.C", {}, {"-x", "c"}},
        {"/a/b.cxx", {}, {"-x", "c++"}},
        {"/a/vector", {}, {"-x", "c++-header"}},
        {"/a/b.h", {"-x", "c"}, {}},
    };
    // The path is added to the failure message, but several rows share "/a/b.h"; the expected
    // arguments in the message tell those apart.
    for (const auto& c : cases)
        EXPECT_EQ(CClangFileParser::LanguageArgs(c.m_pszPath, c.m_args), c.m_expected)
            << c.m_pszPath;
}

} // namespace
