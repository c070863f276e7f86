#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "AppIcons.h"
#include "PageEditorWnd.h"
#include "ProjectFixture.h"
#include "model/ContTreeNodeManual.h"
#include "platform/LogSink.h"

using namespace AppTest;

using ContentsTreeTest = ProjectTestBase;

namespace {

// Clicks the status bar's Cancel button as soon as a run shows it.
void CancelTheNextRun(CMainFrame* frame)
{
    // The button has to exist in the main window already, hidden, before a run starts; the timer
    // then waits for it to show.
    auto* cancel = frame->findChild<QPushButton*>(QStringLiteral("RunCancelButton"));
    ASSERT_NE(cancel, nullptr);
    auto* timer = new QTimer;
    // With an interval of zero the timer fires whenever the event loop comes round, so the click
    // lands the first time a run processes events with the button showing.
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, cancel] {
        if (!cancel->isVisible())
            return;
        // Stopped before the click, so events handled during the click cannot press the button
        // again.
        timer->stop();
        timer->deleteLater();
        cancel->click();
    });
    timer->start();
}

} // namespace

TEST_F(ContentsTreeTest, DuplicateTitleIsRefusedAmongSiblingsOnly)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"));
    Trigger(ID_FILE_SAVE);

    // Nothing selected: the new chapter would be a sibling of "Guide".
    Select(nullptr);
    QString message;
    QString caption;
    OnNextModal([&](QWidget* dialog) {
        // Differs from the existing "Guide" in letter case alone, so the comparison of titles has
        // to ignore case.
        Child<QLineEdit>(dialog, "titleEdit")->setText(QStringLiteral("GUIDE"));
        // Registered before OK is pressed. The dialog is then the active modal window, so the
        // handler passes over it and waits for the message box on top.
        OnNextModal([&](QWidget* box) {
            message = MessageText(box);
            caption = box->windowTitle();
            ClickButton(box, TXT_BTN_OK);
            // The queued call runs after the message box has closed and the dialog is in charge
            // again. It shows that the refusal left the dialog open, and then cancels it so that
            // the command can return.
            QTimer::singleShot(0, dialog, [dialog] {
                EXPECT_TRUE(dialog->isVisible());
                ClickButton(dialog, TXT_BTN_CANCEL);
            });
        });
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_INSERT_NODE);
    EXPECT_EQ(message, QString::fromUtf8("结点名重复，请重新编辑名字。"));
    EXPECT_EQ(caption, QString::fromUtf8("错误"));
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Guide"});
    // The project was saved after "Guide" was inserted, so a refused title must leave the flag
    // clear.
    EXPECT_FALSE(GetCurrentDoc()->IsModified());

    // Below the selected chapter the same title is free.
    Select(TopItem(QStringLiteral("Guide")));
    // Titles are compared among siblings: "guide" below "Guide" has no sibling yet and is
    // accepted.
    InsertChapter(QStringLiteral("guide"));
    EXPECT_EQ(ChildTexts(Tree(), TopItem(QStringLiteral("Guide"))), QStringList{"guide"});
    EXPECT_EQ(Image(TopItem(QStringLiteral("Guide"))), 0);

    // With the top-level box the selection does not matter: refused again.
    Select(TopItem(QStringLiteral("Guide")));
    // Emptied so that the text of the first refusal cannot satisfy the second check.
    message.clear();
    OnNextModal([&](QWidget* dialog) {
        Child<QLineEdit>(dialog, "titleEdit")->setText(QStringLiteral("guide"));
        // The box makes the new chapter a sibling of "Guide" even though "Guide" is selected,
        // which brings the clash back.
        Child<QCheckBox>(dialog, "topLevelCheck")->setChecked(true);
        OnNextModal([&](QWidget* box) {
            message = MessageText(box);
            ClickButton(box, TXT_BTN_OK);
            QTimer::singleShot(0, dialog, [dialog] { ClickButton(dialog, TXT_BTN_CANCEL); });
        });
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_INSERT_NODE);
    EXPECT_EQ(message, QString::fromUtf8("结点名重复，请重新编辑名字。"));
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Guide"});

    // Renaming a chapter to its own title in another letter case is accepted;
    // the top-level box cannot be changed when editing.
    Select(TopItem(QStringLiteral("Guide")));
    // Starts as true, so the check below fails if the dialog's handler never ran.
    bool bTopLevelEnabled = true;
    OnNextModal([&](QWidget* dialog) {
        bTopLevelEnabled = Child<QCheckBox>(dialog, "topLevelCheck")->isEnabled();
        EXPECT_EQ(Child<QLineEdit>(dialog, "titleEdit")->text(), QStringLiteral("Guide"));
        // The node's own old title must not count as a duplicate, or this change of case would be
        // refused.
        Child<QLineEdit>(dialog, "titleEdit")->setText(QStringLiteral("GUIDE"));
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_NODE_PROPERTY);
    EXPECT_FALSE(bTopLevelEnabled);
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"GUIDE"});
}

TEST_F(ContentsTreeTest, CancelledInsertChangesNothing)
{
    CreateProject(QStringLiteral("Demo"));
    OnNextModal([&](QWidget* dialog) {
        Child<QLineEdit>(dialog, "titleEdit")->setText(QStringLiteral("Guide"));
        // A valid title has been typed, so Cancel alone is what keeps the tree, the root node and
        // the modified flag as they were.
        ClickButton(dialog, TXT_BTN_CANCEL);
    });
    Trigger(ID_INSERT_NODE);
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(GetCurrentDoc()->GetRoot()->GetChildCount(), 0);
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
}

TEST_F(ContentsTreeTest, DeleteAsksFirstMarksModifiedAndCloseThenAsksToSave)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"));
    Select(TopItem(QStringLiteral("Guide")));
    InsertChapter(QStringLiteral("Part"), ExampleSources());
    // The last argument puts "Other" at the top level although "Guide" is still selected. Deleting
    // "Guide" later takes "Part" with it and has to leave "Other".
    InsertChapter(QStringLiteral("Other"), {}, QString(), true);
    Trigger(ID_FILE_SAVE);
    CQuillmateDoc* doc = GetCurrentDoc();
    // The checks on the flag below mean something only from a saved state.
    ASSERT_FALSE(doc->IsModified());

    // A class node cannot be deleted: no question is asked, the reason is told.
    QTreeWidgetItem* part = ChildItem(TopItem(QStringLiteral("Guide")), QStringLiteral("Part"));
    ASSERT_NE(part, nullptr);
    // CShape came from the imported sources of "Part", which is what makes its node one the
    // command refuses to delete.
    Select(ChildItem(part, QStringLiteral("CShape")));
    QString reason;
    OnNextModal([&](QWidget* box) {
        reason = MessageText(box);
        ClickButton(box, TXT_BTN_OK);
    });
    Trigger(ID_DELETE_NODE);
    EXPECT_EQ(reason, Tr(TXT_DELETE_IMPORTED_CLASS).arg(QStringLiteral("CShape")));
    EXPECT_NE(ChildItem(part, QStringLiteral("CShape")), nullptr);
    EXPECT_FALSE(doc->IsModified());

    Select(TopItem(QStringLiteral("Guide")));
    QString question;
    QString caption;
    OnNextModal([&](QWidget* box) {
        question = MessageText(box);
        caption = box->windowTitle();
        // The first round answers Cancel and must keep both chapters; the second round confirms
        // the same question.
        ClickButton(box, TXT_BTN_CANCEL);
    });
    Trigger(ID_DELETE_NODE);
    EXPECT_EQ(question, QString::fromUtf8("是否真的要将节点“Guide”删除"));
    EXPECT_EQ(caption, QString::fromUtf8("节点删除"));
    EXPECT_EQ(ChildTexts(Tree()), (QStringList{"Guide", "Other"}));

    OnNextModal([&](QWidget* box) { ClickButton(box, TXT_BTN_OK); });
    Trigger(ID_DELETE_NODE);
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Other"});
    // An assertion here, because the next line reads the first child.
    ASSERT_EQ(doc->GetRoot()->GetChildCount(), 1);
    EXPECT_EQ(doc->GetRoot()->GetChild(0)->GetTitle(), "Other");
    EXPECT_TRUE(doc->IsModified());
    // Brings the commands' enabled state up to date with the document before the Save action is
    // asked for it.
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(Frame()->GetAction(ID_FILE_SAVE)->isEnabled());

    // Closing asks, so the deletion is not lost without a word.
    QString prompt;
    OnNextModal([&](QWidget* box) {
        prompt = MessageText(box);
        // Answering yes writes the project. Opening it again below then shows that the deletion
        // reached the disk and not just the tree in memory.
        ClickButton(box, TXT_BTN_YES);
    });
    Trigger(ID_FILE_CLOSE);
    EXPECT_EQ(prompt, QString::fromUtf8("是否保存对 Demo.qmp 的修改？"));
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    ASSERT_EQ(m_pApp->OpenDocumentFile(ProjectFile(QStringLiteral("Demo"))),
              CQuillmateApp::OPEN_DONE);
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Other"});
}

TEST_F(ContentsTreeTest, MoveUpOnTheFirstChildStillMarksModified)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("A"));
    InsertChapter(QStringLiteral("B"));
    Trigger(ID_FILE_SAVE);
    CQuillmateDoc* doc = GetCurrentDoc();
    // Set by hand so that the move has a sorted flag to clear.
    doc->GetRoot()->SetSorted(true);

    Select(TopItem(QStringLiteral("A")));
    // "A" is already first, so the order stays A, B; the command still marks the document modified
    // and ends the sorted state.
    Trigger(ID_MOVE_UP);
    EXPECT_EQ(ChildTexts(Tree()), (QStringList{"A", "B"}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->GetRoot()->GetSorted());

    Trigger(ID_MOVE_DOWN);
    EXPECT_EQ(ChildTexts(Tree()), (QStringList{"B", "A"}));
    // The tree and the document hold the order separately, so both are checked: B, A in each.
    EXPECT_EQ(doc->GetRoot()->GetChild(0)->GetTitle(), "B");
    // The moved chapter stays selected.
    EXPECT_EQ(Tree()->GetSelectedNode()->GetTitle(), "A");
}

TEST_F(ContentsTreeTest, SortOrdersTheDirectChildren)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Book"));
    Select(TopItem(QStringLiteral("Book")));
    InsertChapter(QStringLiteral("Zeta"));
    InsertChapter(QStringLiteral("Alpha"));
    QTreeWidgetItem* book = TopItem(QStringLiteral("Book"));
    // The starting order is that of insertion, which is not alphabetical, so the sort has
    // something to do.
    ASSERT_EQ(ChildTexts(Tree(), book), (QStringList{"Zeta", "Alpha"}));
    Trigger(ID_FILE_SAVE);

    Select(book);
    Trigger(ID_SORT_CHILDREN);
    EXPECT_EQ(ChildTexts(Tree(), book), (QStringList{"Alpha", "Zeta"}));
    // Read from the document rather than the tree, so the node order that is saved has changed as
    // well.
    EXPECT_EQ(GetCurrentDoc()->GetRoot()->GetChild(0)->GetChild(0)->GetTitle(), "Alpha");
    EXPECT_TRUE(GetCurrentDoc()->GetRoot()->GetChild(0)->GetSorted());
    EXPECT_TRUE(GetCurrentDoc()->IsModified());
}

TEST_F(ContentsTreeTest, GenerateWithoutSelectionAsksForANode)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"));
    ::GenerateDocLine("an earlier run");
    Select(nullptr);
    Trigger(ID_GENERATE_DOC);
    // Comparing the whole text also shows that the line from the earlier run was cleared before
    // the message was written.
    EXPECT_EQ(GenerateDocText(), QString::fromUtf8("请选择一个结点。\n"));
}

TEST_F(ContentsTreeTest, PropertiesReimportTheEditedChapter)
{
    CreateProject(QStringLiteral("Demo"));
    // Canvas.h alone yields CCanvas and Global. Both must be gone once the file is replaced by
    // Shape.h.
    InsertChapter(QStringLiteral("Guide"), {ExampleDir() + QLatin1String("/include/Canvas.h")});
    QTreeWidgetItem* guide = TopItem(QStringLiteral("Guide"));
    ASSERT_EQ(ChildTexts(Tree(), guide), (QStringList{"CCanvas", "Global"}));

    Select(guide);
    QStringList rows;
    OnNextModal([&](QWidget* dialog) {
        Child<QLineEdit>(dialog, "titleEdit")->setText(QStringLiteral("Shapes"));
        auto* list = Child<QTreeWidget>(dialog, "fileList");
        // Sources inside the source root are listed relative to it.
        rows.append(list->topLevelItem(0)->text(0));
        // The remove button works on the selected rows, so the row is selected first.
        list->topLevelItem(0)->setSelected(true);
        Child<QPushButton>(dialog, "removeButton")->click();
        // Registered before the browse button is pressed, since that click does not return until
        // the file dialog is closed.
        OnNextModal([&](QWidget* files) {
            ChooseFiles(files, {ExampleDir() + QLatin1String("/include/Shape.h")});
        });
        Child<QPushButton>(dialog, "browseButton")->click();
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_NODE_PROPERTY);
    EXPECT_EQ(rows, QStringList{QStringLiteral("include/Canvas.h")});
    // Looked up again under the new title, as the re-import may have rebuilt the items.
    guide = TopItem(QStringLiteral("Shapes"));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(ChildTexts(Tree(), guide), (QStringList{"CCircle", "CShape", "Point"}));
    const auto& files = static_cast<CContTreeNodeManual*>(GetCurrentDoc()->GetRoot()->GetChild(0))
                            ->GetSourceFiles();
    ASSERT_EQ(files.size(), 1u);
    // The document stores the path relative to the source root with a backslash, while the dialog
    // showed the same kind of path with a forward slash.
    EXPECT_EQ(files[0].m_strPath, "include\\Shape.h");
    EXPECT_EQ(files[0].m_nFlags, 1);
}

// A class item kept for another class after an import shows its functions
// under the new class's name, even where a function's own name is the same.
// A new title moves the chapter's pages; onto a folder that exists it is
// refused in the dialog, which stays open for another title.
TEST_F(ContentsTreeTest, ATitleWhoseFolderExistsIsRefusedInTheDialog)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"));
    // The folder exists on disk without a chapter of that title, so the refusal can come from the
    // folder alone and not from the check for duplicate titles.
    ASSERT_TRUE(QDir().mkpath(DocFiles(QStringLiteral("Demo")) + QLatin1String("Manual")));
    Select(TopItem(QStringLiteral("Guide")));
    QString refusal;
    bool bStillOpen = false;
    OnNextModal([&](QWidget* dialog) {
        Child<QLineEdit>(dialog, "titleEdit")->setText(QStringLiteral("Manual"));
        OnNextModal([&](QWidget* box) {
            refusal = MessageText(box);
            ClickButton(box, TXT_BTN_OK);
            bStillOpen = dialog->isVisible();
            ClickButton(dialog, TXT_BTN_CANCEL);
        });
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_NODE_PROPERTY);
    // Just the opening words are compared, and the folder's path is looked for separately, so the
    // wording between them is free to change.
    EXPECT_TRUE(refusal.startsWith(QString::fromUtf8("无法改名："))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(DocFiles(QStringLiteral("Demo")) + QLatin1String("Manual")));
    EXPECT_TRUE(bStillOpen);
    // The dialog was cancelled after the refusal, so the chapter keeps its old title.
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Guide"});
}

TEST_F(ContentsTreeTest, AReimportedChapterShowsItsFunctionsUnderTheirClass)
{
    const QString header = Location() + QLatin1String("/Board.h");
    // Replaces the header's whole content. The file object closes at the end of the call, so the
    // text is on disk before the next import reads it.
    auto write = [&](const char* text) {
        QFile file(header);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    write("class CCanvas\n{\npublic:\n    void Add(int n);\n};\n");
    CreateProject(QStringLiteral("Demo"), Location());
    InsertChapter(QStringLiteral("Guide"), {header});
    QTreeWidgetItem* guide = TopItem(QStringLiteral("Guide"));
    ASSERT_EQ(ChildTexts(Tree(), guide), QStringList{"CCanvas"});
    EXPECT_EQ(ChildTexts(Tree(), guide->child(0)), QStringList{"CCanvas::Add"});

    // The function is still called Add and just the class is new. An item matched by function name
    // alone would go on showing "CCanvas::Add".
    write("class CBoard\n{\npublic:\n    void Add(int n);\n};\n");
    Select(guide);
    // OK without any edit is enough to import the chapter's sources again.
    OnNextModal([](QWidget* dialog) { ClickButton(dialog, TXT_BTN_OK); });
    Trigger(ID_NODE_PROPERTY);
    guide = TopItem(QStringLiteral("Guide"));
    ASSERT_EQ(ChildTexts(Tree(), guide), QStringList{"CBoard"});
    EXPECT_EQ(ChildTexts(Tree(), guide->child(0)), QStringList{"CBoard::Add"});

    // Confirmed again over the same header: the items stay, each on its node.
    QTreeWidgetItem* add = guide->child(0)->child(0);
    // The node is remembered along with its item, so that the next import can be checked for
    // keeping the pair together.
    const CContTreeNode* addNode = CContentsTreeView::GetItemNode(add);
    ASSERT_NE(addNode, nullptr);
    EXPECT_EQ(Image(add), CAppIcons::TREE_FUNCTION);
    Select(guide);
    OnNextModal([](QWidget* dialog) { ClickButton(dialog, TXT_BTN_OK); });
    Trigger(ID_NODE_PROPERTY);
    // Compares addresses: an unchanged header must not rebuild the items. Stopping here on a
    // difference also keeps the next lines from using an item that is gone.
    ASSERT_EQ(TopItem(QStringLiteral("Guide")), guide);
    ASSERT_EQ(guide->child(0)->child(0), add);
    EXPECT_EQ(CContentsTreeView::GetItemNode(add), addNode);

    // The function made protected: its check mark, and with it its icon, go.
    write("class CBoard\n{\nprotected:\n    void Add(int n);\n};\n");
    Select(guide);
    OnNextModal([](QWidget* dialog) { ClickButton(dialog, TXT_BTN_OK); });
    Trigger(ID_NODE_PROPERTY);
    guide = TopItem(QStringLiteral("Guide"));
    ASSERT_EQ(ChildTexts(Tree(), guide->child(0)), QStringList{"CBoard::Add"});
    // Add is still listed after it became protected, but unticked, and the tree shows the
    // unchecked icon in place of the function icon.
    EXPECT_FALSE(CContentsTreeView::GetItemNode(guide->child(0)->child(0))->GetCheck());
    EXPECT_EQ(Image(guide->child(0)->child(0)), CAppIcons::TREE_UNCHECKED);
}

TEST_F(ContentsTreeTest, FilesDroppedOnTheListAreAddedOnce)
{
    CreateProject(QStringLiteral("Demo"));
    // Declared before the dialog that points to it, so it is destroyed after the dialog.
    CContTreeNodeManual node;
    CNodePropertyDlg dlg(Frame());
    dlg.m_pNode = &node;
    dlg.m_pParent = GetCurrentDoc()->GetRoot();
    dlg.m_pRoot = GetCurrentDoc()->GetRoot();
    dlg.m_pDoc = GetCurrentDoc();
    // Shown without a modal loop, so the test itself can go on to send the drag events. The
    // dialog's node, parent, root and document are set before this.
    dlg.show();
    auto* list = Child<QTreeWidget>(&dlg, "fileList");

    const QString inside = ExampleDir() + QLatin1String("/include/Shape.h");
    QTemporaryDir outsideDir;
    // The file is never created: the path alone decides how the list shows it.
    const QString outside = outsideDir.path() + QLatin1String("/Extra.h");
    auto drop = [&](const QStringList& paths, const QPoint& pos) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        // A drop goes to the widget that accepted the drag when it entered.
        QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Events are sent to the dialog directly, so the positions are in the dialog's coordinates
        // and not the list's.
        QApplication::sendEvent(&dlg, &enter);
        QDropEvent event(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &event);
    };
    const QPoint onList = list->mapTo(&dlg, list->rect().center());

    // A point in the dialog's corner, off the list, so nothing may be added.
    drop({inside}, QPoint(2, 2));
    EXPECT_TRUE(dlg.GetFileRows().isEmpty());
    drop({inside, outside}, onList);
    // The same file spelt in another letter case. Of the three paths dropped on the list, two rows
    // remain.
    drop({ExampleDir() + QLatin1String("/INCLUDE/shape.h")}, onList);
    // The file below the source root is listed relative to it, the one outside with its full path.
    EXPECT_EQ(dlg.GetFileRows(), (QStringList{QStringLiteral("include/Shape.h"), outside}));
}

TEST_F(ContentsTreeTest, DoubleClickOpensTheChaptersClassWindow)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Drawing"), ExampleSources());
    QTreeWidgetItem* drawing = TopItem(QStringLiteral("Drawing"));
    // Emitting the signal runs the connected handlers directly, without a mouse event.
    emit Tree()->itemDoubleClicked(drawing, 0);
    QMdiSubWindow* window = Frame()->GetMdiArea()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    // Compared by its beginning, because this kind of window adds the selected class to its title,
    // as in "Core - CCircle".
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Drawing")));
    EXPECT_FALSE(drawing->isExpanded());

    // Asking again brings the same window forward.
    Select(drawing);
    Trigger(ID_SHOW_CLASS_LIST);
    // Visible windows are counted, since the area's list can also hold hidden ones.
    int nVisible = 0;
    for (QMdiSubWindow* w : Frame()->GetMdiArea()->subWindowList())
        nVisible += w->isVisible() ? 1 : 0;
    EXPECT_EQ(nVisible, 1);
}

TEST_F(ContentsTreeTest, CancelledImportAndGenerationSaySoAndRemoveNothing)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"), ExampleSources());
    QTreeWidgetItem* guide = TopItem(QStringLiteral("Guide"));
    const QStringList classes = ChildTexts(Tree(), guide);
    ASSERT_TRUE(classes.contains(QStringLiteral("CCanvas")));

    // Every source taken out of the chapter, and the import cancelled: no
    // class goes.
    Select(guide);
    OnNextModal([&](QWidget* dialog) {
        auto* list = Child<QTreeWidget>(dialog, "fileList");
        while (list->topLevelItemCount() > 0) {
            list->topLevelItem(0)->setSelected(true);
            Child<QPushButton>(dialog, "removeButton")->click();
        }
        CancelTheNextRun(Frame());
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_NODE_PROPERTY);
    EXPECT_EQ(ChildTexts(Tree(), TopItem(QStringLiteral("Guide"))), classes);
    EXPECT_TRUE(LogText().endsWith(QString::fromUtf8("\n解析已取消，没有删除任何类或函数。\n\n")))
        << LogText().toStdString();
    EXPECT_FALSE(GetCurrentDoc()->GetRun().IsCancelRequested());

    Select(TopItem(QStringLiteral("Guide")));
    CancelTheNextRun(Frame());
    Trigger(ID_GENERATE_DOC);
    EXPECT_TRUE(GenerateDocText().endsWith(QString::fromUtf8("\n生成已取消。\n\n")))
        << GenerateDocText().toStdString();
    EXPECT_FALSE(
        QFileInfo::exists(DocFiles(QStringLiteral("Demo")) + QLatin1String("Guide/CCanvas")));
    EXPECT_FALSE(GenerateDocText().contains(QStringLiteral("Generation complete!")));
}

TEST_F(ContentsTreeTest, KeysActOnTheSelectedNodeAndTheWindows)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"), {ExampleDir() + QLatin1String("/include/Canvas.h")},
                  QStringLiteral("guide.htm"));
    InsertChapter(QStringLiteral("Other"), {}, QString(), true);
    Frame()->show();
    Frame()->activateWindow();
    // Key handling depends on focus, which an inactive window does not give its children, so the
    // test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    Select(TopItem(QStringLiteral("Guide")));
    Tree()->setFocus();

    // Delete asks first, naming the node.
    QString question;
    OnNextModal([&](QWidget* box) {
        question = MessageText(box);
        // Cancelled, because the rest of the test still needs "Guide" and its page.
        ClickButton(box, TXT_BTN_CANCEL);
    });
    QTest::keyClick(Tree(), Qt::Key_Delete);
    EXPECT_EQ(question, QString::fromUtf8("是否真的要将节点“Guide”删除"));
    EXPECT_EQ(ChildTexts(Tree()), (QStringList{"Guide", "Other"}));

    // Delete and the menu item on a class or a function say why they do
    // nothing; the tree stays as it was.
    QTreeWidgetItem* canvas =
        ChildItem(TopItem(QStringLiteral("Guide")), QStringLiteral("CCanvas"));
    ASSERT_NE(canvas, nullptr);
    QTreeWidgetItem* clear = ChildItem(canvas, QStringLiteral("CCanvas::Clear"));
    ASSERT_NE(clear, nullptr);
    // One case goes through the Delete key and the other through the command, so both ways in and
    // both refusal texts are covered.
    struct DeleteCase
    {
        QTreeWidgetItem* item;
        const char* text;
        QString title;
        bool bKey;
    };
    const DeleteCase deletes[] = {
        {canvas, TXT_DELETE_IMPORTED_CLASS, QStringLiteral("CCanvas"), true},
        {clear, TXT_DELETE_IMPORTED_FUNCTION, QStringLiteral("CCanvas::Clear"), false},
    };
    for (const DeleteCase& c : deletes) {
        Select(c.item);
        // The message box of the round before took the focus, so it is handed back to the tree
        // before the key is sent.
        Tree()->setFocus();
        QString reason;
        OnNextModal([&](QWidget* box) {
            reason = MessageText(box);
            ClickButton(box, TXT_BTN_OK);
        });
        if (c.bKey)
            QTest::keyClick(Tree(), Qt::Key_Delete);
        else
            Trigger(ID_DELETE_NODE);
        // The text is a pattern with a place for the title: a class goes in by its name, a
        // function with its class in front.
        EXPECT_EQ(reason, Tr(c.text).arg(c.title));
        EXPECT_EQ(ChildTexts(Tree(), TopItem(QStringLiteral("Guide"))),
                  (QStringList{"CCanvas", "Global"}));
    }
    Select(TopItem(QStringLiteral("Guide")));
    Tree()->setFocus();

    // Enter opens the node's page in the page editor, Alt+Enter its properties.
    {
        // Written under the page name given when the chapter was inserted. The enclosing block
        // closes the file, so its content is complete before the editor opens it.
        QFile page(DocFiles(QStringLiteral("Demo")) + QLatin1String("guide.htm"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body>Guide</body></html>\r\n");
    }
    QTest::keyClick(Tree(), Qt::Key_Return);
    CPageEditorWnd* editor = CPageEditorWnd::GetActiveEditor(Frame()->GetMdiArea());
    ASSERT_NE(editor, nullptr);
    // The editor keeps the path in the document's own form, so it is converted before it is
    // compared with a path on disk.
    EXPECT_EQ(NativeFromModel(editor->GetPath()),
              DocFiles(QStringLiteral("Demo")) + QLatin1String("guide.htm"));
    // Opening the page moved the focus to the editor; without this the next key would not belong
    // to the tree.
    Tree()->setFocus();
    QString title;
    OnNextModal([&](QWidget* dialog) {
        // A failed assertion returns from this handler only. The window would then stay open until
        // the fixture's watchdog closes it.
        ASSERT_NE(qobject_cast<CNodePropertyDlg*>(dialog), nullptr);
        title = Child<QLineEdit>(dialog, "titleEdit")->text();
        static_cast<QDialog*>(dialog)->reject();
    });
    QTest::keyClick(Tree(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(title, QStringLiteral("Guide"));

    // Shift+F10 and the Menu key open the context menu.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
        bool bShown = false;
        // A context menu is a popup and not a modal window, so OnNextModal would not find it. The
        // timer is started before the key, fires while the menu is open and closes it, which lets
        // keyClick return.
        QTimer::singleShot(50, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                // Another popup would be closed as well, but leaves the flag false and so fails
                // the check.
                bShown = popup == Frame()->GetContextMenu();
                popup->close();
            }
        });
        QTest::keyClick(Tree(), key, modifiers);
        EXPECT_TRUE(bShown) << key;
    }

    // Ctrl+F6 and Ctrl+Shift+F6 go round the windows, Ctrl+F4 closes one.
    Trigger(ID_WINDOW_NEW);
    // A second new window, so there is one to go round to and, later, two to close.
    Trigger(ID_WINDOW_NEW);
    QMdiArea* area = Frame()->GetMdiArea();
    // Counts visible windows, as one that was closed may still be in the area's list.
    auto visibleWindows = [area] {
        int nVisible = 0;
        for (QMdiSubWindow* window : area->subWindowList())
            nVisible += window->isVisible() ? 1 : 0;
        return nVisible;
    };
    const int nBefore = visibleWindows();
    // Both presses of Ctrl+F4 below need a window to close.
    ASSERT_GE(nBefore, 2);
    QMdiSubWindow* first = area->activeSubWindow();
    ASSERT_NE(first, nullptr);
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QTest::keyClick(Frame(), Qt::Key_F6, Qt::ControlModifier);
    // The two keys are tested as a pair: forward must leave the first window, and backward must
    // return to exactly that one.
    EXPECT_NE(area->activeSubWindow(), first);
    QTest::keyClick(Frame(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(area->activeSubWindow(), first);
    // Ctrl+F4 leaves the window used before active, so the key goes on closing.
    QTest::keyClick(Frame(), Qt::Key_F4, Qt::ControlModifier);
    // Lets the work that closing left in the event queue finish before the windows are counted.
    QApplication::processEvents();
    EXPECT_EQ(visibleWindows(), nBefore - 1);
    // Without an active window the second Ctrl+F4 would have nothing to act on.
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_TRUE(area->activeSubWindow()->isVisible());
    QTest::keyClick(Frame(), Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(visibleWindows(), nBefore - 2);
}

TEST_F(ContentsTreeTest, TitleMarksUnsavedChangesAndForgetsADeletedNode)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Drawing"), ExampleSources());
    Frame()->UpdateCommandUI();
    // The star stands for unsaved changes, which the inserted chapter made; saving removes it.
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Demo* - Quillmate"));
    Trigger(ID_FILE_SAVE);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Demo - Quillmate"));

    QTreeWidgetItem* drawing = TopItem(QStringLiteral("Drawing"));
    emit Tree()->itemDoubleClicked(drawing, 0);
    Frame()->UpdateCommandUI();
    // The active window's title follows in brackets, and opening a window does not count as a
    // change, so no star appears.
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Demo - Quillmate - [Drawing]"));

    Select(drawing);
    OnNextModal([&](QWidget* box) { ClickButton(box, TXT_BTN_OK); });
    Trigger(ID_DELETE_NODE);
    // The deleted chapter's window may go by way of the event queue, so the queue is run before
    // the title is read. The bracketed part has to be gone and the star back.
    QApplication::processEvents();
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Demo* - Quillmate"));
}

TEST_F(ContentsTreeTest, WindowsAndTheNodeDialogOpenAtAUsefulSize)
{
    // A fixed size, shown and laid out before anything is measured, so the area is large enough
    // for the proportions below to mean something.
    Frame()->resize(1200, 900);
    Frame()->show();
    QApplication::processEvents();
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Drawing"), ExampleSources());
    QTreeWidgetItem* drawing = TopItem(QStringLiteral("Drawing"));
    const QSize area = Frame()->GetMdiArea()->viewport()->size();
    // A chapter and a class open different kinds of window, the two-pane one and the member one,
    // and both have to meet the size rule.
    for (QTreeWidgetItem* item : {drawing, ChildItem(drawing, QStringLiteral("CShape"))}) {
        Select(item);
        Trigger(ID_SHOW_CLASS_LIST);
        QMdiSubWindow* window = Frame()->GetMdiArea()->activeSubWindow();
        ASSERT_NE(window, nullptr);
        // At least two thirds of the area: in one 900 pixels wide, a window must be 600 or wider.
        // The last check keeps it from being wider than the area.
        EXPECT_GE(window->width(), area.width() * 2 / 3) << item->text(0).toStdString();
        EXPECT_GE(window->height(), area.height() * 2 / 3) << item->text(0).toStdString();
        EXPECT_LE(window->width(), area.width());
    }

    // The file column grows with a long path instead of cutting it.
    Select(drawing);
    int nColumn = 0;
    int nText = 0;
    OnNextModal([&](QWidget* dialog) {
        auto* list = Child<QTreeWidget>(dialog, "fileList");
        ASSERT_GT(list->topLevelItemCount(), 0);
        EXPECT_GE(dialog->width(), 560);
        // Shrunk to its minimum on purpose, because a column that merely followed the dialog's
        // width would now be narrower than the longest path.
        dialog->resize(dialog->minimumSizeHint());
        QApplication::processEvents();
        // Finds the widest text as the list's own font draws it, which is the least width the
        // column may have.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            nText = std::max(nText,
                             list->fontMetrics().horizontalAdvance(list->topLevelItem(i)->text(0)));
        nColumn = list->columnWidth(0);
        // Rejected, so the dialog closes without importing anything.
        static_cast<QDialog*>(dialog)->reject();
    });
    Trigger(ID_NODE_PROPERTY);
    EXPECT_GE(nColumn, nText);
}

namespace {

// Drags local files onto a widget and drops them at `pos`; true when the
// drop was taken.
bool DropFiles(QWidget* target, const QStringList& paths, const QPoint& pos)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

TEST_F(ContentsTreeTest, FilesDroppedOnAChapterAreAddedAndAProjectDroppedOpens)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Drawing"));
    Frame()->show();
    QApplication::processEvents();
    Trigger(ID_FILE_SAVE);
    QTreeWidgetItem* drawing = TopItem(QStringLiteral("Drawing"));
    ASSERT_NE(drawing, nullptr);
    // The tree takes drops on its viewport, and visualItemRect gives positions in the viewport's
    // coordinates, so the two fit together.
    QWidget* viewport = Tree()->viewport();
    const QPoint onChapter = Tree()->visualItemRect(drawing).center();

    // Off any chapter the drop is refused.
    EXPECT_FALSE(DropFiles(viewport, ExampleSources(), QPoint(2, viewport->height() - 2)));
    EXPECT_EQ(drawing->childCount(), 0);

    // The second example file is left out here, so that it is still new for the drop on the file
    // list later on.
    EXPECT_TRUE(DropFiles(viewport, {ExampleSources()[0], ExampleSources()[2]}, onChapter));
    EXPECT_NE(ChildItem(drawing, QStringLiteral("CShape")), nullptr);
    EXPECT_TRUE(GetCurrentDoc()->IsModified());
    // The node behind the item is a chapter made by hand, and the list of source files belongs to
    // that type.
    auto* chapter = static_cast<CContTreeNodeManual*>(CContentsTreeView::GetItemNode(drawing));
    const std::size_t nFiles = chapter->GetSourceFiles().size();
    EXPECT_EQ(nFiles, 2u);

    // The chapter's file list takes drops as well; a file already listed is
    // not listed twice.
    Select(drawing);
    Trigger(ID_SHOW_FILE_LIST);
    auto* list = Frame()->GetMdiArea()->activeSubWindow()->findChild<QTableWidget*>(
        QStringLiteral("FileListView"));
    ASSERT_NE(list, nullptr);
    // One path is already listed and one is new, so the count goes from 2 to 3 and not to 4. The
    // chapter's own list and the tree have to agree.
    EXPECT_TRUE(DropFiles(list->viewport(), {ExampleSources()[0], ExampleSources()[1]},
                          list->viewport()->rect().center()));
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(chapter->GetSourceFiles().size(), 3u);
    EXPECT_NE(ChildItem(drawing, QStringLiteral("CCanvas")), nullptr);
    // Saved so that closing the project asks nothing; a question here would have no handler to
    // answer it.
    Trigger(ID_FILE_SAVE);

    // A project file dropped on the main window opens it.
    Trigger(ID_FILE_CLOSE);
    ASSERT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_TRUE(DropFiles(Frame(), {ProjectFile(QStringLiteral("Demo"))}, QPoint(100, 100)));
    // Runs the event queue first, so that an opening put off until after the drop is finished as
    // well.
    QApplication::processEvents();
    ASSERT_NE(GetCurrentDoc(), nullptr);
    // The reopened project shows the chapter again, read from the file saved above.
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Drawing"});
}

// After a delete the tree stays where it was: the next chapter (or the one
// before, or the parent) is the selected one, and the tree does not scroll
// back to the top.
TEST_F(ContentsTreeTest, DeleteKeepsTheTreesPlace)
{
    CreateProject(QStringLiteral("Demo"));
    for (int i = 0; i < 40; ++i)
        InsertChapter(QStringLiteral("Chapter %1").arg(i, 2, 10, QLatin1Char('0')), {}, QString(),
                      true);
    Select(TopItem(QStringLiteral("Chapter 30")));
    InsertChapter(QStringLiteral("Last"));
    Tree()->resize(300, 200);
    QApplication::processEvents();

    struct Case
    {
        const char* deleted;
        const char* selected;
    };
    const Case cases[] = {
        {"Chapter 25", "Chapter 26"},
        {"Chapter 39", "Chapter 38"},
    };
    for (const Case& c : cases) {
        // Windows open: the deleted chapter's closes, another one's comes
        // to the front.
        Select(TopItem(QStringLiteral("Chapter 05")));
        Trigger(ID_SHOW_CLASS_LIST);
        Select(TopItem(QString::fromUtf8(c.deleted)));
        Trigger(ID_SHOW_FILE_LIST);
        Trigger(ID_SHOW_CLASS_LIST);
        Tree()->setFocus();
        Select(TopItem(QString::fromUtf8(c.deleted)));
        Tree()->scrollToItem(Tree()->currentItem(), QAbstractItemView::PositionAtCenter);
        QApplication::processEvents();
        const int nScroll = Tree()->verticalScrollBar()->value();
        ASSERT_GT(nScroll, 0);
        OnNextModal([&](QWidget* box) { ClickButton(box, TXT_BTN_OK); });
        Trigger(ID_DELETE_NODE);
        QApplication::processEvents();
        ASSERT_EQ(TopItem(QString::fromUtf8(c.deleted)), nullptr) << c.deleted;
        ASSERT_NE(Tree()->currentItem(), nullptr) << c.deleted;
        EXPECT_EQ(Tree()->currentItem()->text(0), QString::fromUtf8(c.selected)) << c.deleted;
        EXPECT_TRUE(Tree()->currentItem()->isSelected()) << c.deleted;
        // The end of the list comes up by the row that went, no further.
        const QScrollBar* bar = Tree()->verticalScrollBar();
        EXPECT_EQ(bar->value(), std::min(nScroll, bar->maximum())) << c.deleted;
    }
    // The last child of a chapter leaves its parent selected.
    QTreeWidgetItem* parent = TopItem(QStringLiteral("Chapter 30"));
    Select(ChildItem(parent, QStringLiteral("Last")));
    OnNextModal([&](QWidget* box) { ClickButton(box, TXT_BTN_OK); });
    Trigger(ID_DELETE_NODE);
    QApplication::processEvents();
    EXPECT_EQ(Tree()->currentItem(), parent);
}
