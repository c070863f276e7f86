#include "FrameActions.h"

#include <QAction>
#include <QActionGroup>
#include <QWidget>

#include "AppIcons.h"
#include "AppText.h"
#include "CommandIds.h"

void CFrameActions::Create()
{
    CreateFileActions();
    CreateEditActions();
    CreateTreeActions();
    CreateViewActions();
    CreateProjectActions();
    CreateWindowActions();
    CreateHelpActions();
}

QAction* CFrameActions::Get(int nId) const
{
    auto it = m_actions.find(nId);
    return it == m_actions.end() ? nullptr : it->second;
}

QAction* CFrameActions::Add(int nId, const char* text, const char* prompt)
{
    auto* action = new QAction(Tr(text), m_pWindow);
    action->setObjectName(QStringLiteral("ID_%1").arg(nId));
    action->setData(nId);
    if (prompt != nullptr) {
        const QString full = Tr(prompt);
        const int newline = full.indexOf(QLatin1Char('\n'));
        action->setStatusTip(newline < 0 ? full : full.left(newline));
        action->setToolTip(newline < 0 ? full : full.mid(newline + 1));
    }
    const QIcon icon = CAppIcons::GetCommandIcon(nId);
    if (!icon.isNull())
        action->setIcon(icon);
    action->setIconVisibleInMenu(false);
    // Accelerators work whichever menu is shown.
    m_pWindow->addAction(action);
    m_actions[nId] = action;
    return action;
}

void CFrameActions::CreateFileActions()
{
    Add(ID_FILE_NEW, TXT_CMD_FILE_NEW, TXT_PROMPT_FILE_NEW)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Add(ID_FILE_OPEN, TXT_CMD_FILE_OPEN, TXT_PROMPT_FILE_OPEN)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Add(ID_FILE_CLOSE, TXT_CMD_FILE_CLOSE, TXT_PROMPT_FILE_CLOSE);
    Add(ID_FILE_SAVE, TXT_CMD_FILE_SAVE, TXT_PROMPT_FILE_SAVE)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Add(ID_FILE_SAVE_ALL, TXT_CMD_FILE_SAVE_ALL, TXT_PROMPT_FILE_SAVE_ALL)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Add(ID_FILE_PRINT_SETUP, TXT_CMD_FILE_PRINT_SETUP, TXT_PROMPT_FILE_PRINT_SETUP);
    Add(ID_FILE_PRINT, TXT_CMD_FILE_PRINT, TXT_PROMPT_FILE_PRINT)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Add(ID_FILE_PRINT_PREVIEW, TXT_CMD_FILE_PRINT_PREVIEW, TXT_PROMPT_FILE_PRINT_PREVIEW);
    Add(ID_APP_EXIT, TXT_CMD_APP_EXIT, TXT_PROMPT_APP_EXIT);
}

void CFrameActions::CreateEditActions()
{
    Add(ID_EDIT_UNDO, TXT_CMD_EDIT_UNDO, TXT_PROMPT_EDIT_UNDO)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    Add(ID_EDIT_REDO, TXT_CMD_EDIT_REDO, TXT_PROMPT_EDIT_REDO)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Add(ID_EDIT_CUT, TXT_CMD_EDIT_CUT, TXT_PROMPT_EDIT_CUT)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    Add(ID_EDIT_COPY, TXT_CMD_EDIT_COPY, TXT_PROMPT_EDIT_COPY)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    Add(ID_EDIT_PASTE, TXT_CMD_EDIT_PASTE, TXT_PROMPT_EDIT_PASTE)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    Add(ID_FIND_IN_PAGES, TXT_CMD_FIND_IN_PAGES, TXT_PROMPT_FIND_IN_PAGES)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
}

void CFrameActions::CreateTreeActions()
{
    Add(ID_SORT_CHILDREN, TXT_CMD_SORT);
    Add(ID_DELETE_NODE, TXT_CMD_DELETE_NODE);
    Add(ID_NODE_PROPERTY, TXT_CMD_NODE_PROPERTY);
    Add(ID_MOVE_UP, TXT_CMD_MOVE_UP, TXT_PROMPT_MOVE_UP);
    Add(ID_MOVE_DOWN, TXT_CMD_MOVE_DOWN, TXT_PROMPT_MOVE_DOWN);
    Add(ID_OPTIONS, TXT_CMD_OPTIONS);
    Add(ID_INSERT_NODE, TXT_CMD_INSERT_NODE);
    Add(ID_SHOW_CLASS_LIST, TXT_CMD_SHOW_CLASS_LIST);
    Add(ID_SHOW_FILE_LIST, TXT_CMD_SHOW_FILE_LIST);
    Add(ID_GENERATE_DOC, TXT_CMD_GENERATE_DOC, TXT_PROMPT_GENERATE_DOC);
    Add(ID_EDIT_TARGET, TXT_CMD_EDIT_TARGET, TXT_PROMPT_EDIT_TARGET);
    Add(ID_BROWSE_TARGET, TXT_CMD_BROWSE_TARGET, TXT_PROMPT_BROWSE_TARGET);
    Add(ID_ADD_FILES, TXT_CMD_ADD_FILES, TXT_PROMPT_ADD_FILES);
    Add(ID_REMOVE_FILE, TXT_CMD_REMOVE_FILE, TXT_PROMPT_REMOVE_FILE);
}

void CFrameActions::CreateViewActions()
{
    Add(ID_VIEW_TOOLBAR, TXT_CMD_VIEW_TOOLBAR, TXT_PROMPT_VIEW_TOOLBAR)->setCheckable(true);
    Add(ID_VIEW_STATUS_BAR, TXT_CMD_VIEW_STATUS_BAR, TXT_PROMPT_VIEW_STATUS_BAR)
        ->setCheckable(true);
    // Alt+W belongs to the Window menu; Alt+0 and Alt+2 reach nothing else.
    QAction* workspace = Add(ID_VIEW_WORKSPACE, TXT_CMD_VIEW_WORKSPACE);
    workspace->setCheckable(true);
    workspace->setShortcut(QKeySequence(Qt::ALT | Qt::Key_0));
    QAction* output = Add(ID_VIEW_OUTPUT, TXT_CMD_VIEW_OUTPUT);
    output->setCheckable(true);
    output->setShortcut(QKeySequence(Qt::ALT | Qt::Key_2));
    auto* languages = new QActionGroup(m_pWindow);
    for (QAction* language :
         {Add(ID_LANGUAGE_SYSTEM, TXT_CMD_LANGUAGE_SYSTEM), Add(ID_LANGUAGE_CHINESE, "中文(&Z)"),
          Add(ID_LANGUAGE_ENGLISH, "English(&E)")}) {
        language->setCheckable(true);
        languages->addAction(language);
    }
}

void CFrameActions::CreateProjectActions()
{
    Add(ID_PROJECT_SETTINGS, TXT_CMD_PROJECT_SETTINGS, TXT_PROMPT_PROJECT_SETTINGS);
    Add(ID_GENERATE_HELP_FILES, TXT_CMD_HELP_FILES, TXT_PROMPT_HELP_FILES);
    Add(ID_COMPILE_HELP, TXT_CMD_COMPILE_HELP, TXT_PROMPT_COMPILE_HELP);
    Add(ID_PUBLISH_SITE, TXT_CMD_PUBLISH_SITE, TXT_PROMPT_PUBLISH_SITE);
    Add(ID_WINDOW_TYPES, TXT_CMD_WINDOW_TYPES);
    // Their texts are the main window's own (CMainFrame::CreateActions).
    Add(ID_EDIT_PAGE, "");
    Add(ID_PREVIEW_HELP, "");
    Add(ID_PAGE_STATUS, TXT_CMD_PAGE_STATUS, TXT_PROMPT_PAGE_STATUS);
}

void CFrameActions::CreateWindowActions()
{
    Add(ID_WINDOW_NEW, TXT_CMD_WINDOW_NEW, TXT_PROMPT_WINDOW_NEW);
    Add(ID_WINDOW_CASCADE, TXT_CMD_WINDOW_CASCADE, TXT_PROMPT_WINDOW_CASCADE);
    Add(ID_WINDOW_TILE_HORZ, TXT_CMD_WINDOW_TILE, TXT_PROMPT_WINDOW_TILE);
    Add(ID_WINDOW_ARRANGE, TXT_CMD_WINDOW_ARRANGE, TXT_PROMPT_WINDOW_ARRANGE);
}

void CFrameActions::CreateHelpActions()
{
    Add(ID_HELP, TXT_CMD_HELP, TXT_PROMPT_HELP)->setShortcut(QKeySequence(Qt::Key_F1));
    Add(ID_APP_ABOUT, TXT_CMD_APP_ABOUT, TXT_PROMPT_APP_ABOUT);
    Add(ID_NEXT_PANE, "", TXT_PROMPT_NEXT_PANE)->setShortcut(QKeySequence(Qt::Key_F6));
    Add(ID_PREV_PANE, "", TXT_PROMPT_PREV_PANE)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
}
