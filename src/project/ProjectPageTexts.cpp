#include "project/ProjectPageTexts.h"

#include "model/ContTreeNode.h"
#include "model/TextMatch.h"
#include "project/ImportSettings.h"
#include "project/QuillmateDoc.h"

CPageTexts CProjectPageTexts::For(CQuillmateDoc& doc, std::string* pError)
{
    if (doc.GetRoot() == nullptr || doc.GetPathName().empty())
        return CPageTexts();
    CImportSettings settings;
    std::string error;
    if (!settings.ReadForProject(doc.GetProjectFilePath(), error)) {
        if (pError != nullptr)
            *pError = CImportSettings::DescribeProjectFailure(doc.GetProjectFilePath(), error);
        return CPageTexts();
    }
    if (settings.m_nEngine != CImportSettings::ENGINE_CLANG)
        return CPageTexts();
    return CPageTexts(*doc.GetRoot(), doc.GetLocalOptions().m_strSourceRoot,
                      settings.GetPageLanguage());
}

namespace {

const CContTreeNode* FindPageNode(const CContTreeNode& node, std::string_view docFiles,
                                  std::string_view winPath)
{
    if ((node.GetKind() == NODE_KIND_CLASS || IsMemberPageKind(node.GetKind())) &&
        EqualNoCase(node.GetTargetPath(docFiles), winPath))
        return &node;
    for (const auto& child : node.GetChildren()) {
        if (const CContTreeNode* found = FindPageNode(*child, docFiles, winPath))
            return found;
    }
    return nullptr;
}

} // namespace

bool CProjectPageTexts::WouldWrite(CQuillmateDoc& doc, std::string_view winPath,
                                   std::string& gbText)
{
    // On both false returns gbText keeps what the caller had in it.
    if (doc.GetRoot() == nullptr)
        return false;
    const CContTreeNode* node = FindPageNode(*doc.GetRoot(), doc.GetDocFilesFolder(), winPath);
    if (node == nullptr)
        return false;
    gbText = For(doc).Make(*node);
    return true;
}
