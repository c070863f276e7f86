#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CContTreeNode;

// The children of one node grouped by the path name they compete for
// (PathNames.h): folder names of chapters and classes apart from page names
// of functions, letter case and forbidden characters folded. Without it,
// naming the pages of a folder compares every child with every other, which
// a global-functions node with tens of thousands of functions cannot afford.
//
// Built on first use; follows appends; its owner drops it on every other
// change of the children and on any change of a child's title or flags.
class CPathNameIndex
{
public:
    struct SMember
    {
        const CContTreeNode* pNode;
        int nPosition; // among the children
    };

    explicit CPathNameIndex(const std::vector<std::unique_ptr<CContTreeNode>>& children);

    // Records a child just appended at position nPosition.
    void Append(const CContTreeNode* child, int nPosition);
    // The members competing with `node` for its name, in children order
    // (`node` among them when it is a child of the indexed node).
    const std::vector<SMember>* FindGroup(const CContTreeNode& node) const;
    // Whether a child of `node`'s kind of names has a name equal to `name`
    // when case is ignored.
    bool IsTaken(const CContTreeNode& node, std::string_view name) const;

    // The key of a name: the folder kind, then the name as the file system of
    // a help file compares it (folded). Equal keys, equal path names.
    static std::string MakeKey(bool bFunction, bool bTilde, std::string_view title);

private:
    static std::string KeyOf(const CContTreeNode& node);

    std::unordered_map<std::string, std::vector<SMember>> m_groups;
    // Each child's group, found without making its key (elements of
    // m_groups stay where they are while others are added).
    std::unordered_map<const CContTreeNode*, const std::vector<SMember>*> m_groupOf;
};
