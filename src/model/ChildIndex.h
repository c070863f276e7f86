#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CContTreeNode;

// The children of one node by exact title, for the lookups of the source
// import: a chapter with tens of thousands of classes, or a global-functions
// node with tens of thousands of functions, is searched once per declaration.
// Each title lists its children in the order they have among the children,
// so the first entry that fits is the one a walk from the front would find.
// The index only follows appends; its owner drops it on any other change.
class CChildIndex
{
public:
    explicit CChildIndex(const std::vector<std::unique_ptr<CContTreeNode>>& children);

    // Records a child just appended at the end of the children.
    void Append(CContTreeNode* child);
    // The children titled exactly `title`, in order; null when there is none.
    const std::vector<CContTreeNode*>* Find(std::string_view title) const;
    // The first class child with the global-functions flag, or null.
    CContTreeNode* GetFirstGlobal() const { return m_pFirstGlobal; }

private:
    struct CTitleHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>{}(text);
        }
    };

    std::unordered_map<std::string, std::vector<CContTreeNode*>, CTitleHash, std::equal_to<>>
        m_byTitle;
    CContTreeNode* m_pFirstGlobal = nullptr;
};
