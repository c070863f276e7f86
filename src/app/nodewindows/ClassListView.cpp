#include "ClassListView.h"

#include "AppText.h"
#include "GbText.h"
#include "ManualChildFrame.h"
#include "NodeViews.h"
#include "model/ContTreeNode.h"
#include "project/QuillmateDoc.h"

CClassListView::CClassListView(CNodeViews* views, CQuillmateDoc* doc, CManualChildFrame* frame,
                               QWidget* parent)
    : CCheckListView(Tr(TXT_COL_CLASS_NAME), parent), m_pViews(views), m_pDoc(doc), m_pFrame(frame)
{
    setObjectName(QStringLiteral("ClassListView"));
    // Rows are the chapter's children by place: a sort, a move or an import
    // changes which node each row stands for.
    connect(views, &CNodeViews::ChildrenChanged, this,
            [this](CQuillmateDoc* doc, CContTreeNode* parent) {
                if (doc == m_pDoc && parent == m_pFrame->GetChapter())
                    Reload();
            });
    connect(views, &CNodeViews::NodeChecked, this, [this](CQuillmateDoc* doc, CContTreeNode* node) {
        if (doc == m_pDoc && m_pChapter != nullptr && node->GetParent() == m_pChapter)
            ShowRowCheck(m_pChapter->IndexOf(node), node->GetCheck());
    });
}

void CClassListView::Reload()
{
    CContTreeNode* chapter = m_pFrame->GetChapter();
    {
        CFilling filling(*this);
        DeleteAllRows();
        m_pChapter = chapter;
        if (chapter != nullptr) {
            for (const auto& child : chapter->GetChildren())
                AddRow(FromGb(child->GetTitle()), child->GetCheck());
        }
    }
    if (m_pFrame->HasStaleClass())
        m_pFrame->SetCurrentClass(nullptr);
}

void CClassListView::OnItemChanged(int row)
{
    if (m_pChapter == nullptr || row < 0 || row >= m_pChapter->GetChildCount())
        return;
    CContTreeNode* child = m_pChapter->GetChild(row);
    m_pViews->GetUndo().SetCheck(*m_pDoc, *child, IsRowChecked(row));
    // The member pane turns to the ticked class: the highlight goes with it.
    if (GetFirstSelectedRow() != row || selectionModel()->selectedRows().size() != 1) {
        CFilling filling(*this);
        setCurrentCell(row, 0);
        selectRow(row);
    }
    m_pFrame->SetCurrentClass(child->GetKind() == NODE_KIND_CLASS ? child : nullptr);
}

void CClassListView::OnActivateView()
{
    if (CContTreeNode* chapter = m_pFrame->GetChapter())
        m_pViews->SetDocumentName(chapter->GetTitle());
}
