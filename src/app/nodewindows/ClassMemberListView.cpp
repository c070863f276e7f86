#include "ClassMemberListView.h"

#include <cstdio>

#include "AppText.h"
#include "GbText.h"
#include "NodeChildFrame.h"
#include "NodeViews.h"
#include "model/ContTreeNode.h"
#include "platform/Trace.h"
#include "project/QuillmateDoc.h"

CClassMemberListView::CClassMemberListView(CNodeViews* views, CQuillmateDoc* doc, QWidget* parent)
    : CCheckListView(Tr(TXT_COL_CLASS_MEMBER), parent), m_pViews(views), m_pDoc(doc)
{
    setObjectName(QStringLiteral("ClassMemberListView"));
    // The class is only compared: a removed one may be gone.
    connect(views, &CNodeViews::ChildrenChanged, this,
            [this](CQuillmateDoc* doc, CContTreeNode* parent) {
                if (doc == m_pDoc && parent == m_pClass)
                    Reload();
            });
    // An import may have replaced the class or any of its functions.
    connect(views, &CNodeViews::ChapterImported, this, [this](CQuillmateDoc* doc) {
        if (doc == m_pDoc)
            Reload();
    });
    connect(views, &CNodeViews::NodeChecked, this, [this](CQuillmateDoc* doc, CContTreeNode* node) {
        if (doc == m_pDoc && m_pClass != nullptr && node->GetParent() == m_pClass)
            ShowRowCheck(m_pClass->IndexOf(node), node->GetCheck());
    });
}

CContTreeNode* CClassMemberListView::FindClass() const
{
    for (QWidget* parent = parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (auto* frame = qobject_cast<CNodeChildFrame*>(parent))
            return frame->GetShownClass();
    }
    return nullptr;
}

void CClassMemberListView::Reload()
{
    m_pClass = FindClass();
    if (m_pClass == nullptr) {
        CFilling filling(*this);
        DeleteAllRows();
        return;
    }
    CFilling filling(*this);
    DeleteAllRows();
    for (const auto& child : m_pClass->GetChildren()) {
        QM_TRACE("func = %s, check = %d\n", child->GetName().c_str(), child->GetCheck() ? 1 : 0);
        AddRow(FromGb(child->GetName()), child->GetCheck());
    }
}

void CClassMemberListView::OnItemChanged(int row)
{
    if (m_pClass == nullptr || row < 0 || row >= m_pClass->GetChildCount())
        return;
    CContTreeNode* function = m_pClass->GetChild(row);
    m_pViews->GetUndo().SetCheck(*m_pDoc, *function, IsRowChecked(row));
}

void CClassMemberListView::OnActivateView()
{
    // Without a class there is nothing to name; the activation is dropped.
    if (CContTreeNode* node = FindClass())
        m_pViews->SetDocumentName(node->GetTitle());
}
