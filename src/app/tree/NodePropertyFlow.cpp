#include "NodePropertyFlow.h"

#include <memory>
#include <utility>
#include <vector>

#include "ContentsUndo.h"
#include "ImportReport.h"
#include "LongRun.h"
#include "NodePropertyDlg.h"
#include "model/ContTreeNodeManual.h"
#include "project/QuillmateDoc.h"

CNodePropertyFlow::CNodePropertyFlow(QWidget* parent, CQuillmateDoc& doc, CContentsUndo& undo)
    : m_pParent(parent), m_doc(doc), m_undo(undo)
{
}

void CNodePropertyFlow::Insert(CContTreeNode* chapter,
                               const std::function<void(const CContTreeNodeManual&)>& inserted)
{
    if (m_doc.GetRoot() == nullptr)
        return;
    auto node = std::make_unique<CContTreeNodeManual>();
    CNodePropertyDlg dlg(m_pParent);
    dlg.m_pNode = node.get();
    dlg.m_pExisting = nullptr;
    dlg.m_pParent = chapter != nullptr ? chapter : m_doc.GetRoot();
    dlg.m_pRoot = m_doc.GetRoot();
    dlg.m_pDoc = &m_doc;
    dlg.m_nMode = CNodePropertyDlg::MODE_INSERT;
    if (dlg.exec() != QDialog::Accepted)
        return;

    CContTreeNodeManual* result = nullptr;
    std::vector<CImportFailure> failures;
    {
        CLongRun run(true);
        result =
            m_undo.InsertChapter(m_doc, chapter, std::move(node), dlg.GetTopLevel(), &failures);
    }
    if (result == nullptr)
        return;
    if (inserted)
        inserted(*result);
    ShowImportFailures(m_pParent, failures);
}

void CNodePropertyFlow::Edit(CContTreeNodeManual& chapter)
{
    CContTreeNode::NodePtr clone = chapter.Clone(true);
    CNodePropertyDlg dlg(m_pParent);
    dlg.m_pNode = static_cast<CContTreeNodeManual*>(clone.get());
    dlg.m_pExisting = &chapter;
    dlg.m_pParent = chapter.GetParent();
    dlg.m_pRoot = m_doc.GetRoot();
    dlg.m_pDoc = &m_doc;
    dlg.m_nMode = CNodePropertyDlg::MODE_EDIT;
    if (dlg.exec() != QDialog::Accepted)
        return;

    std::vector<CImportFailure> failures;
    {
        CLongRun run(true);
        failures = m_undo.ApplyChapterProperties(m_doc, chapter, *dlg.m_pNode);
    }
    ShowImportFailures(m_pParent, failures);
}
