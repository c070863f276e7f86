// Arbitrary bytes as the comment record beside a project file: a record that
// does not fit the tree leaves it untouched, and one that is taken writes back
// to bytes that are taken again into the same knowledge.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"
#include "project/CommentRecord.h"

namespace {

// root -> chapter -> class -> function with two declarations.
std::unique_ptr<CContTreeNodeManual> MakeTree()
{
    auto root = std::make_unique<CContTreeNodeManual>();
    auto chapter = std::make_unique<CContTreeNodeManual>();
    chapter->SetParent(root.get());
    auto* pChapter = static_cast<CContTreeNodeManual*>(root->AddChild(std::move(chapter)));
    auto cls = std::make_unique<CContTreeNodeClass>();
    cls->SetParent(pChapter);
    auto* pClass = static_cast<CContTreeNodeClass*>(pChapter->AddChild(std::move(cls)));
    CContTreeNodeFunction* function = pClass->FindOrAddFunction("f", false);
    CFunctionDecl decl;
    function->AddDeclaration(decl);
    decl.m_strReturnType = "int";
    function->AddDeclaration(decl);
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::uint64_t HASH = 0x1234;
    auto tree = MakeTree();
    if (!CCommentRecord::Apply(bytes, *tree, HASH)) {
        if (CCommentRecord::HasContent(*tree))
            __builtin_trap();
        return 0;
    }
    const std::string again = CCommentRecord::Format(*tree, HASH);
    auto copy = MakeTree();
    if (!CCommentRecord::Apply(again, *copy, HASH) || CCommentRecord::Format(*copy, HASH) != again)
        __builtin_trap();
    return 0;
}
