#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QToolBar>

#include "AppTestSupport.h"
#include "CurrentProject.h"
#include "LogGenerateDocForm.h"
#include "LogPanes.h"
#include "OutputForm.h"
#include "ProjectFixture.h"
#include "platform/LogSink.h"
#include "project/QuillmateDoc.h"

using namespace AppTest;

namespace {

// The visible texts of a menu, separators as "-".
QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Hidden actions are left out so that the lists match what a user sees; Undo, for one, is
        // in the Edit menu but often invisible.
        if (!action->isVisible())
            continue;
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

QStringList BarTexts(const CMainFrame* frame)
{
    QStringList texts;
    for (const QAction* action : frame->menuBar()->actions())
        texts.append(action->text());
    return texts;
}

QStringList Texts(std::initializer_list<const char*> appTexts)
{
    QStringList texts;
    // The string_view makes this a comparison of characters; comparing the two pointers would
    // compare addresses. A separator mark is passed on without a translation lookup.
    for (const char* text : appTexts)
        texts.append(std::string_view(text) == "-" ? QStringLiteral("-") : Tr(text));
    return texts;
}

} // namespace

using MainWindowTest = AppTestBase;
using MainWindowProjectTest = ProjectTestBase;

TEST_F(MainWindowTest, TitleFollowsProjectAndDocumentName)
{
    struct Case
    {
        const char* project;
        const char* document;
        const char* title;
    };
    // 演示 in GB2312.
    const Case cases[] = {
        {"", "", "Quillmate"},
        {"Demo", "", "Demo - Quillmate"},
        {"Demo", "CShape", "Demo - Quillmate - [CShape]"},
        {"", "CShape", "Quillmate - [CShape]"},
        {"\xD1\xDD\xCA\xBE", "", "\xD1\xDD\xCA\xBE - Quillmate"},
    };
    for (const Case& c : cases) {
        // The project has to be set first, because setting it empties the document name. In the
        // other order the third case would end as "Demo - Quillmate".
        Frame()->SetProjectName(c.project);
        Frame()->SetDocumentName(c.document);
        // The names go in as GB2312 bytes and the title is Unicode, so the expected text is
        // converted before the comparison.
        EXPECT_EQ(Frame()->windowTitle(), FromGb(c.title)) << c.title;
    }
    // A new project name empties the document name.
    Frame()->SetDocumentName("CShape");
    Frame()->SetProjectName("Other");
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Other - Quillmate"));
}

TEST_F(MainWindowTest, StartsWithNoProjectMenusAndSaveDisabled)
{
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Quillmate"));
    EXPECT_FALSE(Frame()->IsProjectMenuShown());
    EXPECT_EQ(BarTexts(Frame()), Texts({TXT_MENU_FILE, TXT_MENU_VIEW, TXT_MENU_HELP}));
    // Enabled states are brought up to date by this call, so it comes before the check on Save.
    Frame()->UpdateCommandUI();
    EXPECT_FALSE(Frame()->GetAction(ID_FILE_SAVE)->isEnabled());
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
}

TEST_F(MainWindowTest, MenusHoldEveryItemInOrder)
{
    const QList<QMenu*> menusNoProject = Frame()->GetMenus(false);
    ASSERT_EQ(menusNoProject.size(), 3);
    // With an empty recent-file list its placeholder shows, grayed.
    emit menusNoProject[0]->aboutToShow();
    EXPECT_EQ(MenuTexts(menusNoProject[0]),
              Texts({TXT_CMD_FILE_NEW, TXT_CMD_FILE_OPEN, "-", TXT_CMD_FILE_PRINT_SETUP, "-",
                     TXT_CMD_FILE_MRU, "-", TXT_CMD_RECENT_BOOKS, "-", TXT_CMD_APP_EXIT}));
    EXPECT_FALSE(
        Frame()->findChild<QAction*>(QStringLiteral("ID_%1").arg(ID_FILE_MRU_FILE1))->isEnabled());
    EXPECT_EQ(MenuTexts(menusNoProject[1]),
              Texts({TXT_CMD_VIEW_TOOLBAR, TXT_CMD_VIEW_STATUS_BAR, "-", TXT_CMD_VIEW_WORKSPACE,
                     TXT_CMD_VIEW_OUTPUT, "-", TXT_MENU_LANGUAGE}));
    // The Help menu reads the same with a project.
    EXPECT_EQ(MenuTexts(menusNoProject[2]), Texts({TXT_CMD_HELP, "-", TXT_CMD_APP_ABOUT}));

    const QList<QMenu*> menusProject = Frame()->GetMenus(true);
    ASSERT_EQ(menusProject.size(), 6);
    QStringList titles;
    for (const QMenu* menu : menusProject)
        titles.append(menu->title());
    EXPECT_EQ(titles, Texts({TXT_MENU_FILE, TXT_MENU_EDIT, TXT_MENU_VIEW, TXT_MENU_PROJECT,
                             TXT_MENU_WINDOW, TXT_MENU_HELP}));
    emit menusProject[0]->aboutToShow();
    EXPECT_EQ(MenuTexts(menusProject[0]),
              Texts({TXT_CMD_FILE_NEW, TXT_CMD_FILE_OPEN, TXT_CMD_FILE_CLOSE, TXT_CMD_FILE_SAVE,
                     TXT_CMD_FILE_SAVE_ALL, "-", TXT_CMD_FILE_PRINT, TXT_CMD_FILE_PRINT_PREVIEW,
                     TXT_CMD_FILE_PRINT_SETUP, "-", TXT_CMD_FILE_MRU, "-", TXT_CMD_RECENT_BOOKS,
                     "-", TXT_CMD_APP_EXIT}));
    // Undo and Redo show while a text that keeps its edits has the focus or
    // a project's tree keeps a history; here neither does.
    EXPECT_EQ(
        MenuTexts(menusProject[1]),
        Texts({TXT_CMD_EDIT_CUT, TXT_CMD_EDIT_COPY, TXT_CMD_EDIT_PASTE, "-", TXT_CMD_FIND_IN_PAGES,
               "-", TXT_CMD_SORT, TXT_CMD_DELETE_NODE, TXT_CMD_NODE_PROPERTY, "-", TXT_CMD_MOVE_UP,
               TXT_CMD_MOVE_DOWN, TXT_CMD_OPTIONS}));
    EXPECT_EQ(MenuTexts(menusProject[2]), MenuTexts(menusNoProject[1]));
    EXPECT_EQ(MenuTexts(menusProject[3]),
              Texts({TXT_CMD_PROJECT_SETTINGS, TXT_CMD_HELP_FILES, TXT_CMD_COMPILE_HELP,
                     TXT_CMD_PUBLISH_SITE, TXT_CMD_GENERATE_DOC})
                  << QString::fromUtf8("预览帮助")
                  << Texts({TXT_CMD_PAGE_STATUS, TXT_CMD_WINDOW_TYPES}));
    EXPECT_EQ(MenuTexts(menusProject[4]), Texts({TXT_CMD_WINDOW_NEW, TXT_CMD_WINDOW_CASCADE,
                                                 TXT_CMD_WINDOW_TILE, TXT_CMD_WINDOW_ARRANGE}));
    EXPECT_EQ(MenuTexts(menusProject[5]), Texts({TXT_CMD_HELP, "-", TXT_CMD_APP_ABOUT}));

    EXPECT_EQ(MenuTexts(Frame()->GetContextMenu()),
              Texts({TXT_CMD_VIEW_WORKSPACE, TXT_CMD_VIEW_OUTPUT, TXT_CMD_INSERT_NODE,
                     TXT_CMD_DELETE_NODE, TXT_CMD_NODE_PROPERTY, TXT_CMD_SORT, "-",
                     TXT_CMD_SHOW_CLASS_LIST, TXT_CMD_SHOW_FILE_LIST, "-", TXT_CMD_GENERATE_DOC,
                     TXT_CMD_EDIT_TARGET})
                  << QString::fromUtf8("在 Quillmate 中编辑页面")
                  << Texts({TXT_CMD_BROWSE_TARGET}));
}

// Without a project Undo is offered where the focus keeps an undo history
// of its own, and nowhere else.
TEST_F(MainWindowTest, UndoShowsOnlyWhereTextCanBeUndone)
{
    Frame()->show();
    Frame()->activateWindow();
    // Keyboard focus takes effect only in an active window, so the focus steps below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QAction* undo = Frame()->GetAction(ID_EDIT_UNDO);
    Tree()->setFocus();
    // Undo's visibility follows the focus without a call to UpdateCommandUI; letting pending
    // events run is enough.
    QApplication::processEvents();
    EXPECT_FALSE(undo->isVisible());

    auto* edit = new QLineEdit(Frame()->statusBar());
    edit->show();
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(undo->isVisible());
    // Visible and enabled are separate: an editable field shows Undo at once, but there is nothing
    // to undo until something has been typed.
    EXPECT_FALSE(undo->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("abc"));
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    // The three typed characters form one undo step in the line edit, so a single trigger empties
    // it.
    EXPECT_TRUE(edit->text().isEmpty());

    // A read-only field still has the focus but can undo nothing, so Undo disappears again.
    edit->setReadOnly(true);
    Frame()->UpdateCommandUI();
    EXPECT_FALSE(undo->isVisible());
    delete edit;
}

TEST_F(MainWindowTest, AcceleratorsAndPrompts)
{
    struct Accel
    {
        int nId;
        QList<QKeySequence> keys;
    };
    // The key lists are compared in order as well as content, and the first key is the primary
    // one, which Qt shows in the menu.
    const Accel accels[] = {
        {ID_EDIT_COPY,
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {ID_FILE_NEW, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {ID_FILE_OPEN, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {ID_FILE_PRINT, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {ID_FILE_SAVE, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {ID_EDIT_PASTE,
         {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {ID_EDIT_UNDO,
         {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {ID_EDIT_CUT,
         {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {ID_NEXT_PANE, {QKeySequence(Qt::Key_F6)}},
        {ID_PREV_PANE, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
        {ID_HELP, {QKeySequence(Qt::Key_F1)}},
    };
    for (const Accel& accel : accels)
        EXPECT_EQ(Frame()->GetAction(accel.nId)->shortcuts(), accel.keys) << accel.nId;
    // Node properties has its key without showing it in the menu.
    EXPECT_TRUE(Frame()->GetAction(ID_NODE_PROPERTY)->shortcut().isEmpty());
    // The key sits on a separate action, found by its object name, so the menu's own action has no
    // shortcut to display.
    EXPECT_EQ(Frame()->findChild<QAction*>(QStringLiteral("ACCEL_32773"))->shortcut(),
              QKeySequence(Qt::ALT | Qt::Key_Return));

    struct Prompt
    {
        int nId;
        const char* status;
        const char* tip;
    };
    // The texts are GB2312 bytes. A hexadecimal escape swallows all hex digits that follow it, so
    // a digit or a letter from a to f directly after one must begin a new string literal.
    const Prompt prompts[] = {
        {ID_PROJECT_SETTINGS, "\xB9\xA4\xB3\xCC\xC9\xE8\xD6\xC3",
         "\xB9\xA4\xB3\xCC\xC9\xE8\xD6\xC3"},
        {ID_GENERATE_HELP_FILES, "\xB2\xFA\xC9\xFA hhp, hhc, hhk",
         "\xB2\xFA\xC9\xFA hhp, hhc, hhk"},
        {ID_GENERATE_DOC, "\xB2\xFA\xC9\xFA\xCE\xC4\xB5\xB5 (\xD1\xA1\xD6\xD0\xBD\xDA\xB5\xE3)",
         "\xD1\xA1\xD6\xD0\xB5\xC4\xBD\xDA\xB5\xE3\xB2\xFA\xC9\xFA\xD7\xD4\xB6\xAF\xCE\xC4\xB5"
         "\xB5"},
        {ID_MOVE_UP, "\xCF\xF2\xC9\xCF\xD2\xC6\xB6\xAF",
         "\xBD\xDA\xB5\xE3\xD4\xDA\xD0\xD6\xB5\xDC\xBD\xE1\xB5\xE3\xD6\xD0\xCF\xF2\xC9\xCF\xD2\xC6"
         "\xB6\xAF"},
        {ID_FILE_NEW, "\xBD\xA8\xC1\xA2\xD0\xC2\xCE\xC4\xB5\xB5", "\xD0\xC2\xBD\xA8"},
        {ID_FILE_SAVE, "\xB1\xA3\xB4\xE6\xBB\xEE\xB6\xAF\xCE\xC4\xB5\xB5", "\xB1\xA3\xB4\xE6"},
        {ID_BROWSE_TARGET, "\xE4\xAF\xC0\xC0\xC4\xBF\xB1\xEA\xCE\xC4\xB5\xB5",
         "\xE4\xAF\xC0\xC0\xC4\xBF\xB1\xEA\xCE\xC4\xB5\xB5"},
    };
    for (const Prompt& prompt : prompts) {
        QAction* action = Frame()->GetAction(prompt.nId);
        EXPECT_EQ(action->statusTip(), FromGb(prompt.status)) << prompt.nId;
        EXPECT_EQ(action->toolTip(), FromGb(prompt.tip)) << prompt.nId;
    }
}

TEST_F(MainWindowTest, ToolbarButtonsInOrder)
{
    QList<int> ids;
    // Buttons carry their command number in data(); a separator is entered as 0, which keeps the
    // grouping part of the comparison.
    for (const QAction* action : Frame()->GetToolBar()->actions())
        ids.append(action->isSeparator() ? 0 : action->data().toInt());
    const QList<int> expected{ID_FILE_NEW,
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
    EXPECT_EQ(ids, expected);
    for (const QAction* action : Frame()->GetToolBar()->actions()) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
        }
    }
}

TEST_F(MainWindowTest, BarsAndStatusPanes)
{
    // Chinese here, as the interface runs in the tests.
    EXPECT_EQ(Frame()->GetWorkspaceBar()->windowTitle(), QString::fromUtf8("工作区"));
    EXPECT_EQ(Frame()->dockWidgetArea(Frame()->GetWorkspaceBar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(Frame()->GetOutputBar()->windowTitle(), QString::fromUtf8("输出"));
    EXPECT_EQ(Frame()->dockWidgetArea(Frame()->GetOutputBar()), Qt::BottomDockWidgetArea);
    EXPECT_EQ(Frame()->GetWorkspaceBar()->allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_EQ(Frame()->GetOutputBar()->allowedAreas(), Qt::AllDockWidgetAreas);
    QTabWidget* tabs = Frame()->GetOutputTabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QString::fromUtf8("日志"));
    EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("产生文档"));

    QStringList panes;
    for (const QLabel* label : Frame()->statusBar()->findChildren<QLabel*>())
        panes.append(label->text());
    // The labels come in the order in which they were added, so the message pane is first and the
    // three lock-key panes follow.
    EXPECT_EQ(panes, Texts({TXT_STATUS_READY, TXT_STATUS_CAPS, TXT_STATUS_NUM, TXT_STATUS_SCROLL}));
    // Without a window system that reports the lock keys the panes are hidden
    // rather than stuck in an "off" look.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        const QList<QLabel*> labels = Frame()->statusBar()->findChildren<QLabel*>();
        // mid(1) skips the message pane. isVisibleTo asks whether a label would show if the frame
        // did; isVisible would be false for a frame that is not on the screen and so prove
        // nothing.
        for (const QLabel* label : labels.mid(1))
            EXPECT_FALSE(label->isVisibleTo(Frame())) << label->text().toStdString();
    }
}

// Closed panes come back from the View menu and by their keys, which no menu
// title's mnemonic takes.
TEST_F(MainWindowTest, PanesComeBackByMenuAndKey)
{
    Frame()->show();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    // Titles from the current menu bar and from the project menus are both collected, as Alt plus
    // a letter opens a menu and would compete with a pane's key in either state.
    QStringList mnemonics;
    for (const QAction* title : Frame()->menuBar()->actions())
        mnemonics.append(QKeySequence::mnemonic(title->text()).toString());
    for (QMenu* menu : Frame()->GetMenus(true))
        mnemonics.append(QKeySequence::mnemonic(menu->title()).toString());

    struct Case
    {
        int nId;
        QDockWidget* bar;
        Qt::Key key;
    };
    const Case cases[] = {{ID_VIEW_WORKSPACE, Frame()->GetWorkspaceBar(), Qt::Key_0},
                          {ID_VIEW_OUTPUT, Frame()->GetOutputBar(), Qt::Key_2}};
    for (const Case& c : cases) {
        QAction* action = Frame()->GetAction(c.nId);
        EXPECT_FALSE(mnemonics.contains(action->shortcut().toString())) << c.nId;
        // The key is also written at the end of the action's text, so a changed shortcut needs a
        // changed text.
        EXPECT_TRUE(action->text().endsWith(action->shortcut().toString())) << c.nId;

        c.bar->close();
        // The check mark is refreshed when the View menu is about to show. It has index 1 without
        // a project and index 2 with one, and both menus share the action.
        emit Frame()->GetMenus(false)[1]->aboutToShow();
        EXPECT_FALSE(action->isChecked()) << c.nId;
        QTest::keyClick(Frame(), c.key, Qt::AltModifier);
        EXPECT_TRUE(c.bar->isVisible()) << c.nId;
        emit Frame()->GetMenus(true)[2]->aboutToShow();
        EXPECT_TRUE(action->isChecked()) << c.nId;
        // Triggering toggles: the pane is visible after the key press, so the first trigger hides
        // it and the second brings it back.
        action->trigger();
        EXPECT_FALSE(c.bar->isVisible()) << c.nId;
        action->trigger();
        EXPECT_TRUE(c.bar->isVisible()) << c.nId;
    }
}

TEST_F(MainWindowTest, LogPanesAsTheSink)
{
    QTabWidget* tabs = Frame()->GetOutputTabs();
    QPlainTextEdit* log = Frame()->GetOutputForm()->GetEdit();
    QPlainTextEdit* generate = Frame()->GetGenerateDocForm()->GetEdit();
    EXPECT_TRUE(log->isReadOnly());
    EXPECT_EQ(Frame()->GetOutputForm()->GetTextLimit(), 4194304);

    // A plain line does not bring its pane to the front.
    tabs->setCurrentIndex(1);
    LogLine("first %d", 1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    ShowLog();
    EXPECT_EQ(tabs->currentIndex(), 0);
    GenerateDocLine("page %s", "a.htm");
    EXPECT_EQ(tabs->currentIndex(), 0);

    // The Log pane keeps everything; Generate Doc starts empty per run.
    LogLine("second");
    // Clears the Generate Doc pane and brings it to the front in one call, so the line for a.htm
    // is gone from the text compared below, while the Log pane is untouched.
    ClearShowGenerateDoc();
    EXPECT_EQ(tabs->currentIndex(), 1);
    GenerateDocLine("page %s", "b.htm");
    EXPECT_EQ(log->toPlainText(), QStringLiteral("first 1\nsecond\n"));
    EXPECT_EQ(generate->toPlainText(), QStringLiteral("page b.htm\n"));

    // GB2312 text reaches the screen as Chinese; a message of 511 characters
    // arrives whole.
    LogText("\xC7\xEB\xD1\xA1\xD4\xF1");
    const std::string longLine(511, 'x');
    LogText(longLine);
    const QStringList lines = log->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines[2], QString::fromUtf8("请选择"));
    EXPECT_EQ(lines[3].size(), 511);
}

TEST_F(MainWindowTest, LogPaneRefusesTextBeyondItsLimit)
{
    // The limit counts characters as displayed, with a line end as one. The first text takes 8 + 1
    // = 9 of the 10, so only the "a" of the second fits, and the third adds nothing.
    CLogPaneForm pane(10);
    pane.AppendText("12345678\r\n");
    pane.AppendText("abcdef\r\n");
    EXPECT_EQ(pane.GetText(), QStringLiteral("12345678\na"));
    pane.AppendText("more\r\n");
    EXPECT_EQ(pane.GetText(), QStringLiteral("12345678\na"));
}

TEST_F(MainWindowTest, WindowStaysPaintedDuringALongRun)
{
    CLogPanes& panes = Frame()->GetLogPanes();
    bool bDelivered = false;
    // The flag turns true only when events are processed. No event loop runs in this test, so a
    // true value after LogLine shows that logging itself let events through.
    QTimer::singleShot(0, [&bDelivered] { bDelivered = true; });
    panes.BeginLongRun();
    QThread::msleep(120);
    LogLine("Parsing C:\\src\\big.h");
    EXPECT_TRUE(bDelivered);
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), QStringLiteral("Parsing C:\\src\\big.h"));
    // The window cannot be closed under a running import.
    EXPECT_FALSE(Frame()->close());
    panes.EndLongRun();
    EXPECT_TRUE(Frame()->statusBar()->currentMessage().isEmpty());

    // Outside a run a line is only appended.
    bDelivered = false;
    QTimer::singleShot(0, [&bDelivered] { bDelivered = true; });
    QThread::msleep(120);
    LogLine("quiet");
    EXPECT_FALSE(bDelivered);
    // Delivers the timer that is still pending while bDelivered exists. Left in the queue it would
    // fire after the test and write through a reference to a dead local.
    QApplication::processEvents();
}

TEST_F(MainWindowTest, LinesOfALongRunReachThePanesInOnePieceAtEachRepaint)
{
    CLogPanes& panes = Frame()->GetLogPanes();
    QPlainTextEdit* log = Frame()->GetOutputForm()->GetEdit();
    const QString before = log->toPlainText();
    int blockChanges = 0;
    // An insertion that adds lines changes the block count and raises this signal once, however
    // many lines it brings, so the counter stands for insertions.
    QObject::connect(log->document(), &QTextDocument::blockCountChanged,
                     [&blockChanges] { ++blockChanges; });
    panes.BeginLongRun();
    // The first line repaints at once; the next ones wait for the next repaint.
    LogLine("first");
    EXPECT_EQ(log->toPlainText(), before + QStringLiteral("first\n"));
    for (int i = 0; i < 100; ++i)
        LogLine("line %d", i);
    GenerateDocLine("generated");
    // The hundred lines arrive before the next repaint is due, so they are gathered and the pane
    // still ends with the first line.
    EXPECT_EQ(log->toPlainText(), before + QStringLiteral("first\n"));
    // Ending the run writes out what is still gathered, for both panes. Without this the last
    // lines of a run would not appear.
    panes.EndLongRun();
    EXPECT_TRUE(log->toPlainText().endsWith(QStringLiteral("line 98\nline 99\n")));
    EXPECT_EQ(Frame()->GetGenerateDocForm()->GetText(), QStringLiteral("generated\n"));
    // One insertion per repaint, not one per line.
    EXPECT_LE(blockChanges, 3);

    // Clearing the Generate Doc pane drops the lines that have not reached it.
    panes.BeginLongRun();
    GenerateDocLine("a");
    GenerateDocLine("gathered, then cleared");
    // The clear has to remove both the text already in the pane and the text still gathered, which
    // leaves only "b" for the end of the run.
    ClearShowGenerateDoc();
    GenerateDocLine("b");
    panes.EndLongRun();
    EXPECT_EQ(Frame()->GetGenerateDocForm()->GetText(), QStringLiteral("b\n"));
}

TEST_F(MainWindowProjectTest, CancelButtonIsTheOnlyInputDuringACancellableRun)
{
    CreateProject(QStringLiteral("Demo"));
    // The run the button stops: the one on the current project.
    CRunContext& run = GetCurrentDoc()->GetRun();
    auto* cancel = Frame()->findChild<QPushButton*>(QStringLiteral("RunCancelButton"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->isVisible());
    auto* other = new QPushButton(QStringLiteral("other"), Frame()->statusBar());
    Frame()->statusBar()->addWidget(other);
    other->show();
    int otherClicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
    CLogPanes& panes = Frame()->GetLogPanes();

    // A run that cannot be cancelled (opening a project, the help files)
    // shows no button.
    panes.BeginLongRun();
    EXPECT_FALSE(cancel->isVisible());
    panes.EndLongRun();

    panes.BeginLongRun(true);
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), Tr(TXT_BTN_CANCEL));
    QTest::mouseClick(other, Qt::LeftButton);
    QTest::keyClick(other, Qt::Key_Space);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_FALSE(run.IsCancelRequested());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(run.IsCancelRequested());
    EXPECT_FALSE(cancel->isEnabled());
    panes.EndLongRun();
    EXPECT_FALSE(cancel->isVisible());
    run.ClearCancel();

    // Escape clicks it too; after the run input flows again.
    panes.BeginLongRun(true);
    EXPECT_TRUE(cancel->isEnabled());
    QTest::keyClick(Frame(), Qt::Key_Escape);
    EXPECT_TRUE(run.IsCancelRequested());
    panes.EndLongRun();
    run.ClearCancel();
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1);
}
