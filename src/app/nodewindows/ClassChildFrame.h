#pragma once

#include "NodeChildFrame.h"

class CClassMemberListView;
class CContTreeNode;

// The member window of a class node: the member list alone, captioned with
// the class's title.
class CClassChildFrame : public CNodeChildFrame
{
    Q_OBJECT

public:
    CClassChildFrame(CNodeViews* views, CQuillmateDoc* doc, CContTreeNode* classNode);

    // Setting the class rewrites the caption.
    void SetClassNode(CContTreeNode* classNode);
    CClassMemberListView* GetMemberListView() const { return m_pMemberList; }

    CContTreeNode* GetShownClass() const override { return m_pClass; }
    void InitialUpdate() override;
    void UpdateCaption() override;

protected:
    void OnFrameActivated() override;
    void OnClosing() override;

private:
    CContTreeNode* m_pClass = nullptr;
    CClassMemberListView* m_pMemberList;
};
