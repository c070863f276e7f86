#include "ClassListView.h"

#include "AppText.h"
#include "GbText.h"
#include "ManualChildFrame.h"
#include "NodeViews.h"
#include "model/ContTreeNode.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CClassListView::CClassListView(CNodeViews* views, CQuillmateDoc* doc, CManualChildFrame* frame,
                               QWidget* parent)
    : CCheckListView(Tr(TXT_COL_CLASS_NAME), parent), m_pViews(views), m_pDoc(doc), m_pFrame(frame)
{
    setObjectName(QStringLiteral("ClassListView"));
    connect(views, &CNodeViews::ViewsUpdated, this,
            [this](CQuillmateDoc* doc, QObject* sender, int nHint) {
                if (doc == m_pDoc && sender != this)
                    OnUpdate(sender, nHint);
            });
}

void CClassListView::OnUpdate(QObject*, int nHint)
{
    CContTreeNode* chapter = m_pFrame->GetChapter();
    const bool bMarked = chapter != nullptr && chapter->GetRefreshMark();
    if (nHint == HINT_MARKED && !bMarked)
        return;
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
        CNodeViews::SendNotify(m_pFrame, NOTIFY_SET_CLASS, nullptr);
}

void CClassListView::OnItemChanged(int row)
{
    if (m_pChapter == nullptr || row < 0 || row >= m_pChapter->GetChildCount())
        return;
    CContTreeNode* child = m_pChapter->GetChild(row);
    CContentsCommands::SetCheck(*m_pDoc, *child, IsRowChecked(row));
    // The member pane turns to the ticked class: the highlight goes with it.
    if (GetFirstSelectedRow() != row || selectionModel()->selectedRows().size() != 1) {
        CFilling filling(*this);
        setCurrentCell(row, 0);
        selectRow(row);
    }
    if (m_pViews != nullptr)
        emit m_pViews->CommandStateChanged();
    CNodeViews::SendNotify(m_pFrame, NOTIFY_SET_CLASS,
                           child->GetKind() == NODE_KIND_CLASS ? child : nullptr);
}

void CClassListView::OnActivateView()
{
    if (CContTreeNode* chapter = m_pFrame->GetChapter())
        m_pViews->SetDocumentName(chapter->GetTitle());
}
