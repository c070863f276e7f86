#include "BookPages.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>

#include "StarterPage.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"
#include "project/QuillmateDoc.h"

namespace {

void CollectPages(const CContTreeNode& node, const std::string& folder,
                  std::vector<std::string>& pages, std::set<std::string>& seen)
{
    if (!node.GetCheck())
        return;
    const bool bGone = node.GetKind() == NODE_KIND_FUNCTION &&
                       static_cast<const CContTreeNodeFunction&>(node).GetDeclarations().empty();
    if (!bGone && !node.GetDocFile().empty()) {
        std::string page = node.GetTargetPath(folder);
        if (seen.insert(page).second)
            pages.push_back(std::move(page));
    }
    for (const CContTreeNode::NodePtr& child : node.GetChildren())
        CollectPages(*child, folder, pages, seen);
}

void CollectIndex(const CContTreeNode& node, const std::string& folder,
                  std::vector<CBookPages::SEntry>& entries)
{
    if (!node.GetCheck())
        return;
    if (node.GetKind() == NODE_KIND_FUNCTION) {
        const auto& function = static_cast<const CContTreeNodeFunction&>(node);
        if (!function.GetDeclarations().empty())
            entries.push_back({function.GetTitle(), function.GetDisplayName(),
                               function.GetTargetPath(folder), &node});
    } else if (node.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(node);
        if (!cls.IsGlobal())
            entries.push_back(
                {cls.GetName(), cls.GetDisplayName(), cls.GetTargetPath(folder), &node});
    } else if (!node.GetDocFileField().empty()) {
        entries.push_back({node.GetName(), node.GetName(), node.GetTargetPath(folder), &node});
    }
    for (const CContTreeNode::NodePtr& child : node.GetChildren())
        CollectIndex(*child, folder, entries);
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

std::vector<std::string> CBookPages::GetPages(const CQuillmateDoc& doc)
{
    std::vector<std::string> pages{CStarterPage::GetPath(doc)};
    std::set<std::string> seen(pages.begin(), pages.end());
    if (const CContTreeNodeManual* root = doc.GetRoot(); root != nullptr) {
        for (const CContTreeNode::NodePtr& child : root->GetChildren())
            CollectPages(*child, doc.GetDocFilesFolder(), pages, seen);
    }
    return pages;
}

std::vector<CBookPages::SEntry> CBookPages::GetIndex(const CQuillmateDoc& doc)
{
    std::vector<SEntry> entries;
    if (const CContTreeNodeManual* root = doc.GetRoot(); root != nullptr) {
        for (const CContTreeNode::NodePtr& child : root->GetChildren())
            CollectIndex(*child, doc.GetDocFilesFolder(), entries);
    }
    auto tie = [](const SEntry& entry) {
        return std::tie(entry.strKeyword, entry.strName, entry.strPage);
    };
    std::sort(entries.begin(), entries.end(), [&](const SEntry& a, const SEntry& b) {
        if (const int c = CompareNoCase(a.strKeyword, b.strKeyword); c != 0)
            return c < 0;
        return tie(a) < tie(b);
    });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [&](const SEntry& a, const SEntry& b) { return tie(a) == tie(b); }),
                  entries.end());
    return entries;
}
