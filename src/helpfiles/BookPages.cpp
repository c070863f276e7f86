#include "BookPages.h"

#include <set>

#include "IndexEntries.h"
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
    const CContTreeNodeManual* root = doc.GetRoot();
    if (root == nullptr)
        return entries;
    const std::string folder = doc.GetDocFilesFolder();
    for (CIndexEntries::SEntry& entry : CIndexEntries::Collect(*root))
        entries.push_back({std::move(entry.strKeyword), std::move(entry.strName),
                           entry.pNode->GetTargetPath(folder), entry.pNode});
    return entries;
}
