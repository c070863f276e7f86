#include "TreePrinter.h"

#include <string>

#include "CliSupport.h"
#include "NodePath.h"
#include "model/ContTreeNode.h"
#include "model/ContTreeNodeEntity.h"

void CTreePrinter::Print(std::ostream& out, const CContTreeNode& root)
{
    for (const auto& child : root.GetChildren())
        PrintNode(out, *child, 0);
}

void CTreePrinter::PrintNode(std::ostream& out, const CContTreeNode& node, int depth)
{
    static const char* const s_kinds[] = {"chapter", "class", "function"};
    int kind = node.GetKind();
    const char* kindName = kind >= 0 && kind <= 2 ? s_kinds[kind] : "?";
    if (kind == NODE_KIND_ENTITY)
        kindName = CContTreeNodeEntity::KindName(
            static_cast<const CContTreeNodeEntity&>(node).GetEntityKind());
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ')
        << ToUtf8(CNodePath::Escape(node.GetName())) << "  [" << kindName << "]";
    std::string docFile = node.GetDocFile();
    if (!docFile.empty())
        out << " " << ToNativeForDisplay(docFile);
    if (!node.GetCheck())
        out << " (unchecked)";
    out << "\n";
    for (const auto& child : node.GetChildren())
        PrintNode(out, *child, depth + 1);
}
