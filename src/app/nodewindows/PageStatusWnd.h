#pragma once

#include <vector>

#include <QDockWidget>

#include "model/PageStatusScan.h"
#include "model/PageTexts.h"

class CContTreeNode;
class CLogPanes;
class CNodeViews;
class QComboBox;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The docking "page status" window: every page of the current project with
// its node and state (CPageStatus), filtered by state. Double-clicking a row
// asks the hub to show its node in the contents tree; Open asks to edit its
// page. Each refresh also tells the hub which nodes have stale pages.
//
// It refreshes itself when the hub says the tree changed or pages were
// generated, after the views' updates and when it is shown; a refresh asked for several times
// before the event loop runs is done once. When all that changed since the
// last refresh is one subtree (an import, a chapter's properties), only that
// subtree is looked at again (CPageStatusScan::ScanSubtree); everything else
// looks at every page.
class CPageStatusWnd : public QDockWidget
{
    Q_OBJECT

public:
    enum
    {
        // Column 0 of a row: the state number and the node (null for an orphan).
        STATE_ROLE = Qt::UserRole,
        NODE_ROLE = Qt::UserRole + 1,
    };
    enum
    {
        COL_STATE = 0,
        COL_PAGE = 1,
        COL_NODE = 2,
    };

    // `panes` tell whether a run is under way (none in a test without them).
    CPageStatusWnd(CNodeViews* views, const CLogPanes* panes, QWidget* parent);

    // Collects the states again: now, or once the command under way (a
    // modal dialog, an import or a generation) has ended.
    void Refresh();
    // Refresh once the event loop runs.
    void ScheduleRefresh();
    // Refresh the subtree below `node` once the event loop runs, unless
    // something else asks for a whole refresh before.
    void ScheduleSubtreeRefresh(const CContTreeNode* node);
    // Once the event loop runs, after a command that wrote nothing: the rows
    // stay unless the content record changed (or something else asks for
    // more before).
    void ScheduleRecordCheck();
    // Shows the window and refreshes it.
    void ShowStatus();

    // -1 shows every state, else only CPageStatus::STATE_* `nState`.
    void SetFilter(int nState);
    int GetFilter() const;

    QTreeWidget* GetList() const { return m_pList; }
    // Asks to select the row's node in the contents tree; false when the
    // row has no node.
    bool SelectRowNode(const QTreeWidgetItem* row);
    // Starts the edit verb on the current row's node.
    void OnOpen();

    static QString GetStateText(int nState);

private:
    // The refresh the timer runs: of one changed subtree, or of everything.
    void RunScheduledRefresh();
    bool RevealRowNode(const QTreeWidgetItem* row, bool bEdit);
    void ShowRows();
    void ApplyFilter();
    void UpdateOpenButton();
    static const CContTreeNode* GetRowNode(const QTreeWidgetItem* row);

    CNodeViews* m_pViews;
    const CLogPanes* m_pPanes;
    QComboBox* m_pFilter = nullptr;
    QTreeWidget* m_pList = nullptr;
    QPushButton* m_pOpen = nullptr;
    // How long a refresh waits for a running command to end, in ms.
    static constexpr int REFRESH_RETRY_MS = 50;
    QTimer* m_pRefreshTimer = nullptr;
    // What changed since the last refresh: everything, or these subtrees.
    bool m_bRefreshAll = true;
    std::vector<const CContTreeNode*> m_vecChangedSubtrees;
    bool m_bRecordCheck = false;
    CPageStatusScan m_scan{true};
    CPageTexts m_texts;
};
