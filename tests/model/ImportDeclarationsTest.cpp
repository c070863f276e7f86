/*
 * Runs the real parser over a small header and its source file and counts the declarations each
 * function ends up with. Import feeds both texts into one chapter between marking and sweeping,
 * and DeclarationCounts turns the resulting class into a string that is compared after a first and
 * a second import.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelTree.h"
#include "VortanParser/VortanParser.h"

namespace {

// The header holds what the definitions lack: default values, virtual, afx_msg and an unnamed
// parameter in Load.
const char FOO_H[] = "class CFoo\n"
                     "{\n"
                     "public:\n"
                     "    CFoo(int n = 0);\n"
                     "    virtual ~CFoo();\n"
                     "    virtual BOOL Create(CWnd* pParent = NULL, UINT nID = 0);\n"
                     "    int Max(int a, int b) const;\n"
                     "    double Max(double a, double b) const;\n"
                     "    void Load(const char*);\n"
                     "protected:\n"
                     "    afx_msg void OnPaint();\n"
                     "};\n";

const char FOO_CPP[] = "CFoo::CFoo(int n)\n"
                       "{\n"
                       "}\n"
                       "CFoo::~CFoo()\n"
                       "{\n"
                       "}\n"
                       "BOOL CFoo::Create(CWnd* pParent, UINT nID)\n"
                       "{\n"
                       "}\n"
                       "int CFoo::Max(int a, int b) const\n"
                       "{\n"
                       "}\n"
                       "double CFoo::Max(double a, double b) const\n"
                       "{\n"
                       "}\n"
                       "void CFoo::Load(const char* pszName)\n"
                       "{\n"
                       "}\n"
                       "void CFoo::OnPaint()\n"
                       "{\n"
                       "}\n";

void Import(CContTreeNodeManual& chapter)
{
    // The order matters: marks are cleared once before both files and swept once after them.
    // Sweeping between the files would judge the tree before foo.cpp had been read.
    chapter.ClearMarks();
    for (const auto& [text, path] : {std::pair{FOO_H, "foo.h"}, std::pair{FOO_CPP, "foo.cpp"}}) {
        CVortanParser parser(chapter);
        parser.ParseBuffer(text, path);
    }
    chapter.SweepUnmarked();
}

// Declarations per function, as "name:count" in child order.
std::string DeclarationCounts(const CContTreeNode& cls)
{
    std::string counts;
    for (const auto& child : cls.GetChildren()) {
        // The cast is unchecked, so this helper is only for a class whose children are all
        // functions.
        const auto& function = static_cast<const CContTreeNodeFunction&>(*child);
        counts +=
            function.GetName() + ":" + std::to_string(function.GetDeclarations().size()) + " ";
    }
    return counts;
}

} // namespace

// A header and its source file, parsed for real: each declaration and its
// definition are recorded once, each overload once, and importing again adds
// nothing.
TEST(ImportDeclarations, HeaderAndDefinitionAreRecordedOnce)
{
    CContTreeNodeManual chapter;
    Import(chapter);
    ASSERT_EQ(chapter.GetChildCount(), 1);
    const CContTreeNode& cls = *chapter.GetChild(0);
    // Max counts 2 for its int and double overloads; the others have one declaration, although
    // each appears in both files.
    const std::string expected = "CFoo:1 ~CFoo:1 Create:1 Max:2 Load:1 OnPaint:1 ";
    EXPECT_EQ(DeclarationCounts(cls), expected);

    Import(chapter);
    EXPECT_EQ(DeclarationCounts(cls), expected);

    // Child 2 is Create, after constructor and destructor. The default values show that the
    // header's form was kept.
    const auto& create = static_cast<const CContTreeNodeFunction&>(*cls.GetChild(2));
    EXPECT_EQ(create.FormatDeclaration(create.GetDeclarations()[0]),
              "virtual BOOL Create(CWnd* pParent = NULL, UINT nID = 0)");
}
