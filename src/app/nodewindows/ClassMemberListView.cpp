#include "ClassMemberListView.h"

#include <cstdio>

#include "AppText.h"
#include "GbText.h"
#include "NodeViews.h"
#include "model/ContTreeNode.h"
#include "platform/Trace.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CClassMemberListView::CClassMemberListView(CNodeViews* views, CQuillmateDoc* doc, QWidget* parent)
    : CCheckListView(Tr(TXT_COL_CLASS_MEMBER), parent), m_pViews(views), m_pDoc(doc)
{
    setObjectName(QStringLiteral("ClassMemberListView"));
    connect(views, &CNodeViews::ViewsUpdated, this,
            [this](CQuillmateDoc* doc, QObject* sender, int nHint) {
                if (doc == m_pDoc)
                    OnUpdate(sender, nHint);
            });
}

CContTreeNode* CClassMemberListView::FindClass() const
{
    QWidget* parent = parentWidget();
    if (parent == nullptr)
        return nullptr;
    if (CContTreeNode* node = CNodeViews::SendNotify(parent, NOTIFY_GET_CLASS))
        return node;
    return CNodeViews::SendNotify(parent->parentWidget(), NOTIFY_GET_CLASS);
}

void CClassMemberListView::OnUpdate(QObject* sender, int nHint)
{
    if (sender == this)
        return;
    m_pClass = FindClass();
    if (m_pClass == nullptr) {
        CFilling filling(*this);
        DeleteAllRows();
        return;
    }
    if (nHint == HINT_MARKED && !m_pClass->GetRefreshMark())
        return;
    CFilling filling(*this);
    DeleteAllRows();
    for (const auto& child : m_pClass->GetChildren()) {
        QM_TRACE("func = %s, check = %d\n", child->GetName().c_str(), child->GetCheck() ? 1 : 0);
        AddRow(FromGb(child->GetName()), child->GetCheck());
    }
}

CContTreeNode* CClassMemberListView::OnNodeNotify(int nCode, CContTreeNode*)
{
    if (nCode == NOTIFY_RELOAD)
        OnUpdate(nullptr, HINT_ALL);
    return nullptr;
}

void CClassMemberListView::OnItemChanged(int row)
{
    if (m_pClass == nullptr || row < 0 || row >= m_pClass->GetChildCount())
        return;
    CContTreeNode* function = m_pClass->GetChild(row);
    if (!CContentsCommands::SetCheck(*m_pDoc, *function, IsRowChecked(row)))
        return;
    m_pViews->UpdateSubtreeViews(m_pDoc, this, *m_pClass);
}

void CClassMemberListView::OnActivateView()
{
    // Without a class there is nothing to name; the activation is dropped.
    if (CContTreeNode* node = FindClass())
        m_pViews->SetDocumentName(node->GetTitle());
}
