#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <cstring>

#include "PageEditorWnd.h"
#include "ProjectFixture.h"
#include "QuillmateView.h"
#include "model/ContTreeNodeManual.h"
#include "platform/FileSystem.h"
#include "project/SafeFileWrite.h"

using namespace AppTest;

namespace {

// An ASSERT in a void helper returns from the helper alone, so after a failure here the calling
// test still runs on. The file is closed when the function returns, which puts the bytes on disk
// before the caller's next step.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Some time after the page was generated, as an author's edit would be.
void TouchLater(const QString& path)
{
    // ReadWrite keeps the page's contents. WriteOnly alone would empty the file before its time is
    // changed, and setFileTime needs an open file.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The new time is counted from the file's own time, not from the clock, so it is a full minute
    // later even on a file system with coarse timestamps.
    const QDateTime later = file.fileTime(QFileDevice::FileModificationTime).addSecs(60);
    ASSERT_TRUE(file.setFileTime(later, QFileDevice::FileModificationTime));
}

// Runs events until `done` holds or ten seconds pass.
template <class F> bool WaitUntil(F done)
{
    // The condition is called over and over, so it should be cheap and free of side effects.
    QElapsedTimer timer;
    timer.start();
    // The 50 ms is an upper bound for one pass: processEvents returns sooner when nothing is
    // pending. Handling events here lets work that reports back to the window's thread arrive
    // while the test waits.
    while (!done() && timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more after the loop, so a condition that became true during the last pass still
    // counts when the ten seconds have run out.
    return done();
}

// The titles of the top-level chapters in the project file on disk.
QStringList TitlesOnDisk(const std::string& modelPath)
{
    // A separate document parses the file, so the result shows what was really written and leaves
    // the open document untouched. Titles keep the order of the root's children.
    QStringList titles;
    std::string bytes, error;
    CQuillmateDoc probe;
    // A file that can't be read or parsed gives the single entry "unreadable". The comparison in
    // the test then fails with a telling word, where an empty list could pass for a project
    // without chapters.
    if (!ReadBinaryFile(modelPath, bytes, CQuillmateDoc::MAX_PROJECT_FILE_BYTES) ||
        !probe.LoadProjectData(bytes, modelPath, error))
        return {QStringLiteral("unreadable")};
    for (int i = 0; i < probe.GetRoot()->GetChildCount(); ++i)
        titles << QString::fromStdString(probe.GetRoot()->GetChild(i)->GetTitle());
    return titles;
}

// Another program adds a chapter to the project file and saves it.
void AddChapterElsewhere(const std::string& modelPath, const std::string& title)
{
    // Reads, changes and writes the file through its own document, so the one open in the window
    // learns nothing of it. The new chapter lands behind the existing ones: a file with Guide
    // becomes Guide, Elsewhere.
    std::string bytes, error;
    CQuillmateDoc other;
    ASSERT_TRUE(ReadBinaryFile(modelPath, bytes, CQuillmateDoc::MAX_PROJECT_FILE_BYTES));
    ASSERT_TRUE(other.LoadProjectData(bytes, modelPath, error)) << error;
    auto chapter = std::make_unique<CContTreeNodeManual>();
    chapter->SetTitle(title);
    // AddChild takes over the node, which leaves chapter empty, so the parent is set through the
    // pointer that AddChild returns.
    other.GetRoot()->AddChild(std::move(chapter))->SetParent(other.GetRoot());
    ASSERT_TRUE(SafeWriteFile(modelPath, other.StoreProjectData(), error)) << error;
}

} // namespace

using ProjectFlowTest = ProjectTestBase;

// The command line saved the project after the desktop program read it:
// saving asks first, and No keeps the other program's change.
TEST_F(ProjectFlowTest, SavingOverAProjectFileChangedElsewhereAsksFirst)
{
    CreateProject(QStringLiteral("Demo"));
    CQuillmateDoc* doc = GetCurrentDoc();
    ASSERT_NE(doc, nullptr);
    // Copied as a string, because the helpers read and write the file by path and don't go through
    // doc.
    const std::string path = doc->GetPathName();
    InsertChapter(QStringLiteral("Guide"));
    // Unchanged on disk: no question.
    Trigger(ID_FILE_SAVE);
    // No handler is queued for this save, so a question here would find nobody to answer it.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(TitlesOnDisk(path), QStringList{"Guide"});

    // From here the two sides differ: the disk holds Guide and Elsewhere, the open document holds
    // Guide and, after the next line, Second.
    AddChapterElsewhere(path, "Elsewhere");
    InsertChapter(QStringLiteral("Second"), {}, QString(), true);
    QString question;
    // The handler runs inside the Trigger call below, while question is still in scope. The object
    // name tells this question apart from the ordinary prompt to save changes.
    OnNextModal([&](QWidget* box) {
        EXPECT_EQ(box->objectName(), QStringLiteral("AskToOverwriteChanged"));
        question = MessageText(box);
        ClickButton(box, TXT_BTN_NO);
    });
    Trigger(ID_FILE_SAVE);
    EXPECT_TRUE(question.contains(ProjectFile(QStringLiteral("Demo")))) << question.toStdString();
    // Refusing must leave the document modified, because Second still exists in memory alone.
    // Clearing the flag would let a later close drop it without asking.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(TitlesOnDisk(path), (QStringList{"Guide", "Elsewhere"}));

    // Yes replaces the file and doesn't merge: Elsewhere disappears and the disk ends up with
    // Guide and Second, exactly the chapters in memory.
    OnNextModal([&](QWidget* box) { ClickButton(box, TXT_BTN_YES); });
    Trigger(ID_FILE_SAVE);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(TitlesOnDisk(path), (QStringList{"Guide", "Second"}));
}

// The author's day: create a project, import the example, generate its pages,
// edit one, write the help files, save, close and open it again.
TEST_F(ProjectFlowTest, CreateImportGenerateSaveCloseReopen)
{
    CreateProject(QStringLiteral("Demo"));
    CQuillmateDoc* doc = GetCurrentDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(QFileInfo::exists(ProjectFile(QStringLiteral("Demo"))));
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Demo - Quillmate"));
    EXPECT_TRUE(Frame()->IsProjectMenuShown());
    EXPECT_EQ(Frame()->menuBar()->actions().size(), 6);
    // UpdateCommandUI comes before each look at an action's enabled state in this test, so the
    // check sees the state that fits the document now. A freshly created project is already on
    // disk and has nothing to save.
    Frame()->UpdateCommandUI();
    EXPECT_FALSE(Frame()->GetAction(ID_FILE_SAVE)->isEnabled());
    EXPECT_EQ(m_pApp->GetRecentFiles().GetAt(0), ProjectFile(QStringLiteral("Demo")));

    // The last argument gives the chapter its page, index.htm, which the compile step further down
    // relies on as the book's home page.
    InsertChapter(QStringLiteral("Drawing"), ExampleSources(), QStringLiteral("index.htm"));
    EXPECT_TRUE(doc->IsModified());
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(Frame()->GetAction(ID_FILE_SAVE)->isEnabled());
    // The core's English lines read in the interface's language.
    EXPECT_TRUE(LogText().contains(QString::fromUtf8(
        "----------------------------- 分析源文件 -----------------------------")));
    EXPECT_TRUE(LogText().contains(QString::fromUtf8("源文件分析完成。")));

    // The chapter with its classes, functions and the global functions.
    QTreeWidgetItem* drawing = TopItem(QStringLiteral("Drawing"));
    // The lookup returns null when the item isn't there. The ASSERT ends the test at that point,
    // before the pointer is used.
    ASSERT_NE(drawing, nullptr);
    // The numbers are image indexes in the tree: 0 for the chapter, 2 for a class, 3 for the
    // member function Area and 4 for the destructor.
    EXPECT_EQ(Image(drawing), 0);
    // The comparison includes the order: classes and the Global group form one alphabetical
    // sequence, which puts Global between CShape and Point.
    EXPECT_EQ(ChildTexts(Tree(), drawing),
              (QStringList{"CCanvas", "CCircle", "CShape", "Global", "Point"}));
    QTreeWidgetItem* shape = ChildItem(drawing, QStringLiteral("CShape"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(Image(shape), 2);
    QTreeWidgetItem* area = ChildItem(shape, QStringLiteral("CShape::Area"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(Image(area), 3);
    QTreeWidgetItem* destructor = ChildItem(shape, QStringLiteral("CShape::~CShape"));
    ASSERT_NE(destructor, nullptr);
    EXPECT_EQ(Image(destructor), 4);
    EXPECT_EQ(ChildTexts(Tree(), ChildItem(drawing, QStringLiteral("Global"))),
              (QStringList{"Clamp", "Distance"}));
    EXPECT_FALSE(area->icon(0).isNull());

    // Generate the chapter's pages.
    Select(drawing);
    // Generation works on the selected node, hence the Select call just before it.
    Trigger(ID_GENERATE_DOC);
    // The folders follow the tree, chapter and then class, while a member's page uses its bare
    // name: CShape::Area becomes Drawing/CShape/Area.htm.
    const QString shapePage = DocFiles(QStringLiteral("Demo")) + QLatin1String("Drawing/CShape/");
    EXPECT_TRUE(QFileInfo::exists(shapePage + QLatin1String("index.htm")));
    EXPECT_TRUE(QFileInfo::exists(shapePage + QLatin1String("Area.htm")));
    EXPECT_TRUE(GenerateDocText().startsWith(
        QString::fromUtf8("----------------------------- 产生文档 -----------------------------")));
    EXPECT_TRUE(GenerateDocText().contains(QString::fromUtf8("产生完成！")));
    // Output tab 1 is the generation pane and tab 0 the Log pane. A command brings the pane it
    // writes to to the front, as the help file step below shows for tab 0.
    EXPECT_EQ(Frame()->GetOutputTabs()->currentIndex(), 1);
    // The chapter's own page is written by hand: no folder takes its name.
    EXPECT_FALSE(QFileInfo(DocFiles(QStringLiteral("Demo")) + QLatin1String("index.htm")).isDir());

    // An edited page is refused on the next run, and says so.
    WriteFile(shapePage + QLatin1String("Area.htm"), "<html>my own words</html>");
    TouchLater(shapePage + QLatin1String("Area.htm"));
    Trigger(ID_GENERATE_DOC);
    const QString refusal = QStringLiteral("Area.htm, ") + QString::fromUtf8("文件被用户修改。");
    EXPECT_TRUE(GenerateDocText().contains(refusal)) << GenerateDocText().toStdString();
    // One heading after two runs proves that the second run emptied the pane before writing.
    // Otherwise the refusal would stand below the old output and the count would be 2.
    EXPECT_EQ(GenerateDocText().count(QString::fromUtf8("-- 产生文档 --")), 1);

    // The help files.
    Trigger(ID_GENERATE_HELP_FILES);
    // The .hhp file is named after the project, while the contents file has a fixed name.
    EXPECT_TRUE(QFileInfo::exists(DocFiles(QStringLiteral("Demo")) + QLatin1String("Demo.hhp")));
    EXPECT_TRUE(QFileInfo::exists(DocFiles(QStringLiteral("Demo")) +
                                  QLatin1String("Table of Contents.hhc")));
    EXPECT_TRUE(LogText().contains(QString::fromUtf8("正在产生 Hhp、Hhc、Hhk 文件...")));
    EXPECT_EQ(Frame()->GetOutputTabs()->currentIndex(), 0);

    // The compile command runs the compiler off the window's thread: the
    // window keeps handling events, the lines reach the Log pane, and a book
    // that lacks a page ends with a message.
    if (!QStandardPaths::findExecutable(QStringLiteral("chmcmd")).isEmpty()) {
        // The chapter's page is the book's home page, which the new project
        // wrote as its starter page: the first compile succeeds.
        const QString docFiles = DocFiles(QStringLiteral("Demo"));
        ASSERT_TRUE(QFileInfo::exists(docFiles + QLatin1String("index.htm")));
        // The command returns while the compiler is still at work, so the result can't be checked
        // on the next line. WaitUntil keeps the events flowing until the closing line shows up in
        // the Log pane, and a timeout prints the log.
        Trigger(ID_COMPILE_HELP);
        const QString done = QString::fromUtf8("帮助文件已编译：");
        EXPECT_TRUE(WaitUntil([&] { return LogText().contains(done); })) << LogText().toStdString();
        EXPECT_TRUE(QFileInfo::exists(docFiles + QLatin1String("Demo.chm")));
    }

    Trigger(ID_FILE_SAVE);
    EXPECT_FALSE(doc->IsModified());
    Frame()->UpdateCommandUI();
    EXPECT_FALSE(Frame()->GetAction(ID_FILE_SAVE)->isEnabled());

    // The project was just saved, so closing asks nothing. After this the checks call
    // GetCurrentDoc() again and no longer use doc, and the tree items found earlier are gone as
    // well.
    Trigger(ID_FILE_CLOSE);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Quillmate"));
    EXPECT_FALSE(Frame()->IsProjectMenuShown());

    // Queued before the Open command, because Trigger doesn't return until the file dialog has
    // been answered.
    OnNextModal(
        [&](QWidget* dialog) { ChooseFiles(dialog, {ProjectFile(QStringLiteral("Demo"))}); });
    Trigger(ID_FILE_OPEN);
    ASSERT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Demo - Quillmate"));
    drawing = TopItem(QStringLiteral("Drawing"));
    ASSERT_NE(drawing, nullptr);
    // The same five entries as after the import show that the tree comes back from the saved
    // project file. Loading must not mark the document modified either, which the last check
    // covers.
    EXPECT_EQ(ChildTexts(Tree(), drawing),
              (QStringList{"CCanvas", "CCircle", "CShape", "Global", "Point"}));
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
}

TEST_F(ProjectFlowTest, NewProjectIntoAnExistingFolderIsRefused)
{
    ASSERT_TRUE(QDir(Location()).mkdir(QStringLiteral("Taken")));
    QString message;
    OnNextModal([&](QWidget* chooser) {
        OnNextModal([&](QWidget* dialog) {
            Child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("Taken"));
            Child<QLineEdit>(dialog, "locationEdit")->setText(Location());
            OnNextModal([&](QWidget* box) {
                message = MessageText(box);
                ClickButton(box, TXT_BTN_OK);
                // The dialog stays open for another name.
                QTimer::singleShot(0, dialog, [dialog] {
                    EXPECT_TRUE(dialog->isVisible());
                    ClickButton(dialog, TXT_BTN_CANCEL);
                });
            });
            ClickButton(dialog, TXT_BTN_OK);
        });
        ClickButton(chooser, TXT_BTN_OK);
    });
    Trigger(ID_FILE_NEW);
    // The system's reason in the user's language (Chinese under zh_CN.UTF-8),
    // as the locale gives it.
    EXPECT_EQ(message, QString::fromUtf8("创建工程失败，目标目录可能已经存在。系统原因：") +
                           QString::fromLocal8Bit(std::strerror(EEXIST)));
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_TRUE(m_pApp->GetDocuments().empty());
}

// The texts are copied out while the dialog is alive and compared after Trigger has returned.
TEST_F(ProjectFlowTest, NewProjectDialogStartsFromTheLastFolders)
{
    CreateProject(QStringLiteral("First"));
    QString location;
    QString sourceRoot;
    QString name;
    OnNextModal([&](QWidget* chooser) {
        OnNextModal([&](QWidget* dialog) {
            name = Child<QLineEdit>(dialog, "nameEdit")->text();
            location = Child<QLineEdit>(dialog, "locationEdit")->text();
            sourceRoot = Child<QLineEdit>(dialog, "sourceRootEdit")->text();
            ClickButton(dialog, TXT_BTN_CANCEL);
        });
        ClickButton(chooser, TXT_BTN_OK);
    });
    Trigger(ID_FILE_NEW);
    // The name goes back to its placeholder and isn't taken from First, while both folders are
    // remembered and come back with a trailing slash.
    EXPECT_EQ(name, QStringLiteral("YourDocProjName"));
    EXPECT_EQ(location, Location() + QLatin1Char('/'));
    EXPECT_EQ(sourceRoot, ExampleDir() + QLatin1Char('/'));
    // Cancel leaves the open project current.
    ASSERT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetCurrentDoc()->m_strProjName, "First");
}

// Creating a project adds a document next to the open one. Guide goes into Second, which is
// current at that moment, so the tree tells which of the two projects the workspace shows.
TEST_F(ProjectFlowTest, NewWhileOpenKeepsTheFirstProjectOpen)
{
    CreateProject(QStringLiteral("First"));
    CreateProject(QStringLiteral("Second"));
    EXPECT_EQ(m_pApp->GetDocuments().size(), 2u);
    EXPECT_EQ(GetCurrentDoc()->m_strProjName, "Second");
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Second - Quillmate"));

    // Opening the first one's file turns the workspace to it, without a prompt.
    InsertChapter(QStringLiteral("Guide"));
    CQuillmateDoc* opened = nullptr;
    EXPECT_EQ(m_pApp->OpenDocumentFile(ProjectFile(QStringLiteral("First")), &opened),
              CQuillmateApp::OPEN_DONE);
    // The out parameter must deliver the document that is already open, and that document must now
    // be current.
    EXPECT_EQ(GetCurrentDoc(), opened);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("First - Quillmate"));
    // First has no chapters, so an empty tree proves that the view really switched and not just
    // the title.
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(m_pApp->OpenDocumentFile(ProjectFile(QStringLiteral("Second"))),
              CQuillmateApp::OPEN_DONE);
    // Guide was never saved, so seeing it again means the document in memory was shown and the
    // file wasn't read anew. The count of 2 below confirms that no second copy was opened.
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Guide"});
    EXPECT_EQ(m_pApp->GetDocuments().size(), 2u);

    // Second still holds the unsaved Guide, so closing it asks. No throws the chapter away and
    // lets the close go on.
    OnNextModal([&](QWidget* box) { ClickButton(box, TXT_BTN_NO); });
    Trigger(ID_FILE_CLOSE);
    // The first project is the current one again, and the workspace shows it.
    ASSERT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetCurrentDoc()->m_strProjName, "First");
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("First - Quillmate"));
    EXPECT_TRUE(Frame()->IsProjectMenuShown());
}

TEST_F(ProjectFlowTest, OpeningTheOpenProjectOnlyActivatesIt)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"));
    CQuillmateDoc* doc = GetCurrentDoc();
    ASSERT_TRUE(doc->IsModified());
    CQuillmateDoc* opened = nullptr;
    // No save prompt: a prompt would fail this test by waiting for an answer.
    EXPECT_EQ(m_pApp->OpenDocumentFile(ProjectFile(QStringLiteral("Demo")), &opened),
              CQuillmateApp::OPEN_DONE);
    // The same pointer and a modified flag that is still set show that the file was neither
    // reloaded nor saved. Either would have lost the author's changes or written them unasked.
    EXPECT_EQ(opened, doc);
    EXPECT_EQ(m_pApp->GetDocuments().size(), 1u);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ProjectFlowTest, OpeningAnotherProjectAsksToSaveAndCancelKeepsEverything)
{
    CreateProject(QStringLiteral("Other"));
    // Other is closed while unmodified, so no prompt appears, and it stays reachable through the
    // recent files.
    Trigger(ID_FILE_CLOSE);
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"));
    CQuillmateDoc* doc = GetCurrentDoc();
    // Demo was created last and stands at index 0, Other at index 1. The menu entries count from
    // 1, so Other is MRU_2.
    ASSERT_EQ(m_pApp->GetRecentFiles().GetAt(1), ProjectFile(QStringLiteral("Other")));

    QString question;
    OnNextModal([&](QWidget* box) {
        question = MessageText(box);
        ClickButton(box, TXT_BTN_CANCEL);
    });
    // The signal stands in for the user opening the first menu. It is sent before the recent entry
    // is looked up by its object name.
    emit Frame()->GetMenus(true).first()->aboutToShow();
    Frame()->findChild<QAction*>(QStringLiteral("MRU_2"))->trigger();
    EXPECT_EQ(question, QString::fromUtf8("是否保存对 Demo.qmp 的修改？"));
    EXPECT_EQ(GetCurrentDoc(), doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(TopItem(QStringLiteral("Guide")) != nullptr, true);
    // A cancelled open must not move Other to the front of the list. It gets there after the open
    // that succeeds, at the end of this test.
    EXPECT_EQ(m_pApp->GetRecentFiles().GetAt(1), ProjectFile(QStringLiteral("Other")));

    // Answering No opens the other project without saving this one.
    OnNextModal([&](QWidget* box) { ClickButton(box, TXT_BTN_NO); });
    Frame()->findChild<QAction*>(QStringLiteral("MRU_2"))->trigger();
    ASSERT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetCurrentDoc()->m_strProjName, "Other");
    // Opening a file replaces the current project, so one document remains. Creating a project, by
    // contrast, keeps the open one.
    EXPECT_EQ(m_pApp->GetDocuments().size(), 1u);
    EXPECT_EQ(m_pApp->GetRecentFiles().GetAt(0), ProjectFile(QStringLiteral("Other")));
}

// One modified project goes through the answers in turn. Cancel must change nothing, or the
// following step would have no project left to ask about.
TEST_F(ProjectFlowTest, CloseAndExitAskToSaveAModifiedProject)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"));

    // Cancel keeps the project open.
    OnNextModal([&](QWidget* box) { ClickButton(box, TXT_BTN_CANCEL); });
    Trigger(ID_FILE_CLOSE);
    ASSERT_NE(GetCurrentDoc(), nullptr);

    // Exit asks too; Cancel keeps the window open.
    OnNextModal([&](QWidget* box) { ClickButton(box, TXT_BTN_CANCEL); });
    // QWidget::close() returns false when the window turns down the close event, which is how
    // Cancel stops the exit.
    EXPECT_FALSE(Frame()->close());
    EXPECT_TRUE(Frame()->isVisible());
    ASSERT_NE(GetCurrentDoc(), nullptr);

    // Yes saves, then closes.
    OnNextModal([&](QWidget* box) { ClickButton(box, TXT_BTN_YES); });
    Trigger(ID_FILE_CLOSE);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    CQuillmateDoc* reopened = nullptr;
    // Reading the project back from disk is the proof that Yes wrote Guide before the close.
    ASSERT_EQ(m_pApp->OpenDocumentFile(ProjectFile(QStringLiteral("Demo")), &reopened),
              CQuillmateApp::OPEN_DONE);
    EXPECT_NE(TopItem(QStringLiteral("Guide")), nullptr);
}

// The sub-window is a view of the project, so closing it must leave the document and the main
// window's title as they are.
TEST_F(ProjectFlowTest, ProjectWindowShowsPathAndFolderAndClosingItKeepsTheProject)
{
    CreateProject(QStringLiteral("Demo"));
    Trigger(ID_WINDOW_NEW);
    QMdiSubWindow* window = Frame()->GetMdiArea()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("工程"));
    // The cast gives null for a widget of another class, so the ASSERT checks the type as well.
    auto* view = qobject_cast<CQuillmateView*>(window->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPathText(), ProjectFile(QStringLiteral("Demo")));
    window->close();
    // Lets events posted by the close run first, so a late effect on the document would show in
    // the checks below.
    QApplication::processEvents();
    EXPECT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Demo - Quillmate"));
}

TEST_F(ProjectFlowTest, TheDesktopsOpenRequestOpensTheProject)
{
    CreateProject(QStringLiteral("Demo"));
    Trigger(ID_FILE_CLOSE);
    const QString path = ProjectFile(QStringLiteral("Demo"));
    struct Case
    {
        QStringList arguments;
        QString request;
    };
    // The first argument is the program's own name and is skipped, as is an option such as
    // --verbose. After "--" a file URL is turned into a plain path, and with no file the request
    // is empty.
    const Case cases[] = {
        {{"quillmate"}, QString()},
        {{"quillmate", path}, path},
        {{"quillmate", "--verbose", path}, path},
        {{"quillmate", "--", QUrl::fromLocalFile(path).toString()}, path},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQuillmateApp::GetShellOpenRequest(c.arguments), c.request);

    // The project was closed above, so this open has to load the file and can't simply activate a
    // document.
    EXPECT_EQ(m_pApp->OpenDocumentFile(CQuillmateApp::GetShellOpenRequest({"quillmate", path})),
              CQuillmateApp::OPEN_DONE);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Demo - Quillmate"));
}

// Rename a chapter whose pages the author edited, close the project and
// answer No: the folder is where the saved project has it, and the next
// generation keeps the edited page instead of writing a template beside it.
TEST_F(ProjectFlowTest, AnUnsavedChapterRenameKeepsTheFolderWithTheSavedProject)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"), {ExampleDir() + QLatin1String("/include/Shape.h")});
    Select(TopItem(QStringLiteral("Guide")));
    Trigger(ID_GENERATE_DOC);
    const QString page = DocFiles(QStringLiteral("Demo")) + QLatin1String("Guide/CShape/index.htm");
    ASSERT_TRUE(QFileInfo::exists(page));
    WriteFile(page, "<html><body>my notes</body></html>\r\n");
    TouchLater(page);
    Trigger(ID_FILE_SAVE);
    ASSERT_FALSE(GetCurrentDoc()->IsModified());

    Select(TopItem(QStringLiteral("Guide")));
    OnNextModal([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<CNodePropertyDlg*>(dialog), nullptr);
        Child<QLineEdit>(dialog, "titleEdit")->setText(QStringLiteral("Manual"));
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_NODE_PROPERTY);
    ASSERT_NE(TopItem(QStringLiteral("Manual")), nullptr);
    OnNextModal([&](QWidget* box) { ClickButton(box, TXT_BTN_NO); });
    Trigger(ID_FILE_CLOSE);
    ASSERT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(DocFiles(QStringLiteral("Demo")) + QLatin1String("Manual")));

    ASSERT_EQ(m_pApp->OpenDocumentFile(ProjectFile(QStringLiteral("Demo"))),
              CQuillmateApp::OPEN_DONE);
    Select(TopItem(QStringLiteral("Guide")));
    Trigger(ID_GENERATE_DOC);
    QFile edited(page);
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    EXPECT_EQ(edited.readAll(), QByteArray("<html><body>my notes</body></html>\r\n"));
    EXPECT_FALSE(QFileInfo::exists(DocFiles(QStringLiteral("Demo")) + QLatin1String("Manual")));
}

// Quit, Don't Save for the page, Cancel at the project's question: the
// page keeps its edits and its mark, its window stays active, and the next
// quit asks about it again.
TEST_F(ProjectFlowTest, ACancelledQuitLeavesThePageEditsUnsaved)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"));
    const QString page = DocFiles(QStringLiteral("Demo")) + QLatin1String("notes.htm");
    WriteFile(page, "<html><body>old</body></html>\r\n");
    std::string model;
    ASSERT_TRUE(ModelFromNative(page, model));
    CPageEditorWnd* editor =
        CPageEditorWnd::OpenPage(Frame()->GetMdiArea(), model, QStringLiteral("notes"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->GetEditor(), QStringLiteral("new"));
    ASSERT_TRUE(editor->IsModified());
    const QString caption = editor->windowTitle();
    ASSERT_TRUE(caption.endsWith(QLatin1String(" *"))) << caption.toStdString();

    OnNextModal([&](QWidget* box) {
        EXPECT_EQ(box->objectName(), QStringLiteral("AskToSavePage"));
        OnNextModal([&](QWidget* project) { ClickButton(project, TXT_BTN_CANCEL); });
        Child<QPushButton>(box, "noButton")->click();
    });
    EXPECT_FALSE(Frame()->close());
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->windowTitle(), caption);
    EXPECT_EQ(CPageEditorWnd::GetActiveEditor(Frame()->GetMdiArea()), editor);
    EXPECT_NE(GetCurrentDoc(), nullptr);

    bool bAsked = false;
    OnNextModal([&](QWidget* box) {
        bAsked = box->objectName() == QStringLiteral("AskToSavePage");
        Child<QPushButton>(box, "cancelButton")->click();
    });
    EXPECT_FALSE(Frame()->close());
    EXPECT_TRUE(bAsked);
    QFile onDisk(page);
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    EXPECT_EQ(onDisk.readAll(), QByteArray("<html><body>old</body></html>\r\n"));
}

// With a page editor active, Save takes the page when it has edits and the
// project otherwise; Save All takes every page and the project.
TEST_F(ProjectFlowTest, SaveTakesWhatHasChangedAndSaveAllTakesEverything)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"));
    std::vector<CPageEditorWnd*> editors;
    for (const char* name : {"one.htm", "two.htm"}) {
        const QString page = DocFiles(QStringLiteral("Demo")) + QLatin1String(name);
        WriteFile(page, "<p></p>\r\n");
        std::string model;
        ASSERT_TRUE(ModelFromNative(page, model));
        editors.push_back(CPageEditorWnd::OpenPage(Frame()->GetMdiArea(), model, name));
        ASSERT_NE(editors.back(), nullptr);
    }
    CPageEditorWnd* active = editors.back();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QAction* save = Frame()->GetAction(ID_FILE_SAVE);
    QAction* saveAll = Frame()->GetAction(ID_FILE_SAVE_ALL);
    EXPECT_EQ(saveAll->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    auto press = [&](Qt::KeyboardModifiers modifiers) {
        active->GetEditor()->setFocus();
        QTest::keyClick(active->GetEditor(), Qt::Key_S, modifiers);
        QApplication::processEvents();
    };

    // The page has no edits: Ctrl+S saves the project the title marks.
    ASSERT_TRUE(GetCurrentDoc()->IsModified());
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(save->isEnabled());
    press(Qt::ControlModifier);
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
    EXPECT_EQ(TitlesOnDisk(GetCurrentDoc()->GetPathName()), QStringList{"Guide"});

    // Edits in both pages and a changed project: Ctrl+S saves the active page only.
    for (CPageEditorWnd* editor : editors)
        QTest::keyClicks(editor->GetEditor(), QStringLiteral("x"));
    GetCurrentDoc()->SetModifiedFlag();
    Frame()->GetMdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(active->parentWidget()));
    press(Qt::ControlModifier);
    EXPECT_FALSE(active->IsModified());
    EXPECT_TRUE(editors.front()->IsModified());
    EXPECT_TRUE(GetCurrentDoc()->IsModified());
    EXPECT_TRUE(save->isEnabled());

    press(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(editors.front()->IsModified());
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(saveAll->isEnabled());
}
