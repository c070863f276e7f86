#pragma once

#include "CheckListView.h"

class CContTreeNode;
class CNodeViews;
class CQuillmateDoc;

// The functions of one class, each with a check box that shows and sets the
// function's check mark. It fills the member window, and the right pane of
// the two-pane class window, and asks its window for the class. It follows
// the class's functions as the hub tells of their changes.
class CClassMemberListView : public CCheckListView
{
    Q_OBJECT

public:
    CClassMemberListView(CNodeViews* views, CQuillmateDoc* doc, QWidget* parent = nullptr);

    // Lists the functions of the window's class again.
    void Reload();
    // The class of the window this list is in.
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
