#include "model/PathNames.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "model/ContTreeNode.h"
#include "model/ContTreeNodeFunction.h"
#include "model/PathNameIndex.h"

namespace {

constexpr std::string_view CLASS_PAGE_STEM = "index";

bool IsFunction(const CContTreeNode& node)
{
    return node.GetKind() == NODE_KIND_FUNCTION;
}

// A function name that would take the class page's name "index".
bool IsClassPageName(bool bTilde, std::string_view title)
{
    // A destructor's name starts with "~", never with "i".
    if (bTilde || title.size() != CLASS_PAGE_STEM.size())
        return false;
    static const std::string classPage = CPathNameIndex::MakeKey(true, false, CLASS_PAGE_STEM);
    return CPathNameIndex::MakeKey(true, bTilde, title) == classPage;
}

} // namespace

std::string GetDistinctPathName(const CContTreeNode& node)
{
    std::string name = CContTreeNode::SafePathComponent(node.GetName());
    const CContTreeNode* parent = node.GetParent();
    if (parent == nullptr || node.GetTitle().empty())
        return name;

    const bool bReserved =
        IsFunction(node) &&
        IsClassPageName(static_cast<const CContTreeNodeFunction&>(node).IsDestructor(),
                        node.GetTitle());
    const CPathNameIndex& index = parent->GetPathNameIndex();
    if (!bReserved && !index.MayHaveRivals(node))
        return name;
    const std::vector<CPathNameIndex::SMember> members = index.FindGroup(node);
    if (members.size() <= 1 && !bReserved)
        return name;

    struct CMember
    {
        const CContTreeNode* node;
        std::string name;
        int position;
    };
    std::vector<CMember> group;
    for (const CPathNameIndex::SMember& member : members)
        group.push_back({member.pNode, member.pNode->GetName(), member.nPosition});
    std::sort(group.begin(), group.end(), [](const CMember& a, const CMember& b) {
        return a.name != b.name ? a.name < b.name : a.position < b.position;
    });

    // A candidate must differ from every name of the folder; a name with a
    // number appended can only equal another such name of the same group.
    auto taken = [&](const std::string& candidate) {
        if (IsFunction(node) && IsClassPageName(false, candidate))
            return true;
        return index.IsTaken(node, candidate);
    };
    int nNext = 2;
    for (std::size_t i = 0; i < group.size(); ++i) {
        std::string assigned = name;
        if (i > 0 || bReserved) {
            const std::string stem = CContTreeNode::SafePathComponent(group[i].name);
            do
                assigned = stem + "-" + std::to_string(nNext++);
            while (taken(assigned));
        }
        if (group[i].node == &node)
            return assigned;
    }
    return name;
}
