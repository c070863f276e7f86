#pragma once

#include "CheckListView.h"

class CContTreeNode;
class CManualChildFrame;
class CNodeViews;
class CQuillmateDoc;

// The left pane of the two-pane class window: the children of the window's
// chapter (its classes and sub-chapters), each with a check box that shows and
// sets the child's check mark. Choosing a row makes its class the window's
// current class (code 9), so that the right pane shows its members.
class CClassListView : public CCheckListView
{
    Q_OBJECT

public:
    CClassListView(CNodeViews* views, CQuillmateDoc* doc, CManualChildFrame* frame,
                   QWidget* parent = nullptr);

    // The update of all views (also the initial update, with hint 0).
    void OnUpdate(QObject* sender, int nHint);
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
