#pragma once

#include <QMdiSubWindow>

class CContTreeNode;
class CNodeViews;
class CQuillmateDoc;

// What the windows of a project's nodes share: their project, the window set
// that opened them, coming to the front and the activation of their views.
// Closing one destroys only the window; the project stays open.
class CNodeChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    CNodeChildFrame(CNodeViews* views, CQuillmateDoc* doc);

    CQuillmateDoc* GetDocument() const { return m_pDoc; }
    CNodeViews* GetNodeViews() const { return m_pViews; }
    // True from the moment the window accepted to close.
    bool IsClosing() const { return m_bClosing; }

    void BringToFront();
    // A node of the window's project was renamed: the window renames itself,
    // and the main window's title follows when it is the active one.
    void FollowRename();
    // The class whose members the window lists, or null.
    virtual CContTreeNode* GetShownClass() const { return nullptr; }

    // The views' first update (hint 0) once the node is set.
    virtual void InitialUpdate() = 0;
    virtual void UpdateCaption() = 0;

protected:
    // The active view's activation, when the window becomes the active one.
    virtual void OnFrameActivated() = 0;
    // The window goes: it lets go of its nodes, which may go right after.
    virtual void OnClosing() = 0;

    void closeEvent(QCloseEvent* event) override;

private:
    CNodeViews* m_pViews;
    CQuillmateDoc* m_pDoc;
    bool m_bClosing = false;
};
