#include "helpfiles/IndexEntries.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"

namespace {

void AddEntry(std::vector<CIndexEntries::SEntry>& entries, std::string keyword, std::string name,
              const CContTreeNode& node, std::string local)
{
    entries.push_back({std::move(keyword), std::move(name), std::move(local), &node});
}

// An entity under its name; the rows of a page (fields, enumerators) under
// their name and their parent's, "next_in (z_stream_s)", leading to the page
// that lists them. The Global node's loose enumerators are indexed by name.
void CollectMemberEntries(const CContTreeNode& node, std::vector<CIndexEntries::SEntry>& entries)
{
    const std::string local = node.GetDocFile();
    if (node.GetKind() == NODE_KIND_ENTITY) {
        const auto& entity = static_cast<const CContTreeNodeEntity&>(node);
        AddEntry(entries, entity.GetTitle(), entity.GetDisplayName(), node, local);
        for (const SEnumeratorRow& row : entity.GetEnumerators())
            AddEntry(entries, row.m_strName + " (" + entity.GetTitle() + ")",
                     entity.GetDisplayName() + "::" + row.m_strName, node, local);
        return;
    }
    const auto& cls = static_cast<const CContTreeNodeClass&>(node);
    for (const SFieldRow& field : cls.GetFields())
        AddEntry(entries, field.m_strName + " (" + cls.GetTitle() + ")",
                 cls.GetTitle() + "::" + field.m_strName, node, local);
    for (const SEnumeratorRow& row : cls.GetConstants()) {
        if (cls.IsGlobal())
            AddEntry(entries, row.m_strName, row.m_strName, node, local);
        else
            AddEntry(entries, row.m_strName + " (" + cls.GetTitle() + ")",
                     cls.GetTitle() + "::" + row.m_strName, node, local);
    }
}

void CollectIndexEntries(const CContTreeNode& node, std::vector<CIndexEntries::SEntry>& entries)
{
    if (!node.GetCheck())
        return;
    if (node.GetKind() == NODE_KIND_FUNCTION) {
        const auto& function = static_cast<const CContTreeNodeFunction&>(node);
        if (!function.GetDeclarations().empty())
            AddEntry(entries, function.GetTitle(), function.GetDisplayName(), node,
                     function.GetDocFile());
    } else if (node.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(node);
        if (!cls.IsGlobal())
            AddEntry(entries, cls.GetName(), cls.GetDisplayName(), node, cls.GetDocFile());
        CollectMemberEntries(node, entries);
    } else if (node.GetKind() == NODE_KIND_ENTITY) {
        CollectMemberEntries(node, entries);
    } else if (!node.GetDocFileField().empty()) {
        AddEntry(entries, node.GetName(), node.GetName(), node, node.GetDocFileField());
    }
    for (const CContTreeNode::NodePtr& child : node.GetChildren())
        CollectIndexEntries(*child, entries);
}

// std::tolower of every byte, taken once per sort: the sort of a large tree's
// index compares keywords a million times, a locale call per byte each time.
struct SLowerTable
{
    unsigned char lower[256];
    SLowerTable()
    {
        for (int c = 0; c < 256; ++c)
            lower[c] = static_cast<unsigned char>(std::tolower(c));
    }
};

int CompareNoCase(const SLowerTable& table, const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = table.lower[static_cast<unsigned char>(a[i])];
        const int cb = table.lower[static_cast<unsigned char>(b[i])];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

std::vector<CIndexEntries::SEntry> CIndexEntries::Collect(const CContTreeNode& node)
{
    std::vector<SEntry> entries;
    CollectIndexEntries(node, entries);
    // Case first ignored, then kept, so that the order is total and the
    // index the same whatever order the tree holds its nodes in.
    auto tie = [](const SEntry& entry) {
        return std::tie(entry.strKeyword, entry.strName, entry.strLocal);
    };
    const SLowerTable table;
    std::sort(entries.begin(), entries.end(), [&](const SEntry& a, const SEntry& b) {
        if (const int c = CompareNoCase(table, a.strKeyword, b.strKeyword); c != 0)
            return c < 0;
        return tie(a) < tie(b);
    });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [&](const SEntry& a, const SEntry& b) { return tie(a) == tie(b); }),
                  entries.end());
    return entries;
}
