#include "ClassChildFrame.h"

#include "ClassMemberListView.h"
#include "GbText.h"
#include "model/ContTreeNode.h"

CClassChildFrame::CClassChildFrame(CNodeViews* views, CQuillmateDoc* doc, CContTreeNode* classNode)
    : CNodeChildFrame(views, doc)
{
    setObjectName(QStringLiteral("ClassChildFrame"));
    m_pMemberList = new CClassMemberListView(views, doc);
    setWidget(m_pMemberList);
    resize(420, 320);
    SetClassNode(classNode);
}

void CClassChildFrame::SetClassNode(CContTreeNode* classNode)
{
    m_pClass = classNode;
    UpdateCaption();
}

void CClassChildFrame::InitialUpdate()
{
    m_pMemberList->Reload();
}

void CClassChildFrame::UpdateCaption()
{
    if (m_pClass != nullptr)
        setWindowTitle(FromGb(m_pClass->GetTitle()));
}

void CClassChildFrame::OnFrameActivated()
{
    m_pMemberList->ActivateView();
}

void CClassChildFrame::OnClosing()
{
    m_pClass = nullptr;
}
