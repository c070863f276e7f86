#include "model/PathNameIndex.h"

#include "model/ContTreeNode.h"
#include "model/ContTreeNodeFunction.h"

namespace {

char FoldPathChar(char c, bool bAllDots)
{
    const char out = (bAllDots && c == '.') || CContTreeNode::IsForbiddenPathChar(c) ? '_' : c;
    return (out >= 'A' && out <= 'Z') ? static_cast<char>(out - 'A' + 'a') : out;
}

} // namespace

CPathNameIndex::CPathNameIndex(const std::vector<std::unique_ptr<CContTreeNode>>& children)
{
    m_groups.reserve(children.size());
    m_groupOf.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        Append(children[i].get(), static_cast<int>(i));
}

std::string CPathNameIndex::MakeKey(bool bFunction, bool bTilde, std::string_view title)
{
    // A name of dots only has every dot folded too; a destructor's "~" never
    // makes one.
    const bool bAllDots =
        !bTilde && !title.empty() && title.find_first_not_of('.') == std::string_view::npos;
    std::string key;
    key.reserve(title.size() + 2);
    key += bFunction ? 'p' : 'f';
    if (bTilde)
        key += FoldPathChar('~', false);
    for (const char c : title)
        key += FoldPathChar(c, bAllDots);
    return key;
}

std::string CPathNameIndex::KeyOf(const CContTreeNode& node)
{
    const bool bFunction = node.GetKind() == NODE_KIND_FUNCTION;
    const bool bTilde = bFunction && static_cast<const CContTreeNodeFunction&>(node).IsDestructor();
    return MakeKey(bFunction, bTilde, node.GetTitle());
}

void CPathNameIndex::Append(const CContTreeNode* child, int nPosition)
{
    std::vector<SMember>& group = m_groups[KeyOf(*child)];
    group.push_back({child, nPosition});
    m_groupOf[child] = &group;
}

const std::vector<CPathNameIndex::SMember>*
CPathNameIndex::FindGroup(const CContTreeNode& node) const
{
    const auto member = m_groupOf.find(&node);
    if (member != m_groupOf.end())
        return member->second;
    const auto it = m_groups.find(KeyOf(node));
    return it != m_groups.end() ? &it->second : nullptr;
}

bool CPathNameIndex::IsTaken(const CContTreeNode& node, std::string_view name) const
{
    return m_groups.count(MakeKey(node.GetKind() == NODE_KIND_FUNCTION, false, name)) != 0;
}
