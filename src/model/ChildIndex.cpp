/*
 * Maps titles to children without owning them; the constructor feeds the existing children through
 * Append, so both ways of filling keep the same order.
 */
#include "model/ChildIndex.h"

#include "model/ContTreeNode.h"

CChildIndex::CChildIndex(const std::vector<std::unique_ptr<CContTreeNode>>& children)
{
    m_byTitle.reserve(children.size());
    for (const auto& child : children)
        Append(child.get());
}

void CChildIndex::Append(CContTreeNode* child)
{
    m_byTitle[child->GetTitle()].push_back(child);
    // Title and flags are read only now, so a later change to either needs a new index.
    if (m_pFirstGlobal == nullptr && child->GetKind() == NODE_KIND_CLASS &&
        (child->GetFlags() & NODE_GLOBAL) != 0)
        m_pFirstGlobal = child;
}

const std::vector<CContTreeNode*>* CChildIndex::Find(std::string_view title) const
{
    // The match is exact, letter case included.
    const auto it = m_byTitle.find(title);
    return it != m_byTitle.end() ? &it->second : nullptr;
}
