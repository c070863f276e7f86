#include "MainFrm.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "AppIcons.h"
#include "AppLanguage.h"
#include "AppSettings.h"
#include "AppText.h"
#include "ChildFrm.h"
#include "CommandIds.h"
#include "CommandTarget.h"
#include "ContentsTreeView.h"
#include "ContentsUndo.h"
#include "CurrentProject.h"
#include "DroppedFiles.h"
#include "EditCommands.h"
#include "FrameOwner.h"
#include "GbText.h"
#include "HelpViewerWnd.h"
#include "LockKeyState.h"
#include "LogGenerateDocForm.h"
#include "LogPanes.h"
#include "NodeChildFrame.h"
#include "NodeViews.h"
#include "OutputForm.h"
#include "PageEditorWnd.h"
#include "PageSearchWnd.h"
#include "PageStatusWnd.h"
#include "QuillmateView.h"
#include "RunCancelButton.h"
#include "ShellLauncher.h"
#include "WindowPlacement.h"
#include "model/ContTreeNode.h"
#include "project/QuillmateDoc.h"

namespace {

CMainFrame* g_pMainFrame = nullptr;

constexpr const char* SETTINGS_SECTION = "Settings";
constexpr const char* PLACEMENT_ENTRY = "placement";
constexpr const char* HELP_FILE = "Quillmate.chm";
constexpr const char* HELP_FILE_EN = "Quillmate_en.chm";

void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, QStringLiteral("Quillmate"), text, QMessageBox::NoButton, parent);
    box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

CMainFrame* GetMainFrame()
{
    return g_pMainFrame;
}

CMainFrame::CMainFrame(IFrameOwner* owner) : m_pOwner(owner)
{
    g_pMainFrame = this;
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(CAppIcons::GetProgramIcon());
    setAcceptDrops(false);
}

CMainFrame::~CMainFrame()
{
    // The children go after this destructor; their focus and activation
    // changes on the way must not reach a half-destroyed frame.
    disconnect(qApp, nullptr, this, nullptr);
    if (m_pMdiArea != nullptr)
        disconnect(m_pMdiArea, nullptr, this, nullptr);
    if (m_pNodeViews != nullptr)
        disconnect(m_pNodeViews, nullptr, this, nullptr);
    for (const QMetaObject::Connection& connection : m_focusConnections)
        disconnect(connection);
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

bool CMainFrame::Create()
{
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setObjectName(QStringLiteral("MdiArea"));
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdiArea);
    m_pNodeViews = new CNodeViews(m_pMdiArea, &m_windowHost, m_windowKinds, this);

    CreateActions();
    if (!CreateToolBar()) {
        qWarning("Failed to create toolbar");
        return false;
    }
    if (!CreateStatusBar()) {
        qWarning("Failed to create status bar");
        return false;
    }
    if (!CreateBars())
        return false;
    CreateMenus();
    ConnectTreeCommands();
    m_pPageStatus = new CPageStatusWnd(m_pNodeViews, m_pLogPanes.get(), this);
    addDockWidget(Qt::BottomDockWidgetArea, m_pPageStatus);
    m_pPageStatus->hide();
    connect(GetAction(ID_PAGE_STATUS), &QAction::triggered, m_pPageStatus,
            &CPageStatusWnd::ShowStatus);
    ShowProjectMenu(false);
    setAcceptDrops(true);

    // The first window is centred on the screen and no larger than it: at a
    // large scale 1024x720 logical pixels may not fit.
    const QRect area = CWindowPlacement::GetClientArea(*this, CWindowPlacement::GetLandingArea({}));
    QRect first(QPoint(), QSize(1024, 720));
    first.moveCenter(area.center());
    setGeometry(CWindowPlacement::FitInto(first, area));
    LoadPlacement();
    UpdateTitle();

    connect(m_pNodeViews, &CNodeViews::CommandStateChanged, this, &CMainFrame::UpdateCommandUI);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focus) {
        if (m_pEditCommands != nullptr)
            m_pEditCommands->NoteFocus(focus);
        WatchFocusEditor(focus);
        UpdateCommandUI();
    });
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateCommandUI);
    // Only a node's window names a node; any other one, or none, leaves no
    // name behind, such as that of a node just deleted with its window.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (dynamic_cast<CNodeChildFrame*>(window) == nullptr)
            SetDocumentName({});
        // A window's own menu also claims Ctrl+F4; two claims cancel each
        // other, so the frame's key alone stays.
        if (window != nullptr && window->systemMenu() != nullptr) {
            for (QAction* action : window->systemMenu()->actions()) {
                QList<QKeySequence> keys = action->shortcuts();
                if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) > 0)
                    action->setShortcuts(keys);
            }
        }
    });
    UpdateCommandUI();
    return true;
}

QAction* CMainFrame::GetAction(int nId) const
{
    return m_actions.Get(nId);
}

void CMainFrame::CreateActions()
{
    m_actions.Create();
    // Texts of this window's own, in its translation context.
    GetAction(ID_EDIT_PAGE)->setText(tr("在 Quillmate 中编辑页面"));
    GetAction(ID_PREVIEW_HELP)->setText(tr("预览帮助"));
    CreateKeys();
    CreateRecentFileActions();
    ConnectActions();
}

void CMainFrame::CreateKeys()
{
    // The menu item names no key; the accelerator table has Alt+Enter for it.
    auto* nodePropertyKey = new QAction(this);
    nodePropertyKey->setObjectName(QStringLiteral("ACCEL_%1").arg(ID_NODE_PROPERTY));
    nodePropertyKey->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    connect(nodePropertyKey, &QAction::triggered, this, [this] {
        QAction* command = GetAction(ID_NODE_PROPERTY);
        UpdateCommandUI();
        if (command->isEnabled())
            command->trigger();
    });
    addAction(nodePropertyKey);
    // The document windows' keys.
    const std::pair<QKeySequence, std::function<void()>> windowKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_F4), [this] { CloseActiveWindow(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_F6), [this] { m_pMdiArea->activateNextSubWindow(); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
         [this] { m_pMdiArea->activatePreviousSubWindow(); }},
    };
    for (const auto& [key, slot] : windowKeys) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("ACCEL_WINDOW_%1").arg(key.toString()));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    }
}

void CMainFrame::CreateRecentFileActions()
{
    m_pRecentPlaceholder = new QAction(Tr(TXT_CMD_FILE_MRU), this);
    m_pRecentPlaceholder->setObjectName(QStringLiteral("ID_%1").arg(ID_FILE_MRU_FILE1));
    m_pRecentPlaceholder->setEnabled(false);
    for (int i = 0; i < RECENT_FILE_COUNT; ++i) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("MRU_%1").arg(i + 1));
        action->setStatusTip(Tr(TXT_PROMPT_FILE_MRU));
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, i] {
            if (m_pOwner != nullptr)
                m_pOwner->OpenRecentFile(i);
        });
        m_recentActions.append(action);
    }
}

void CMainFrame::ConnectActions()
{
    connect(GetAction(ID_FILE_SAVE), &QAction::triggered, this, &CMainFrame::OnFileSave);
    connect(GetAction(ID_FILE_SAVE_ALL), &QAction::triggered, this, &CMainFrame::OnFileSaveAll);
    connect(GetAction(ID_FIND_IN_PAGES), &QAction::triggered, this, &CMainFrame::OnFindInPages);
    connect(GetAction(ID_HELP), &QAction::triggered, this, &CMainFrame::OnHelp);
    connect(GetAction(ID_APP_EXIT), &QAction::triggered, this, &QWidget::close);
    for (int nId : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_ADD_FILES, ID_REMOVE_FILE})
        connect(GetAction(nId), &QAction::triggered, this, [this, nId] { RouteCommand(nId); });
    for (int nId : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        connect(GetAction(nId), &QAction::triggered, this, [this, nId] { OnEditCommand(nId); });
    connect(GetAction(ID_NEXT_PANE), &QAction::triggered, this, [this] { OnNextPane(true); });
    connect(GetAction(ID_PREV_PANE), &QAction::triggered, this, [this] { OnNextPane(false); });
    connect(GetAction(ID_WINDOW_NEW), &QAction::triggered, this, &CMainFrame::OnWindowNew);
    connect(GetAction(ID_WINDOW_CASCADE), &QAction::triggered, this,
            [this] { m_pMdiArea->cascadeSubWindows(); });
    connect(GetAction(ID_WINDOW_TILE_HORZ), &QAction::triggered, this,
            [this] { m_pMdiArea->tileSubWindows(); });
    connect(GetAction(ID_WINDOW_ARRANGE), &QAction::triggered, this, &CMainFrame::OnArrangeIcons);
}

QMenu* CMainFrame::CreateFileMenu(bool bProject)
{
    auto* menu = new QMenu(Tr(TXT_MENU_FILE), this);
    menu->addAction(GetAction(ID_FILE_NEW));
    menu->addAction(GetAction(ID_FILE_OPEN));
    if (bProject) {
        menu->addAction(GetAction(ID_FILE_CLOSE));
        menu->addAction(GetAction(ID_FILE_SAVE));
        menu->addAction(GetAction(ID_FILE_SAVE_ALL));
        menu->addSeparator();
        menu->addAction(GetAction(ID_FILE_PRINT));
        menu->addAction(GetAction(ID_FILE_PRINT_PREVIEW));
    } else {
        menu->addSeparator();
    }
    menu->addAction(GetAction(ID_FILE_PRINT_SETUP));
    menu->addSeparator();
    menu->addAction(m_pRecentPlaceholder);
    menu->addActions(m_recentActions);
    menu->addSeparator();
    // One list of books for both File menus.
    if (m_pRecentBooksMenu == nullptr) {
        m_pRecentBooksMenu = new QMenu(Tr(TXT_CMD_RECENT_BOOKS), this);
        m_pRecentBooksMenu->setObjectName(QStringLiteral("RecentBooksMenu"));
        connect(m_pRecentBooksMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateRecentBookMenu);
    }
    menu->addMenu(m_pRecentBooksMenu);
    menu->addSeparator();
    menu->addAction(GetAction(ID_APP_EXIT));
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateRecentFileMenu);
    return menu;
}

void CMainFrame::CreateMenus()
{
    // One submenu in both View menus: the language can be switched before
    // any project is open.
    auto* language = new QMenu(Tr(TXT_MENU_LANGUAGE), this);
    language->setObjectName(QStringLiteral("LanguageMenu"));
    language->addAction(GetAction(ID_LANGUAGE_SYSTEM));
    language->addSeparator();
    language->addAction(GetAction(ID_LANGUAGE_CHINESE));
    language->addAction(GetAction(ID_LANGUAGE_ENGLISH));
    auto makeViewMenu = [this, language] {
        auto* menu = new QMenu(Tr(TXT_MENU_VIEW), this);
        menu->addAction(GetAction(ID_VIEW_TOOLBAR));
        menu->addAction(GetAction(ID_VIEW_STATUS_BAR));
        menu->addSeparator();
        menu->addAction(GetAction(ID_VIEW_WORKSPACE));
        menu->addAction(GetAction(ID_VIEW_OUTPUT));
        menu->addSeparator();
        menu->addMenu(language);
        // The checks follow the panes however they were closed.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        return menu;
    };

    // The menus while no project is open.
    m_menusNoProject.append(CreateFileMenu(false));
    m_menusNoProject.append(makeViewMenu());
    // The Help menu reads the same with or without a project.
    auto* helpNoProject = new QMenu(Tr(TXT_MENU_HELP), this);
    helpNoProject->addAction(GetAction(ID_HELP));
    helpNoProject->addSeparator();
    helpNoProject->addAction(GetAction(ID_APP_ABOUT));
    m_menusNoProject.append(helpNoProject);

    // The menus while a project is open.
    m_menusProject.append(CreateFileMenu(true));
    auto* edit = new QMenu(Tr(TXT_MENU_EDIT), this);
    edit->addAction(GetAction(ID_EDIT_UNDO));
    edit->addAction(GetAction(ID_EDIT_REDO));
    m_pUndoSeparator = edit->addSeparator();
    edit->addAction(GetAction(ID_EDIT_CUT));
    edit->addAction(GetAction(ID_EDIT_COPY));
    edit->addAction(GetAction(ID_EDIT_PASTE));
    edit->addSeparator();
    edit->addAction(GetAction(ID_FIND_IN_PAGES));
    edit->addSeparator();
    edit->addAction(GetAction(ID_SORT_CHILDREN));
    edit->addAction(GetAction(ID_DELETE_NODE));
    edit->addAction(GetAction(ID_NODE_PROPERTY));
    edit->addSeparator();
    edit->addAction(GetAction(ID_MOVE_UP));
    edit->addAction(GetAction(ID_MOVE_DOWN));
    edit->addAction(GetAction(ID_OPTIONS));
    m_menusProject.append(edit);
    m_menusProject.append(makeViewMenu());
    auto* project = new QMenu(Tr(TXT_MENU_PROJECT), this);
    project->addAction(GetAction(ID_PROJECT_SETTINGS));
    project->addAction(GetAction(ID_GENERATE_HELP_FILES));
    project->addAction(GetAction(ID_COMPILE_HELP));
    project->addAction(GetAction(ID_PUBLISH_SITE));
    project->addAction(GetAction(ID_GENERATE_DOC));
    project->addAction(GetAction(ID_PREVIEW_HELP));
    project->addAction(GetAction(ID_PAGE_STATUS));
    project->addAction(GetAction(ID_WINDOW_TYPES));
    m_menusProject.append(project);
    auto* window = new QMenu(Tr(TXT_MENU_WINDOW), this);
    window->addAction(GetAction(ID_WINDOW_NEW));
    window->addAction(GetAction(ID_WINDOW_CASCADE));
    window->addAction(GetAction(ID_WINDOW_TILE_HORZ));
    window->addAction(GetAction(ID_WINDOW_ARRANGE));
    connect(window, &QMenu::aboutToShow, this, [this, window] { UpdateWindowMenu(window); });
    m_menusProject.append(window);
    auto* helpProject = new QMenu(Tr(TXT_MENU_HELP), this);
    helpProject->addAction(GetAction(ID_HELP));
    helpProject->addSeparator();
    helpProject->addAction(GetAction(ID_APP_ABOUT));
    m_menusProject.append(helpProject);

    // The context menu of both docking bars and of the tree.
    m_pContextMenu = new QMenu(this);
    m_pContextMenu->setObjectName(QStringLiteral("BarContextMenu"));
    m_pContextMenu->addAction(GetAction(ID_VIEW_WORKSPACE));
    m_pContextMenu->addAction(GetAction(ID_VIEW_OUTPUT));
    m_pContextMenu->addAction(GetAction(ID_INSERT_NODE));
    m_pContextMenu->addAction(GetAction(ID_DELETE_NODE));
    m_pContextMenu->addAction(GetAction(ID_NODE_PROPERTY));
    m_pContextMenu->addAction(GetAction(ID_SORT_CHILDREN));
    m_pContextMenu->addSeparator();
    m_pContextMenu->addAction(GetAction(ID_SHOW_CLASS_LIST));
    m_pContextMenu->addAction(GetAction(ID_SHOW_FILE_LIST));
    m_pContextMenu->addSeparator();
    m_pContextMenu->addAction(GetAction(ID_GENERATE_DOC));
    m_pContextMenu->addAction(GetAction(ID_EDIT_TARGET));
    m_pContextMenu->addAction(GetAction(ID_EDIT_PAGE));
    m_pContextMenu->addAction(GetAction(ID_BROWSE_TARGET));
}

bool CMainFrame::CreateToolBar()
{
    m_pToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_pToolBar->setObjectName(QStringLiteral("MainToolBar"));
    m_pToolBar->setIconSize(QSize(16, 16));
    m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_pToolBar->setMovable(true);
    const int buttons[] = {ID_FILE_NEW,
                           ID_FILE_OPEN,
                           ID_FILE_SAVE,
                           0,
                           ID_EDIT_CUT,
                           ID_EDIT_COPY,
                           ID_EDIT_PASTE,
                           0,
                           ID_FILE_PRINT,
                           0,
                           ID_GENERATE_HELP_FILES,
                           ID_COMPILE_HELP,
                           ID_GENERATE_DOC,
                           ID_MOVE_UP,
                           ID_MOVE_DOWN,
                           ID_ADD_FILES,
                           ID_REMOVE_FILE,
                           0,
                           ID_APP_ABOUT};
    for (int nId : buttons) {
        if (nId == 0)
            m_pToolBar->addSeparator();
        else
            m_pToolBar->addAction(GetAction(nId));
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);

    QAction* toggle = GetAction(ID_VIEW_TOOLBAR);
    connect(toggle, &QAction::triggered, m_pToolBar, &QWidget::setVisible);
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_pIdleLabel = new QLabel(Tr(TXT_STATUS_READY), bar);
    m_pIdleLabel->setObjectName(QStringLiteral("IdleLabel"));
    bar->addWidget(m_pIdleLabel, 1);
    m_pCancelButton = new CRunCancelButton(bar);
    bar->addPermanentWidget(m_pCancelButton);
    // The lock-key indicators follow the keyboard where the window system
    // tells (UpdateLockKeys); elsewhere they are hidden.
    for (const char* text : {TXT_STATUS_CAPS, TXT_STATUS_NUM, TXT_STATUS_SCROLL}) {
        auto* pane = new QLabel(Tr(text), bar);
        m_lockPanes.append(pane);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(pane->text()) + 12);
        pane->setEnabled(false);
        bar->addPermanentWidget(pane);
    }
    connect(GetAction(ID_VIEW_STATUS_BAR), &QAction::triggered, bar, &QWidget::setVisible);
    UpdateLockKeys();
    return true;
}

bool CMainFrame::CreateBars()
{
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    m_pWorkspaceBar = new QDockWidget(Tr(TXT_BAR_WORKSPACE), this);
    m_pWorkspaceBar->setObjectName(QStringLiteral("Workspace"));
    m_pWorkspaceBar->setAllowedAreas(Qt::AllDockWidgetAreas);
    m_pWorkspaceTabs = new QTabWidget(m_pWorkspaceBar);
    m_pWorkspaceTabs->setObjectName(QStringLiteral("WorkspaceTabs"));
    m_pWorkspaceTabs->setTabPosition(QTabWidget::South);
    m_pContentsView = new CContentsTreeView(m_pNodeViews, m_pWorkspaceTabs);
    m_pEditCommands = std::make_unique<CEditCommands>(m_pNodeViews->GetUndo(), m_pContentsView);
    connect(&m_pNodeViews->GetUndo().GetStack(), &QUndoStack::indexChanged, this,
            &CMainFrame::UpdateCommandUI);
    m_pWorkspaceTabs->addTab(m_pContentsView, CAppIcons::GetTreeIcon(CAppIcons::TREE_CHAPTER),
                             Tr(TXT_TAB_CONTENTS));
    m_pWorkspaceBar->setWidget(m_pWorkspaceTabs);
    addDockWidget(Qt::LeftDockWidgetArea, m_pWorkspaceBar);

    m_pOutputBar = new QDockWidget(Tr(TXT_BAR_OUTPUT), this);
    m_pOutputBar->setObjectName(QStringLiteral("Output"));
    m_pOutputBar->setAllowedAreas(Qt::AllDockWidgetAreas);
    m_pOutputTabs = new QTabWidget(m_pOutputBar);
    m_pOutputTabs->setObjectName(QStringLiteral("OutputTabs"));
    m_pOutputTabs->setTabPosition(QTabWidget::South);
    m_pOutputForm = new COutputForm(m_pOutputTabs);
    m_pGenerateDocForm = new CLogGenerateDocForm(m_pOutputTabs);
    m_pOutputTabs->addTab(m_pOutputForm, Tr(TXT_TAB_LOG));
    m_pOutputTabs->addTab(m_pGenerateDocForm, Tr(TXT_TAB_GENERATE_DOC));
    m_pOutputBar->setWidget(m_pOutputTabs);
    addDockWidget(Qt::BottomDockWidgetArea, m_pOutputBar);

    resizeDocks({m_pWorkspaceBar}, {220}, Qt::Horizontal);
    resizeDocks({m_pOutputBar}, {200}, Qt::Vertical);

    m_pLogPanes = std::make_unique<CLogPanes>(m_pOutputForm, m_pGenerateDocForm, m_pOutputTabs,
                                              statusBar(), m_pCancelButton);

    for (QWidget* source :
         {static_cast<QWidget*>(m_pWorkspaceBar), static_cast<QWidget*>(m_pOutputBar),
          static_cast<QWidget*>(m_pWorkspaceTabs->tabBar()),
          static_cast<QWidget*>(m_pOutputTabs->tabBar()), static_cast<QWidget*>(m_pContentsView)}) {
        source->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(source, &QWidget::customContextMenuRequested, this,
                [this, source](const QPoint& pos) { ShowContextMenu(source, pos); });
    }
    connect(GetAction(ID_VIEW_WORKSPACE), &QAction::triggered, m_pWorkspaceBar,
            &QWidget::setVisible);
    connect(GetAction(ID_VIEW_OUTPUT), &QAction::triggered, m_pOutputBar, &QWidget::setVisible);
    return true;
}

void CMainFrame::ConnectTreeCommands()
{
    CContentsTreeView* tree = m_pContentsView;
    const std::pair<int, void (CContentsTreeView::*)()> commands[] = {
        {ID_INSERT_NODE, &CContentsTreeView::OnInsertNode},
        {ID_NODE_PROPERTY, &CContentsTreeView::OnNodeProperty},
        {ID_DELETE_NODE, &CContentsTreeView::OnDeleteNode},
        {ID_MOVE_UP, &CContentsTreeView::OnMoveUp},
        {ID_MOVE_DOWN, &CContentsTreeView::OnMoveDown},
        {ID_SORT_CHILDREN, &CContentsTreeView::OnSortChildren},
        {ID_GENERATE_DOC, &CContentsTreeView::OnGenerateDoc},
        {ID_SHOW_CLASS_LIST, &CContentsTreeView::OnShowClassList},
        {ID_SHOW_FILE_LIST, &CContentsTreeView::OnShowFileList},
        {ID_BROWSE_TARGET, &CContentsTreeView::OnBrowseTarget},
        {ID_EDIT_TARGET, &CContentsTreeView::OnEditTarget},
        {ID_EDIT_PAGE, &CContentsTreeView::OnEditPage},
    };
    for (const auto& [nId, handler] : commands) {
        connect(GetAction(nId), &QAction::triggered, tree, handler);
        connect(GetAction(nId), &QAction::triggered, this, &CMainFrame::UpdateCommandUI);
    }

    // Alt+A inserts a chapter while the tree has the focus.
    QAction* insert = GetAction(ID_INSERT_NODE);
    removeAction(insert);
    insert->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    insert->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tree->addAction(insert);

    connect(GetAction(ID_PREVIEW_HELP), &QAction::triggered, this, &CMainFrame::OnPreviewHelp);
    // Queued: the generation commands run first, whoever connected them.
    for (int nId : {ID_GENERATE_DOC, ID_GENERATE_HELP_FILES})
        connect(GetAction(nId), &QAction::triggered, this, &CMainFrame::RefreshHelpPreview,
                Qt::QueuedConnection);

    connect(m_pNodeViews, &CNodeViews::PageSaved, this, &CMainFrame::RefreshHelpPreview);
    connect(m_pNodeViews, &CNodeViews::DocumentNameChanged, this,
            [this](const std::string& name) { SetDocumentName(name); });
}

void CMainFrame::ShowContextMenu(QWidget* source, const QPoint& pos)
{
    if (source == m_pContentsView) {
        // The command acts on the item under the mouse.
        if (QTreeWidgetItem* item = m_pContentsView->itemAt(pos))
            m_pContentsView->setCurrentItem(item);
    }
    UpdateCommandUI();
    QPoint global = source->mapToGlobal(pos);
    if (source == m_pContentsView)
        global = m_pContentsView->viewport()->mapToGlobal(pos);
    m_pContextMenu->exec(global);
}

void CMainFrame::ShowProjectMenu(bool bProject)
{
    if (bProject == m_bProjectMenu && !menuBar()->actions().isEmpty())
        return;
    m_bProjectMenu = bProject;
    menuBar()->clear();
    for (QMenu* menu : bProject ? m_menusProject : m_menusNoProject)
        menuBar()->addMenu(menu);
}

void CMainFrame::UpdateRecentFileMenu()
{
    const QStringList names = m_pOwner != nullptr ? m_pOwner->GetRecentFileNames() : QStringList();
    const int nCount = static_cast<int>(names.size());
    m_pRecentPlaceholder->setVisible(nCount == 0);
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        if (i < nCount) {
            QString name = names[i];
            name.replace(QLatin1Char('&'), QLatin1String("&&"));
            action->setText(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(name));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
}

void CMainFrame::UpdateRecentBookMenu()
{
    m_pRecentBooksMenu->clear();
    const QStringList names = m_pOwner != nullptr ? m_pOwner->GetRecentBookNames() : QStringList();
    if (names.isEmpty())
        m_pRecentBooksMenu->addAction(Tr(TXT_RECENT_BOOKS_EMPTY))->setEnabled(false);
    for (int i = 0; i < names.size(); ++i) {
        QString name = names[i];
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action =
            m_pRecentBooksMenu->addAction(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(name));
        action->setObjectName(QStringLiteral("RecentBook_%1").arg(i + 1));
        connect(action, &QAction::triggered, this, [this, i] {
            if (m_pOwner != nullptr)
                m_pOwner->OpenRecentBook(i);
        });
    }
}

void CMainFrame::UpdateWindowMenu(QMenu* menu)
{
    for (QAction* action : m_windowListActions) {
        menu->removeAction(action);
        action->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList();
    int nNumber = 0;
    for (QMdiSubWindow* window : windows) {
        if (window->isHidden())
            continue;
        if (nNumber == 0)
            m_windowListActions.append(menu->addSeparator());
        ++nNumber;
        auto* action =
            menu->addAction(QStringLiteral("&%1 %2").arg(nNumber).arg(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == m_pMdiArea->activeSubWindow());
        connect(action, &QAction::triggered, this,
                [this, window] { m_pMdiArea->setActiveSubWindow(window); });
        m_windowListActions.append(action);
    }
}

ICommandTarget* CMainFrame::GetActiveTarget() const
{
    QMdiSubWindow* window = m_pMdiArea->activeSubWindow();
    if (window == nullptr || window->isHidden())
        return nullptr;
    if (auto* target = dynamic_cast<ICommandTarget*>(window))
        return target;
    return dynamic_cast<ICommandTarget*>(window->widget());
}

void CMainFrame::RouteCommand(int nId)
{
    if (ICommandTarget* target = GetActiveTarget())
        target->OnCommand(nId);
}

void CMainFrame::OnEditCommand(int nId)
{
    if (ICommandTarget* target = GetActiveTarget()) {
        if (target->IsCommandEnabled(nId) && target->OnCommand(nId))
            return;
    }
    if (m_pEditCommands != nullptr)
        m_pEditCommands->Run(nId);
}

void CMainFrame::OnNextPane(bool bForward)
{
    QList<QWidget*> panes{m_pContentsView, m_pOutputTabs->currentWidget()};
    if (QMdiSubWindow* window = m_pMdiArea->activeSubWindow())
        panes.append(window->widget());
    QWidget* focus = QApplication::focusWidget();
    int nCurrent = -1;
    for (int i = 0; i < panes.size(); ++i) {
        if (panes[i] != nullptr && (panes[i] == focus || panes[i]->isAncestorOf(focus)))
            nCurrent = i;
    }
    for (int step = 1; step <= panes.size(); ++step) {
        int i = (nCurrent + (bForward ? step : -step) + 2 * panes.size()) % panes.size();
        QWidget* pane = panes[i];
        if (pane == nullptr || !pane->isVisible())
            continue;
        if (auto* form = qobject_cast<CLogPaneForm*>(pane))
            pane = form->GetEdit();
        pane->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void CMainFrame::CloseActiveWindow()
{
    const QPointer<QMdiSubWindow> closing = m_pMdiArea->activeSubWindow();
    if (closing == nullptr)
        return;
    m_pMdiArea->closeActiveSubWindow();
    // A window that stayed (its editor kept unsaved edits) stays active.
    if (closing != nullptr && closing->isVisible())
        return;
    // The area leaves no window active once the active one is gone: the
    // window used before it takes over, so that the key goes on closing.
    const QList<QMdiSubWindow*> windows =
        m_pMdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (*it != closing && (*it)->isVisible()) {
            m_pMdiArea->setActiveSubWindow(*it);
            return;
        }
    }
}

void CMainFrame::OnWindowNew()
{
    if (CQuillmateDoc* doc = GetCurrentDoc())
        CreateProjectFrame(doc, true);
}

void CMainFrame::OnArrangeIcons()
{
    // Minimised windows are lined up along the bottom of the area.
    const QRect area = m_pMdiArea->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList()) {
        if (!window->isMinimized() || window->isHidden())
            continue;
        const QSize size = window->size();
        window->move(x, area.bottom() - size.height() + 1);
        x += size.width();
    }
}

void CMainFrame::UpdateCommandUI()
{
    CQuillmateDoc* doc = GetCurrentDoc();
    const bool bProject = doc != nullptr;
    auto enable = [this](int nId, bool bEnable) {
        if (QAction* action = GetAction(nId))
            action->setEnabled(bEnable);
    };

    CPageEditorWnd* editor = CPageEditorWnd::GetActiveEditor(m_pMdiArea);
    // Save takes the active page when it has edits, the project otherwise, so
    // that it is there whenever the title shows a change.
    const bool bProjectModified = bProject && doc->IsModified();
    enable(ID_FILE_SAVE, (editor != nullptr && editor->IsModified()) || bProjectModified);
    enable(ID_FILE_SAVE_ALL, bProjectModified || CPageEditorWnd::IsAnyModified(m_pMdiArea));
    enable(ID_FILE_CLOSE, bProject);
    for (int nId :
         {ID_INSERT_NODE, ID_NODE_PROPERTY, ID_DELETE_NODE, ID_MOVE_UP, ID_MOVE_DOWN,
          ID_SORT_CHILDREN, ID_SHOW_CLASS_LIST, ID_SHOW_FILE_LIST, ID_BROWSE_TARGET, ID_EDIT_TARGET,
          ID_PROJECT_SETTINGS, ID_GENERATE_HELP_FILES, ID_COMPILE_HELP, ID_PUBLISH_SITE,
          ID_WINDOW_TYPES, ID_WINDOW_NEW, ID_EDIT_PAGE, ID_PREVIEW_HELP, ID_PAGE_STATUS})
        enable(nId, bProject);

    ICommandTarget* target = GetActiveTarget();
    for (int nId : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_ADD_FILES, ID_REMOVE_FILE})
        enable(nId, target != nullptr && target->IsCommandEnabled(nId));
    for (int nId : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        enable(nId, (target != nullptr && target->IsCommandEnabled(nId)) ||
                        (m_pEditCommands != nullptr && m_pEditCommands->IsEnabled(nId)));

    const bool bUndo = m_pEditCommands != nullptr && m_pEditCommands->IsUndoOffered(bProject);
    for (int nId : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
        GetAction(nId)->setVisible(bUndo);
        if (m_pEditCommands != nullptr)
            GetAction(nId)->setText(m_pEditCommands->GetText(nId));
    }
    if (m_pUndoSeparator != nullptr)
        m_pUndoSeparator->setVisible(bUndo);

    GetAction(ID_VIEW_TOOLBAR)->setChecked(m_pToolBar->isVisibleTo(this));
    GetAction(ID_VIEW_STATUS_BAR)->setChecked(statusBar()->isVisibleTo(this));
    GetAction(ID_VIEW_WORKSPACE)->setChecked(m_pWorkspaceBar->isVisibleTo(this));
    GetAction(ID_VIEW_OUTPUT)->setChecked(m_pOutputBar->isVisibleTo(this));
    const int nLanguage = CAppLanguage::GetChoice();
    GetAction(ID_LANGUAGE_SYSTEM)->setChecked(nLanguage == CAppLanguage::LANGUAGE_SYSTEM);
    GetAction(ID_LANGUAGE_CHINESE)->setChecked(nLanguage == CAppLanguage::LANGUAGE_CHINESE);
    GetAction(ID_LANGUAGE_ENGLISH)->setChecked(nLanguage == CAppLanguage::LANGUAGE_ENGLISH);
    // The modified mark follows the project, whichever command changed it.
    UpdateTitle();
    UpdateLockKeys();
}

void CMainFrame::UpdateLockKeys()
{
    const std::optional<int> state = CLockKeyState::Read();
    const int bits[] = {CLockKeyState::CAPS_LOCK, CLockKeyState::NUM_LOCK,
                        CLockKeyState::SCROLL_LOCK};
    for (int i = 0; i < m_lockPanes.size() && i < 3; ++i) {
        m_lockPanes[i]->setVisible(state.has_value());
        m_lockPanes[i]->setEnabled(state.has_value() && (*state & bits[i]) != 0);
    }
}

void CMainFrame::WatchFocusEditor(QWidget* focus)
{
    for (QMetaObject::Connection& connection : m_focusConnections)
        disconnect(connection);
    auto update = [this] { UpdateCommandUI(); };
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        m_focusConnections[0] = connect(line, &QLineEdit::selectionChanged, this, update);
        m_focusConnections[1] = connect(line, &QLineEdit::textChanged, this, update);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        m_focusConnections[0] = connect(plain, &QPlainTextEdit::copyAvailable, this, update);
        m_focusConnections[1] = connect(plain, &QPlainTextEdit::undoAvailable, this, update);
        m_focusConnections[2] = connect(plain, &QPlainTextEdit::modificationChanged, this, update);
    } else if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
        m_focusConnections[0] = connect(rich, &QTextEdit::copyAvailable, this, update);
        m_focusConnections[1] = connect(rich, &QTextEdit::undoAvailable, this, update);
    }
}

void CMainFrame::SetProjectName(std::string_view name)
{
    m_strProjectName = name;
    m_strDocumentName.clear();
    UpdateTitle();
}

void CMainFrame::SetDocumentName(std::string_view name)
{
    m_strDocumentName = name;
    UpdateTitle();
}

QString CMainFrame::GetTitleText() const
{
    std::string title;
    if (!m_strProjectName.empty()) {
        title = m_strProjectName;
        const CQuillmateDoc* doc = GetCurrentDoc();
        if (doc != nullptr && doc->IsModified())
            title += '*';
        title += " - ";
    }
    title += "Quillmate";
    if (!m_strDocumentName.empty())
        title += " - [" + m_strDocumentName + "]";
    return FromGb(title);
}

void CMainFrame::UpdateTitle()
{
    const QString title = GetTitleText();
    if (title != windowTitle())
        setWindowTitle(title);
}

void CMainFrame::LoadPlacement()
{
    CWindowPlacement placement;
    const QByteArray bytes = CAppSettings::GetProfileBinary(SETTINGS_SECTION, PLACEMENT_ENTRY);
    // A record of another size is not ours to interpret; the default stays.
    if (bytes.isNull() || !placement.FromBytes(bytes))
        return;
    m_bStartMaximized = placement.Apply(*this);
}

void CMainFrame::SavePlacement()
{
    const CWindowPlacement placement = CWindowPlacement::Capture(*this);
    CAppSettings::WriteProfileBinary(SETTINGS_SECTION, PLACEMENT_ENTRY, placement.ToBytes());
}

bool CMainFrame::OpenDroppedProject(const QMimeData* data)
{
    const QStringList projects = CDroppedFiles::GetProjects(data);
    if (projects.isEmpty())
        return false;
    emit m_pNodeViews->ProjectOpenRequested(projects.first());
    return true;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!CDroppedFiles::GetProjects(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event)
{
    if (!CDroppedFiles::GetProjects(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    if (OpenDroppedProject(event->mimeData()))
        event->acceptProposedAction();
}

void CMainFrame::OnFileSave()
{
    CPageEditorWnd* editor = CPageEditorWnd::GetActiveEditor(m_pMdiArea);
    if (editor != nullptr && editor->IsModified()) {
        editor->Save();
        UpdateCommandUI();
        return;
    }
    CQuillmateDoc* doc = GetCurrentDoc();
    if (m_pOwner != nullptr && doc != nullptr && doc->IsModified())
        m_pOwner->SaveCurrentProject();
    UpdateCommandUI();
}

void CMainFrame::OnFileSaveAll()
{
    // A page that cannot be saved stops the rest: its message box is up, and
    // the author decides what to do before anything else is written.
    if (CPageEditorWnd::SaveAll(m_pMdiArea)) {
        CQuillmateDoc* doc = GetCurrentDoc();
        if (m_pOwner != nullptr && doc != nullptr && doc->IsModified())
            m_pOwner->SaveCurrentProject();
    }
    UpdateCommandUI();
}

void CMainFrame::OnFindInPages()
{
    if (m_pPageSearch == nullptr) {
        m_pPageSearch =
            new CPageSearchWnd([]() -> const CQuillmateDoc* { return GetCurrentDoc(); }, this);
        addDockWidget(Qt::BottomDockWidgetArea, m_pPageSearch);
        // The hits want the width of the window, as the Log has it.
        if (m_pOutputBar != nullptr)
            tabifyDockWidget(m_pOutputBar, m_pPageSearch);
        connect(m_pPageSearch, &CPageSearchWnd::HitActivated, this,
                [this](const std::string& page, int line, int column, const QString& text,
                       bool bMatchCase) {
                    CPageEditorWnd* editor = m_pNodeViews->OpenPageEditor(
                        page, QFileInfo(NativeFromModel(page)).completeBaseName());
                    if (editor != nullptr)
                        editor->GoToHit(line, column, text, bMatchCase);
                });
    }
    // What the editor has selected is what the author most likely looks for.
    if (CPageEditorWnd* editor = CPageEditorWnd::GetActiveEditor(m_pMdiArea); editor != nullptr) {
        const QString selected = editor->GetEditor()->textCursor().selectedText();
        if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
            m_pPageSearch->GetSearchEdit()->setText(selected);
    }
    m_pPageSearch->show();
    m_pPageSearch->raise();
    m_pPageSearch->GetSearchEdit()->setFocus();
    m_pPageSearch->GetSearchEdit()->selectAll();
}

QStringList CMainFrame::GetHelpFileCandidates() const
{
    // Under the English interface the English edition comes first; the
    // Chinese one still serves where it is the only one.
    QStringList names;
    if (CAppLanguage::IsEnglishInterface())
        names.append(QLatin1String(HELP_FILE_EN));
    names.append(QLatin1String(HELP_FILE));
    const QString appDir = QCoreApplication::applicationDirPath();
    QStringList folders{appDir + QLatin1Char('/'),
                        QDir::cleanPath(appDir + QLatin1String("/../share/quillmate")) +
                            QLatin1Char('/')};
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(folder + QLatin1String("/quillmate/"));
    QStringList candidates;
    for (const QString& name : names) {
        for (const QString& folder : folders) {
            const QString path = QDir::cleanPath(folder + name);
            if (!candidates.contains(path))
                candidates.append(path);
        }
    }
    return candidates;
}

void CMainFrame::OnHelp()
{
    const QStringList candidates = GetHelpFileCandidates();
    for (const QString& path : candidates) {
        if (!QFileInfo(path).isFile())
            continue;
        CHelpViewerWnd::ShowBook(path, this);
        return;
    }
    ShowMessage(this, QMessageBox::Information,
                Tr(TXT_HELP_MISSING).arg(candidates.join(QLatin1Char('\n'))));
}

CChildFrame* CMainFrame::CreateProjectFrame(CQuillmateDoc* doc, bool bShow)
{
    CChildFrame* frame = m_pNodeViews->OpenProjectWindow(*doc, bShow);
    if (frame != nullptr && m_pOwner != nullptr)
        frame->GetView()->SetPrinter(&m_pOwner->GetPrinter());
    return frame;
}

void CMainFrame::CloseDocumentWindows(CQuillmateDoc* doc)
{
    m_pNodeViews->CloseDocumentWindows(doc);
}

void CMainFrame::OpenNodeView(CQuillmateDoc& doc, CContTreeNode& node)
{
    m_pNodeViews->OpenNodeView(doc, node);
}

void CMainFrame::OpenFileListView(CQuillmateDoc& doc, CContTreeNode& node)
{
    m_pNodeViews->OpenFileListView(doc, node);
}

bool CMainFrame::OpenHtmlDocument(const QString& nativePath)
{
    return m_pNodeViews->OpenHtmlDocument(nativePath);
}

void CMainFrame::NewHtmlDocument()
{
    m_pNodeViews->NewHtmlDocument();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A parse or generation run is still on the stack below this event.
    if (m_pLogPanes != nullptr && m_pLogPanes->IsInLongRun()) {
        event->ignore();
        return;
    }
    SavePlacement();
    // A cancel at the project's question leaves the pages as they were too.
    const QPointer<QMdiSubWindow> active = m_pMdiArea->activeSubWindow();
    QList<QPointer<CPageEditorWnd>> discarded;
    if (!CPageEditorWnd::SaveAllModified(m_pMdiArea, &discarded)) {
        event->ignore();
        return;
    }
    if (m_pOwner != nullptr && !m_pOwner->CloseAllProjects()) {
        CPageEditorWnd::KeepEdits(discarded);
        if (active != nullptr)
            m_pMdiArea->setActiveSubWindow(active);
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::OnPreviewHelp()
{
    if (CQuillmateDoc* doc = GetCurrentDoc())
        CHelpViewerWnd::ShowBook(NativeFromModel(doc->GetDocFilesFolder()), this);
}

void CMainFrame::RefreshHelpPreview()
{
    if (CQuillmateDoc* doc = GetCurrentDoc())
        CHelpViewerWnd::RefreshBook(NativeFromModel(doc->GetDocFilesFolder()));
}
