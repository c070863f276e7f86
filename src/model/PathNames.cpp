#include "model/PathNames.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "model/ContTreeNode.h"
#include "model/ContTreeNodeFunction.h"
#include "model/PathNameIndex.h"

namespace {

constexpr std::string_view CLASS_PAGE_STEM = "index";

// A node's name as its parts, so that comparing two names needs no copies:
// this runs for every page of every folder at every build.
struct CNameParts
{
    bool bTilde = false;
    std::string_view title;

    std::size_t Size() const { return title.size() + (bTilde ? 1 : 0); }
    char At(std::size_t i) const { return bTilde ? (i == 0 ? '~' : title[i - 1]) : title[i]; }
};

bool IsFunction(const CContTreeNode& node)
{
    return node.GetKind() == NODE_KIND_FUNCTION;
}

CNameParts PartsOf(const CContTreeNode& node)
{
    CNameParts parts;
    parts.title = node.GetTitle();
    parts.bTilde =
        IsFunction(node) && static_cast<const CContTreeNodeFunction&>(node).IsDestructor();
    return parts;
}

bool IsAllDots(const CNameParts& parts)
{
    return !parts.bTilde && !parts.title.empty() &&
           parts.title.find_first_not_of('.') == std::string_view::npos;
}

char FoldPathChar(char c, bool bAllDots)
{
    const char out = (bAllDots && c == '.') || CContTreeNode::IsForbiddenPathChar(c) ? '_' : c;
    return (out >= 'A' && out <= 'Z') ? static_cast<char>(out - 'A' + 'a') : out;
}

// The two names give the same path name when letter case is ignored.
bool SamePathName(const CNameParts& a, const CNameParts& b)
{
    if (a.Size() != b.Size())
        return false;
    const bool bDotsA = IsAllDots(a);
    const bool bDotsB = IsAllDots(b);
    for (std::size_t i = 0; i < a.Size(); ++i) {
        if (FoldPathChar(a.At(i), bDotsA) != FoldPathChar(b.At(i), bDotsB))
            return false;
    }
    return true;
}

bool SamePathName(const CNameParts& a, std::string_view b)
{
    CNameParts parts;
    parts.title = b;
    return SamePathName(a, parts);
}

} // namespace

std::string GetDistinctPathName(const CContTreeNode& node)
{
    const CNameParts parts = PartsOf(node);
    std::string name = CContTreeNode::SafePathComponent(node.GetName());
    const CContTreeNode* parent = node.GetParent();
    if (parent == nullptr || parts.title.empty())
        return name;

    const bool bReserved = IsFunction(node) && SamePathName(parts, CLASS_PAGE_STEM);
    const CPathNameIndex& index = parent->GetPathNameIndex();
    const std::vector<CPathNameIndex::SMember>* members = index.FindGroup(node);
    if ((members == nullptr || members->size() <= 1) && !bReserved)
        return name;

    struct CMember
    {
        const CContTreeNode* node;
        std::string name;
        int position;
    };
    std::vector<CMember> group;
    if (members != nullptr) {
        for (const CPathNameIndex::SMember& member : *members)
            group.push_back({member.pNode, member.pNode->GetName(), member.nPosition});
    }
    std::sort(group.begin(), group.end(), [](const CMember& a, const CMember& b) {
        return a.name != b.name ? a.name < b.name : a.position < b.position;
    });

    // A candidate must differ from every name of the folder; a name with a
    // number appended can only equal another such name of the same group.
    auto taken = [&](const std::string& candidate) {
        if (IsFunction(node) && SamePathName(CNameParts{false, candidate}, CLASS_PAGE_STEM))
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
