#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModelTree.h"
#include "project/CommentRecord.h"

namespace {

// root -> Guide -> Frame (comment, two bases) with Show (public, two
// declarations, the first one private, the second one commented).
std::unique_ptr<CContTreeNodeManual> MakeTree(bool bWithComments)
{
    auto root = std::make_unique<CContTreeNodeManual>();
    CContTreeNodeManual* guide = AddChapter(*root, "Guide");
    CContTreeNodeClass* frame = AddClass(*guide, "Frame");
    CContTreeNodeFunction* show = AddFunction(*frame, "Show");
    show->SetAccess(ACCESS_PUBLIC);
    CFunctionDecl decl;
    decl.m_strReturnType = "void";
    show->AddDeclaration(decl);
    decl.m_params = {MakeParam("int", "mode")};
    if (bWithComments)
        decl.m_strComment = "Shows it\n\\param mode 100% \xB5\xC4 mode.";
    show->AddDeclaration(decl);
    if (bWithComments) {
        show->GetDeclarationsForUpdate()[0].m_nAccess = ACCESS_PRIVATE;
        // The node's own access is not written again.
        show->GetDeclarationsForUpdate()[1].m_nAccess = ACCESS_PUBLIC;
        frame->SetComment("A frame.");
        frame->SetBases({"Base", "ns::Other"});
    }
    return root;
}

TEST(CommentRecordTest, WhatIsWrittenComesBackIntoTheSameTree)
{
    const auto written = MakeTree(true);
    ASSERT_TRUE(CCommentRecord::HasContent(*written));
    EXPECT_FALSE(CCommentRecord::HasContent(*MakeTree(false)));
    const std::string bytes = CCommentRecord::Format(*written, 0x1234);

    auto read = MakeTree(false);
    ASSERT_TRUE(CCommentRecord::Apply(bytes, *read, 0x1234));
    const auto* frame = static_cast<const CContTreeNodeClass*>(read->GetChild(0)->GetChild(0));
    EXPECT_EQ(frame->GetComment(), "A frame.");
    EXPECT_EQ(frame->GetBases(), (std::vector<std::string>{"Base", "ns::Other"}));
    const auto* show = static_cast<const CContTreeNodeFunction*>(frame->GetChild(0));
    EXPECT_EQ(show->GetDeclarations()[0].m_strComment, "");
    EXPECT_EQ(show->GetDeclarations()[0].m_nAccess, std::uint32_t{ACCESS_PRIVATE});
    EXPECT_EQ(show->GetDeclarations()[1].m_nAccess, 0u);
    EXPECT_NE(bytes.find("\r\nA 3 0 16\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(show->GetDeclarations()[1].m_strComment,
              "Shows it\n\\param mode 100% \xB5\xC4 mode.");
    EXPECT_EQ(CCommentRecord::Format(*read, 0x1234), bytes);
}

TEST(CommentRecordTest, AFileThatDoesNotFitIsPassedOverWhole)
{
    const std::string bytes = CCommentRecord::Format(*MakeTree(true), 0x1234);
    std::string damaged = bytes;
    // Turns "A frame." into "A Xrame." without changing the length, so size alone cannot give the
    // damage away.
    damaged[damaged.find("A frame") + 2] = 'X';
    std::string otherNode = bytes;
    // Node 1 is the chapter: no class comment goes there.
    otherNode.replace(otherNode.find("C 2 -"), 5, "C 1 -");
    const struct
    {
        const char* name;
        std::string bytes;
        std::uint64_t hash;
    } cases[] = {
        {"another project file", bytes, 0x1235},
        {"a changed byte", damaged, 0x1234},
        {"a node of another kind", otherNode, 0x1234},
        {"cut short", bytes.substr(0, bytes.size() - 3), 0x1234},
        {"empty", "", 0x1234},
    };
    for (const auto& c : cases) {
        auto tree = MakeTree(false);
        EXPECT_FALSE(CCommentRecord::Apply(c.bytes, *tree, c.hash)) << c.name;
        // A record applied up to the point of failure would leave content behind here.
        EXPECT_FALSE(CCommentRecord::HasContent(*tree)) << c.name;
    }
}

TEST(CommentRecordTest, LivesBesideTheProjectFile)
{
    EXPECT_EQ(CCommentRecord::PathFor("C:\\Docs\\Demo\\Demo.qmp"),
              "C:\\Docs\\Demo\\Demo.qmcomments");
    // The only dot is in a folder name, so the extension is added at the end, not put in place of
    // ".v2\\Demo".
    EXPECT_EQ(CCommentRecord::PathFor("C:\\Docs.v2\\Demo"), "C:\\Docs.v2\\Demo.qmcomments");
}

} // namespace
