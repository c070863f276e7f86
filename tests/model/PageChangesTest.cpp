#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTree.h"
#include "model/PageChanges.h"
#include "model/PageTexts.h"

namespace {

using Change = CPageChanges::SChange;
using Lines = std::vector<std::string>;

// One comparison: the lines then and now, and the changes expected in exactly this order.
struct SCase
{
    const char* name;
    Lines then;
    Lines now;
    std::vector<Change> changes;
};

TEST(PageChangesTest, SaysWhatChangedInWords)
{
    const Lines bar = {"F bool", "Q  const", "P int\tcount", "P char*\tname", "C Counts."};
    const SCase cases[] = {
        {"nothing", bar, bar, {}},
        {"renamed",
         bar,
         {"F bool", "Q  const", "P int\tn", "P char*\tname", "C Counts."},
         {{"parameter renamed", "count", "n"}}},
        {"retyped",
         bar,
         {"F bool", "Q  const", "P long\tcount", "P char*\tname", "C Counts."},
         {{"parameter retyped", "int count", "long count"}}},
        {"added",
         bar,
         {"F bool", "Q  const", "P int\tcount", "P char*\tname", "P int\tflags", "C Counts."},
         {{"parameter added", "", "int flags"}}},
        {"removed",
         bar,
         {"F bool", "Q  const", "P char*\tname", "C Counts."},
         {{"parameter removed", "int count", ""}}},
        {"return type and qualifiers",
         bar,
         {"F int", "Q ", "P int\tcount", "P char*\tname", "C Counts."},
         {{"return type", "bool", "int"}, {"qualifiers", " const", ""}}},
        {"comment",
         bar,
         {"F bool", "Q  const", "P int\tcount", "P char*\tname", "C Counts\nthem all."},
         {{"comment", "Counts.", "Counts\nthem all."}}},
        {"overload added",
         {"F void", "Q ", "P int\ta", "C "},
         {"F void", "Q ", "P int\ta", "C ", "F void", "Q ", "P double\ta", "C "},
         {{"declaration added", "", "void (double a)"}}},
        {"class",
         {"H gui/frame.h", "B Base", "C A frame."},
         {"H gui/frame2.h", "B Base", "B Other", "C A frame."},
         {{"header file", "gui/frame.h", "gui/frame2.h"}, {"base classes", "Base", "Base, Other"}}},
        {"an enum's declaration and enumerators, position by position",
         {"D enum Mode", "E Read\t1 << 0\t1\tReads.", "E Write\t\t2\t", "H m.h", "C "},
         {"D enum class Mode", "E Read\t1\t1\tReads in.", "E Send\t\t2\t", "H m.h", "C "},
         {{"declaration", "enum Mode", "enum class Mode"},
          {"enumerator value", "Read = 1 << 0", "Read = 1"},
          {"enumerator comment", "Reads.", "Reads in."},
          {"enumerator renamed", "Write", "Send"}}},
        {"enumerators by name when their number changes",
         {"D enum E", "E A\t\t0\t", "E B\t\t1\t", "H e.h", "C "},
         {"D enum E", "E B\t5\t5\t", "H e.h", "C "},
         {{"enumerator removed", "A = 0", ""}, {"enumerator value", "B = 1", "B = 5"}}},
        {"a class's fields",
         {"H z.h", "C ", "M next_in\tBytef *\t\t4\tnext input byte", "M flags\tint\t\t4\t"},
         {"H z.h", "C ", "M next_in\tconst Bytef *\t\t8\tnext input byte", "M flags\tint\t3\t4\t",
          "M extra\tint\t\t4\t"},
         {{"field retyped", "Bytef * next_in", "const Bytef * next_in"},
          {"field access", "public", "protected"},
          {"field retyped", "int flags", "int flags : 3"},
          {"field added", "", "int extra"}}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CPageChanges::Describe(c.then, c.now), c.changes) << c.name;
}

TEST(PageChangesTest, FormatsOneLineEach)
{
    EXPECT_EQ(CPageChanges::FormatLine({"parameter renamed", "count", "n"}),
              "parameter renamed: count -> n");
    // With an empty old side there is no arrow, just the new text.
    EXPECT_EQ(CPageChanges::FormatLine({"parameter added", "", "int flags"}),
              "parameter added: int flags");
    // Comments are quoted and their line breaks become blanks, which keeps each change on one
    // line.
    EXPECT_EQ(CPageChanges::FormatLine({"comment", "Old\ntext.", "New."}),
              "comment: \"Old text.\" -> \"New.\"");
}

TEST(PageChangesTest, TheSourcesOfAPageFollowItsDeclarationsAndComments)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* guide = AddChapter(root, "Guide");
    CContTreeNodeClass* frame = AddClass(*guide, "Frame", "C:\\src\\gui\\frame.h");
    frame->SetComment("A frame.");
    frame->SetBases({"Base"});
    CContTreeNodeFunction* show = AddFunction(*frame, "Show");
    CFunctionDecl decl;
    decl.m_strReturnType = "virtual bool";
    decl.m_strQualifiers = " const";
    decl.m_params = {MakeParam("int", "mode")};
    decl.m_strComment = "Shows it.";
    show->AddDeclaration(decl);

    // Built without a tree, the object has no sources to offer even for a complete node.
    EXPECT_TRUE(CPageTexts().CollectSources(*show).empty());
    const CPageTexts texts(root, "C:\\src\\");
    // The base folder is cut off and backslashes become slashes: C:\src\gui\frame.h gives
    // gui/frame.h.
    EXPECT_EQ(texts.CollectSources(*frame), (Lines{"H gui/frame.h", "B Base", "C A frame."}));
    EXPECT_EQ(texts.CollectSources(*show),
              (Lines{"F virtual bool", "Q  const", "P int\tmode", "C Shows it."}));
    // The comments are inputs of the pages: a changed one changes the run's inputs.
    const std::uint64_t before = texts.MixInputs(7);
    // Changes the tree after texts was built; the next call must see it, so the value cannot be
    // fixed at construction.
    show->GetDeclarationsForUpdate()[0].m_strComment = "Shows it now.";
    EXPECT_NE(texts.MixInputs(7), before);
    // Without a tree nothing is mixed in and the seed comes back as it was.
    EXPECT_EQ(CPageTexts().MixInputs(7), 7u);
}

} // namespace
