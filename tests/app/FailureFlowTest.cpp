/*
 * Runs the whole application through its commands and dialogs in cases such as a missing source, a
 * refused title, an unreadable project or a cancelled quit, and checks that the open projects keep
 * what they held. The tests build projects through the base fixture and queue an answer with
 * OnNextModal before the call that opens the dialog, because the checks straight after that call
 * expect its dialogs to be closed already. Results are compared in several places, among them the
 * contents tree, the window title, the document's modified flag and the files on disk.
 */
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ProjectFixture.h"
#include "model/ContTreeNodeManual.h"

using namespace AppTest;

namespace {

// Replaces the whole content, so a test can also use it to bring a deleted source back. The file
// closes when the function returns, which puts the bytes on disk before the application reads
// them. A failed ASSERT leaves only this helper; the calling test runs on, but counts as failed.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Gives an empty array for a file that cannot be opened as well as for an empty one.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Source files of their own, so that a test can take one away.
class FailureFlowTest : public ProjectTestBase
{
protected:
    void SetUp() override
    {
        ProjectTestBase::SetUp();
        // Making "." creates the directory itself if needed and also succeeds when it exists.
        ASSERT_TRUE(QDir(m_sources.path()).mkpath(QStringLiteral(".")));
        WriteFile(Source("a.h"), "class CAlpha\n{\npublic:\n    void Run();\n};\n");
        WriteFile(Source("b.h"), "class CBeta\n{\npublic:\n    int Get();\n};\n");
    }

    QString Source(const char* name) const
    {
        return m_sources.path() + QLatin1Char('/') + QLatin1String(name);
    }

    // Node properties of the selected chapter, confirmed unchanged; `after`
    // handles the message the run may show.
    void ConfirmProperties(std::function<void(QWidget*)> after)
    {
        // The handler refers to `after` by reference, so it has to run before this method returns,
        // that is, while Trigger is at work.
        OnNextModal([&](QWidget* dialog) {
            ASSERT_NE(qobject_cast<CNodePropertyDlg*>(dialog), nullptr);
            // Queued before the OK click, since the click can start the run that shows the
            // message. A null `after` becomes an empty function, which tests false here, and no
            // second handler waits.
            if (after)
                OnNextModal(after);
            ClickButton(dialog, TXT_BTN_OK);
        });
        Trigger(ID_NODE_PROPERTY);
    }

    // Lives as long as the fixture object. GoogleTest makes a new one for each test, so a source
    // deleted in one test is there again in the next.
    QTemporaryDir m_sources;
};

// A source that cannot be read keeps the chapter's classes, and the run ends
// with one message naming the file.
TEST_F(FailureFlowTest, UnreadableSourceShowsOneMessageAndKeepsTheClasses)
{
    CreateProject(QStringLiteral("Demo"), m_sources.path());
    InsertChapter(QStringLiteral("Guide"), {Source("a.h"), Source("b.h")});
    QTreeWidgetItem* guide = TopItem(QStringLiteral("Guide"));
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(ChildTexts(Tree(), guide), (QStringList{"CAlpha", "CBeta"}));

    // Only b.h goes, so CBeta is the class at risk, while a.h can still be read and must not be
    // named in the message.
    ASSERT_TRUE(QFile::remove(Source("b.h")));
    Select(guide);
    QString message;
    int nMessages = 0;
    ConfirmProperties([&](QWidget* box) {
        ++nMessages;
        message = MessageText(box);
        ClickButton(box, TXT_BTN_OK);
    });
    EXPECT_EQ(nMessages, 1);
    EXPECT_TRUE(message.contains(Source("b.h"))) << message.toStdString();
    EXPECT_FALSE(message.contains(Source("a.h"))) << message.toStdString();
    // The item is looked up again instead of using `guide`, so the check does not depend on the
    // old tree item surviving the run.
    EXPECT_EQ(ChildTexts(Tree(), TopItem(QStringLiteral("Guide"))),
              (QStringList{"CAlpha", "CBeta"}));
    EXPECT_TRUE(LogText().contains(Source("b.h")));

    // Readable again: the run is quiet (a message would wait for an answer).
    WriteFile(Source("b.h"), "class CBeta\n{\npublic:\n    int Get();\n};\n");
    Select(TopItem(QStringLiteral("Guide")));
    ConfirmProperties(nullptr);
    EXPECT_EQ(ChildTexts(Tree(), TopItem(QStringLiteral("Guide"))),
              (QStringList{"CAlpha", "CBeta"}));
}

// An empty title, or one of blanks only, is refused in the node dialog; the
// dialog stays open and nothing reaches the project.
TEST_F(FailureFlowTest, BlankTitleIsRefusedByTheNodeDialog)
{
    CreateProject(QStringLiteral("Demo"), m_sources.path());
    InsertChapter(QStringLiteral("Guide"));
    // Saving first gives a clean starting point: an unmodified document and the bytes that the
    // file must still hold at the end.
    Trigger(ID_FILE_SAVE);
    const QByteArray saved = ReadFile(ProjectFile(QStringLiteral("Demo")));
    CQuillmateDoc* doc = GetCurrentDoc();

    // Two commands with three titles make six rounds. The last title is U+3000, the full-width
    // space, which has to count as blank just like the ASCII ones.
    for (const int nCommand : {ID_INSERT_NODE, ID_NODE_PROPERTY}) {
        for (const QString& title :
             {QString(), QStringLiteral("   "), QString::fromUtf8("\u3000")}) {
            SCOPED_TRACE(nCommand);
            Select(TopItem(QStringLiteral("Guide")));
            QString message;
            bool bStillOpen = false;
            OnNextModal([&](QWidget* dialog) {
                Child<QLineEdit>(dialog, "titleEdit")->setText(title);
                // `dialog` is captured by value because the zero timer below fires after the
                // handler that owns this parameter has returned. The other captures are locals of
                // the loop body, which last until Trigger is done.
                OnNextModal([&, dialog](QWidget* box) {
                    message = MessageText(box);
                    ClickButton(box, TXT_BTN_OK);
                    // The wait lets the message box finish closing first; only then does
                    // visibility tell whether the dialog survived the refusal. Cancel ends the
                    // dialog so that Trigger can return.
                    QTimer::singleShot(0, dialog, [&, dialog] {
                        bStillOpen = dialog->isVisible();
                        ClickButton(dialog, TXT_BTN_CANCEL);
                    });
                });
                ClickButton(dialog, TXT_BTN_OK);
            });
            Trigger(nCommand);
            EXPECT_EQ(message, QString::fromUtf8("结点名不能为空，请输入名字。"));
            EXPECT_TRUE(bStillOpen);
        }
    }
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Guide"});
    EXPECT_EQ(doc->GetRoot()->GetChild(0)->GetTitle(), "Guide");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ReadFile(ProjectFile(QStringLiteral("Demo"))), saved);
}

// With two projects open, Save, Close, the title and the contents tree go
// with the project of the active window.
TEST_F(FailureFlowTest, TwoProjectsSaveAndCloseActOnTheActiveWindowsProject)
{
    CreateProject(QStringLiteral("First"), m_sources.path());
    InsertChapter(QStringLiteral("One"), {Source("a.h")});
    CQuillmateDoc* first = GetCurrentDoc();
    // The class list gives the first project a window of its own, which is activated again later.
    Select(TopItem(QStringLiteral("One")));
    Trigger(ID_SHOW_CLASS_LIST);
    QMdiSubWindow* firstWindow = Frame()->GetMdiArea()->activeSubWindow();
    ASSERT_NE(firstWindow, nullptr);

    CreateProject(QStringLiteral("Second"), m_sources.path());
    InsertChapter(QStringLiteral("Two"), {Source("b.h")});
    CQuillmateDoc* second = GetCurrentDoc();
    ASSERT_NE(first, second);
    ASSERT_TRUE(first->IsModified() && second->IsModified());
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Two"});

    // Activating the window is the only step taken; the current document, the title and the tree
    // must follow from it.
    Frame()->GetMdiArea()->setActiveSubWindow(firstWindow);
    EXPECT_EQ(GetCurrentDoc(), first);
    // The asterisk stands for unsaved changes. Only the start is compared, which leaves room for
    // further text after the application name.
    EXPECT_TRUE(Frame()->windowTitle().startsWith(QStringLiteral("First* - Quillmate")))
        << Frame()->windowTitle().toStdString();
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"One"});

    Trigger(ID_FILE_SAVE);
    EXPECT_FALSE(first->IsModified());
    EXPECT_TRUE(second->IsModified());

    // Saved, so Close asks nothing; the other project takes over.
    Trigger(ID_FILE_CLOSE);
    // From here on `first` is not used any more, because Close has taken that document out of the
    // list.
    ASSERT_EQ(m_pApp->GetDocuments().size(), 1u);
    EXPECT_EQ(m_pApp->GetDocuments().front().get(), second);
    EXPECT_EQ(GetCurrentDoc(), second);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Second* - Quillmate"));
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Two"});
}

// The open project stays open when the one asked for cannot be read; the save
// prompt still comes first.
TEST_F(FailureFlowTest, OpeningAnUnreadableProjectKeepsTheOpenOne)
{
    CreateProject(QStringLiteral("Demo"), m_sources.path());
    InsertChapter(QStringLiteral("Guide"));
    CQuillmateDoc* doc = GetCurrentDoc();
    const QString broken = Location() + QLatin1String("/Broken.qmp");
    // The file exists and can be opened, so the failure has to come from its content.
    WriteFile(broken, "QMP?");

    QStringList shown;
    OnNextModal([&](QWidget* prompt) {
        shown.append(MessageText(prompt));
        OnNextModal([&](QWidget* error) {
            shown.append(MessageText(error));
            ClickButton(error, TXT_BTN_OK);
        });
        // No would give up the changes, but the new project fails to load, so the old one must
        // remain with its changes still marked as unsaved.
        ClickButton(prompt, TXT_BTN_NO);
    });
    EXPECT_EQ(m_pApp->OpenDocumentFile(broken), CQuillmateApp::OPEN_FAILED);
    // Stops the test here if a box was missed, as both entries are indexed below.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QString::fromUtf8("是否保存对 Demo.qmp 的修改？"));
    EXPECT_TRUE(shown[1].contains(QStringLiteral("Broken.qmp"))) << shown[1].toStdString();
    ASSERT_EQ(m_pApp->GetDocuments().size(), 1u);
    EXPECT_EQ(GetCurrentDoc(), doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Guide"});
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Demo* - Quillmate"));
}

// Closing the frame asks about First, then about Second. Yes saves First and moves on; Cancel
// stops the whole quit, so close() returns false and both projects stay open, First saved and
// Second still modified.
TEST_F(FailureFlowTest, QuittingAsksForEachModifiedProject)
{
    CreateProject(QStringLiteral("First"), m_sources.path());
    InsertChapter(QStringLiteral("One"));
    CreateProject(QStringLiteral("Second"), m_sources.path());
    InsertChapter(QStringLiteral("Two"));

    QStringList prompts;
    OnNextModal([&](QWidget* box) {
        prompts.append(MessageText(box));
        // The second answer is queued before Yes is clicked, since the next prompt can come up
        // during that click.
        OnNextModal([&](QWidget* next) {
            prompts.append(MessageText(next));
            ClickButton(next, TXT_BTN_CANCEL);
        });
        ClickButton(box, TXT_BTN_YES);
    });
    EXPECT_FALSE(Frame()->close());
    EXPECT_EQ(prompts, (QStringList{QString::fromUtf8("是否保存对 First.qmp 的修改？"),
                                    QString::fromUtf8("是否保存对 Second.qmp 的修改？")}));
    ASSERT_EQ(m_pApp->GetDocuments().size(), 2u);
    EXPECT_FALSE(m_pApp->GetDocuments()[0]->IsModified());
    EXPECT_TRUE(m_pApp->GetDocuments()[1]->IsModified());
}
