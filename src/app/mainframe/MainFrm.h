#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <QList>
#include <QMainWindow>

#include "FrameActions.h"
#include "MdiWindowHost.h"
#include "NodeWindowKinds.h"

class CChildFrame;
class CContTreeNode;
class CContentsTreeView;
class CEditCommands;
class IFrameOwner;
class CLogGenerateDocForm;
class CLogPanes;
class CRunCancelButton;
class CNodeViews;
class COutputForm;
class CPageSearchWnd;
class CPageStatusWnd;
class CQuillmateDoc;
class ICommandTarget;
class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QTabWidget;
class QTimer;
class QMimeData;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QToolBar;

// The main window: menus, toolbar and status bar, the docking "Workspace"
// bar with the contents tree, the docking "Output" bar with the Log and
// Generate Doc panes, and the multiple-document area for the document
// windows. It owns the title and the window placement. It makes the hub of
// the desktop's updates (CNodeViews) and hands it to the panes; it hears
// from them only through it.
//
// Every command of the menus, the toolbar and the accelerators is a QAction
// found by its command id (GetAction). Commands of the active document
// window (print, the file list's add and remove) go to that window when it
// is an ICommandTarget.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(IFrameOwner* owner = nullptr);
    ~CMainFrame() override;

    // Builds the bars, menus and panes and restores the placement; false
    // when a part cannot be made.
    bool Create();
    // Whether the restored placement asks for a maximised window.
    bool IsPlacementMaximized() const { return m_bStartMaximized; }

    QAction* GetAction(int nId) const;
    CContentsTreeView* GetContentsView() const { return m_pContentsView; }
    COutputForm* GetOutputForm() const { return m_pOutputForm; }
    CLogGenerateDocForm* GetGenerateDocForm() const { return m_pGenerateDocForm; }
    QTabWidget* GetOutputTabs() const { return m_pOutputTabs; }
    QDockWidget* GetWorkspaceBar() const { return m_pWorkspaceBar; }
    QDockWidget* GetOutputBar() const { return m_pOutputBar; }
    QToolBar* GetToolBar() const { return m_pToolBar; }
    QMenu* GetContextMenu() const { return m_pContextMenu; }
    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    CLogPanes& GetLogPanes() { return *m_pLogPanes; }
    CMdiWindowHost& GetWindowHost() { return m_windowHost; }
    CNodeViews* GetNodeViews() const { return m_pNodeViews; }
    CPageStatusWnd* GetPageStatusWnd() const { return m_pPageStatus; }

    void SetProjectName(std::string_view name);
    void SetDocumentName(std::string_view name);
    const std::string& GetDocumentName() const { return m_strDocumentName; }
    // "<project> - Quillmate - [<document>]", each part only when present.
    QString GetTitleText() const;

    // The project menus while a project is open, the short ones otherwise.
    void ShowProjectMenu(bool bProject);
    bool IsProjectMenuShown() const { return m_bProjectMenu; }
    QList<QMenu*> GetMenus(bool bProject) const
    {
        return bProject ? m_menusProject : m_menusNoProject;
    }
    // Enables and checks the commands for the present state. It runs when
    // the hub says the state changed, when the focus or the active window
    // moves, after every command and before a menu opens.
    void UpdateCommandUI();

    void LoadPlacement();
    void SavePlacement();

    void OnFileSave();
    void OnFileSaveAll();
    // The Find in All Pages window, made at its first use.
    void OnFindInPages();
    // Opens the first project of a drop; false when it holds none.
    bool OpenDroppedProject(const QMimeData* data);
    void OnHelp();
    // Shows the current project's uncompiled help ("DocFiles") in the help
    // viewer; RefreshHelpPreview reads it again when it is shown.
    void OnPreviewHelp();
    void RefreshHelpPreview();
    // Where F1 looks for "Quillmate.chm", in order.
    QStringList GetHelpFileCandidates() const;

    // The project's own window (hidden unless asked for).
    CChildFrame* CreateProjectFrame(CQuillmateDoc* doc, bool bShow);
    // Closes every document window that belongs to the project.
    void CloseDocumentWindows(CQuillmateDoc* doc);

    // Per-node windows and HTML page windows live in the multiple-document
    // area (CNodeViews); these open them.
    void OpenNodeView(CQuillmateDoc& doc, CContTreeNode& node);
    void OpenFileListView(CQuillmateDoc& doc, CContTreeNode& node);
    bool OpenHtmlDocument(const QString& nativePath);
    void NewHtmlDocument();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The commands (CFrameActions), the keys of no menu item, the recent
    // files, and what each does.
    void CreateActions();
    void CreateKeys();
    void CreateRecentFileActions();
    void ConnectActions();
    void CreateMenus();
    bool CreateToolBar();
    bool CreateStatusBar();
    bool CreateBars();
    void ConnectTreeCommands();
    QMenu* CreateFileMenu(bool bProject);
    void UpdateRecentFileMenu();
    void UpdateRecentBookMenu();
    void UpdateWindowMenu(QMenu* menu);
    ICommandTarget* GetActiveTarget() const;
    void RouteCommand(int nId);
    void OnEditCommand(int nId);
    void OnNextPane(bool bForward);
    void OnWindowNew();
    // Ctrl+F4: closes the active document window and activates the one
    // used before it.
    void CloseActiveWindow();
    void OnArrangeIcons();
    void UpdateLockKeys();
    void ShowContextMenu(QWidget* source, const QPoint& pos);
    void UpdateTitle();
    // The edit commands follow the focused editor's selection and undo.
    void WatchFocusEditor(QWidget* focus);

    CFrameActions m_actions{this};
    QList<QAction*> m_recentActions;
    QAction* m_pRecentPlaceholder = nullptr;
    // "Recent Books": the compiled books opened in the help viewer.
    QMenu* m_pRecentBooksMenu = nullptr;
    QList<QMenu*> m_menusNoProject;
    QList<QMenu*> m_menusProject;
    QAction* m_pUndoSeparator = nullptr;
    QList<QAction*> m_windowListActions;
    bool m_bProjectMenu = false;
    bool m_bStartMaximized = false;

    QMdiArea* m_pMdiArea = nullptr;
    CNodeViews* m_pNodeViews = nullptr;
    QDockWidget* m_pWorkspaceBar = nullptr;
    QDockWidget* m_pOutputBar = nullptr;
    QTabWidget* m_pWorkspaceTabs = nullptr;
    QTabWidget* m_pOutputTabs = nullptr;
    CContentsTreeView* m_pContentsView = nullptr;
    std::unique_ptr<CEditCommands> m_pEditCommands;
    COutputForm* m_pOutputForm = nullptr;
    CLogGenerateDocForm* m_pGenerateDocForm = nullptr;
    CPageStatusWnd* m_pPageStatus = nullptr;
    CPageSearchWnd* m_pPageSearch = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QMenu* m_pContextMenu = nullptr;
    QLabel* m_pIdleLabel = nullptr;
    CRunCancelButton* m_pCancelButton = nullptr;
    IFrameOwner* m_pOwner;
    QMetaObject::Connection m_focusConnections[3];
    QList<QLabel*> m_lockPanes;
    std::unique_ptr<CLogPanes> m_pLogPanes;
    CMdiWindowHost m_windowHost;
    CNodeWindowKinds m_windowKinds;

    std::string m_strProjectName;
    std::string m_strDocumentName;
};

// The one main frame, or null before it is made and after it is gone.
CMainFrame* GetMainFrame();
