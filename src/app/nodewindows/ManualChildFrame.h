#pragma once

#include "NodeChildFrame.h"

class CClassListView;
class CClassMemberListView;
class CContTreeNode;
class QSplitter;

// The two-pane class window of a chapter: its classes and sub-chapters on the
// left, the members of the current class on the right. The caption is the
// chapter's title, followed by " - " and the current class's title.
class CManualChildFrame : public CNodeChildFrame
{
    Q_OBJECT

public:
    CManualChildFrame(CNodeViews* views, CQuillmateDoc* doc, CContTreeNode* chapter);

    CContTreeNode* GetChapter() const { return m_pChapter; }
    // The current class, or null; a class that is no longer the chapter's
    // child (an import swept it) counts as none.
    CContTreeNode* GetCurrentClass() const;
    // The current class was swept away; SetCurrentClass(null) makes the
    // window forget it.
    bool HasStaleClass() const
    {
        return m_pCurrentClass != nullptr && GetCurrentClass() == nullptr;
    }
    CClassListView* GetClassListView() const { return m_pClassList; }
    CClassMemberListView* GetMemberListView() const { return m_pMemberList; }
    QSplitter* GetSplitter() const { return m_pSplitter; }

    CContTreeNode* GetShownClass() const override { return GetCurrentClass(); }
    // The member pane turns to `node` (null: none) and the caption names it.
    void SetCurrentClass(CContTreeNode* node);
    void InitialUpdate() override;
    void UpdateCaption() override;

protected:
    void OnFrameActivated() override;
    void OnClosing() override;

private:
    CContTreeNode* m_pChapter;
    CContTreeNode* m_pCurrentClass = nullptr;
    QSplitter* m_pSplitter;
    CClassListView* m_pClassList;
    CClassMemberListView* m_pMemberList;
};
