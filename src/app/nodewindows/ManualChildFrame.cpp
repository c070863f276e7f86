#include "ManualChildFrame.h"

#include <QSplitter>

#include "ClassListView.h"
#include "ClassMemberListView.h"
#include "GbText.h"
#include "NodeViews.h"
#include "model/ContTreeNode.h"

CManualChildFrame::CManualChildFrame(CNodeViews* views, CQuillmateDoc* doc, CContTreeNode* chapter)
    : CNodeChildFrame(views, doc), m_pChapter(chapter)
{
    setObjectName(QStringLiteral("ManualChildFrame"));
    m_pSplitter = new QSplitter(Qt::Horizontal);
    m_pClassList = new CClassListView(views, doc, this, m_pSplitter);
    m_pMemberList = new CClassMemberListView(views, doc, m_pSplitter);
    m_pSplitter->addWidget(m_pClassList);
    m_pSplitter->addWidget(m_pMemberList);
    m_pSplitter->setChildrenCollapsible(false);
    m_pSplitter->setSizes({200, 200});
    setWidget(m_pSplitter);
    resize(520, 320);
    UpdateCaption();
}

CContTreeNode* CManualChildFrame::GetCurrentClass() const
{
    if (m_pChapter == nullptr || m_pCurrentClass == nullptr)
        return nullptr;
    return m_pChapter->IndexOf(m_pCurrentClass) >= 0 ? m_pCurrentClass : nullptr;
}

void CManualChildFrame::SetCurrentClass(CContTreeNode* node)
{
    if (node == m_pCurrentClass && !HasStaleClass())
        return;
    m_pCurrentClass = node;
    m_pMemberList->Reload();
    UpdateCaption();
}

void CManualChildFrame::InitialUpdate()
{
    m_pClassList->Reload();
    m_pMemberList->Reload();
}

void CManualChildFrame::UpdateCaption()
{
    if (m_pChapter == nullptr)
        return;
    std::string caption = m_pChapter->GetTitle();
    if (CContTreeNode* current = GetCurrentClass())
        caption += " - " + current->GetTitle();
    setWindowTitle(FromGb(caption));
}

void CManualChildFrame::OnFrameActivated()
{
    if (m_pMemberList->hasFocus())
        m_pMemberList->ActivateView();
    else
        m_pClassList->ActivateView();
}

void CManualChildFrame::OnClosing()
{
    m_pChapter = nullptr;
    m_pCurrentClass = nullptr;
}
