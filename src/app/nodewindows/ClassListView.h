#pragma once

#include "CheckListView.h"

class CContTreeNode;
class CManualChildFrame;
class CNodeViews;
class CQuillmateDoc;

// The left pane of the two-pane class window: the children of the window's
// chapter (its classes and sub-chapters), each with a check box that shows and
// sets the child's check mark. Choosing a row makes its class the window's
// current class, so that the right pane shows its members. It follows the
// chapter's children as the hub tells of their changes.
class CClassListView : public CCheckListView
{
    Q_OBJECT

public:
    CClassListView(CNodeViews* views, CQuillmateDoc* doc, CManualChildFrame* frame,
                   QWidget* parent = nullptr);

    // Lists the chapter's children again.
    void Reload();
    // The chapter whose children are listed, or null.
    CContTreeNode* GetShownNode() const { return m_pChapter; }

protected:
    void OnItemChanged(int row) override;
    void OnActivateView() override;

private:
    CNodeViews* m_pViews;
    CQuillmateDoc* m_pDoc;
    CManualChildFrame* m_pFrame;
    CContTreeNode* m_pChapter = nullptr;
};
