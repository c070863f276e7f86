#pragma once

#include "CheckListView.h"
#include "NodeNotifyTarget.h"

class CContTreeNode;
class CNodeViews;
class CQuillmateDoc;

// The functions of one class, each with a check box that shows and sets the
// function's check mark. It fills the member window, and the right pane of
// the two-pane class window, and asks its window for the class (code 8).
class CClassMemberListView : public CCheckListView, public INodeNotifyTarget
{
    Q_OBJECT

public:
    CClassMemberListView(CNodeViews* views, CQuillmateDoc* doc, QWidget* parent = nullptr);

    // The update of all views; ignored when this view sent it.
    void OnUpdate(QObject* sender, int nHint);
    // Code 6 reloads the list.
    CContTreeNode* OnNodeNotify(int nCode, CContTreeNode* node) override;
    // The class of the window (code 8 to the parent, then to its parent).
    CContTreeNode* FindClass() const;
    // The class whose functions are listed, or null.
    CContTreeNode* GetShownNode() const { return m_pClass; }

protected:
    void OnItemChanged(int row) override;
    void OnActivateView() override;

private:
    CNodeViews* m_pViews;
    CQuillmateDoc* m_pDoc;
    CContTreeNode* m_pClass = nullptr;
};
