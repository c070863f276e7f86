/*
 * Checks how a node's page is handed to another program or to the built-in page editor, and what
 * the user reads when that fails. The verbs in the application object choose the target:
 * "quillmate" is the built-in editor, while "edit", "xdg-open" or the id of a registered
 * application goes outside. The test handlers write the paths they receive to log files, and the
 * tests wait for lines there because a launch returns before its handler has run. The later tests
 * cover the launcher's result codes and the two dialogs in which the verbs are chosen.
 */
#include <QListWidget>

#include "PageEditorWnd.h"
#include "PageLauncher.h"
#include "PreferenceDlg.h"
#include "ProjectFixture.h"
#include "SelectAppDlg.h"
#include "ShellLauncher.h"

using namespace AppTest;

namespace {

// Starts the count of launches at zero for the next test. A log that doesn't exist yet is fine, so
// the result is ignored.
void ClearLog(const QString& path)
{
    QFile::remove(path);
}

} // namespace

// Browse and edit hand the node's page to the handlers that GIO finds in
// the test desktop (AppEnvironment.cpp).
class ShellLaunchTest : public ProjectTestBase
{
protected:
    // The base class has to come first, since it brings up the application that the project needs.
    // The chapter is inserted without a page of its own, which the test of failed launches relies
    // on. Nothing has been generated yet when a test begins.
    void SetUp() override
    {
        ProjectTestBase::SetUp();
        ClearLog(GetBrowserLog());
        ClearLog(GetEditorLog());
        CreateProject(QStringLiteral("Demo"));
        InsertChapter(QStringLiteral("Drawing"), ExampleSources());
        m_pShape = ChildItem(TopItem(QStringLiteral("Drawing")), QStringLiteral("CShape"));
        ASSERT_NE(m_pShape, nullptr);
    }

    // Gives the path alone; the file exists only after a test has run the generation.
    QString ShapePage() const
    {
        return DocFiles(QStringLiteral("Demo")) + QLatin1String("Drawing/CShape/index.htm");
    }

    // Runs a launch command and returns the text of the message box it
    // showed, or nothing.
    QString LaunchExpectingMessage(int nId)
    {
        // Stays empty when no box appears, so the caller's comparison fails instead of passing
        // unnoticed.
        QString message;
        OnNextModal(
            [&](QWidget* box) {
                message = MessageText(box);
                ClickButton(box, TXT_BTN_OK);
            },
            3000);
        Trigger(nId);
        return message;
    }

    // Belongs to the tree, so it is valid only while the project stays open and the item isn't
    // rebuilt.
    QTreeWidgetItem* m_pShape = nullptr;
};

TEST_F(ShellLaunchTest, BrowseAndEditOpenTheGeneratedPageInTheHandlers)
{
    Select(m_pShape);
    Trigger(ID_GENERATE_DOC);
    ASSERT_TRUE(QFileInfo::exists(ShapePage()));

    // Out of the box: the desktop's handler browses, the page editor edits.
    Trigger(ID_BROWSE_TARGET);
    // The handler is another process, so its line arrives some time after Trigger has returned.
    EXPECT_EQ(WaitForLines(GetBrowserLog(), 1), QStringList{ShapePage()});
    Trigger(ID_EDIT_TARGET);
    CPageEditorWnd* editor = CPageEditorWnd::GetActiveEditor(Frame()->GetMdiArea());
    ASSERT_NE(editor, nullptr);
    // Comparing QFileInfo objects asks whether both name the same file, so a different spelling of
    // the path doesn't matter. The editor's path is converted from the model's encoding first.
    EXPECT_EQ(QFileInfo(NativeFromModel(editor->GetPath())), QFileInfo(ShapePage()));
    // The default edit verb must not start the outside editor as well. Absence can only be waited
    // for, hence the short limit of 300.
    EXPECT_TRUE(WaitForLines(GetEditorLog(), 1, 300).isEmpty());

    // Set directly on the application object; the next command uses it without a restart.
    m_pApp->m_strEditVerb = "edit";
    Trigger(ID_EDIT_TARGET);
    EXPECT_EQ(WaitForLines(GetEditorLog(), 1), QStringList{ShapePage()});

    // A verb naming a registered application launches that one.
    m_pApp->m_strEditVerb = BROWSER_ID;
    Trigger(ID_EDIT_TARGET);
    // The log still holds the line from the browse command above, so one more launch makes two.
    EXPECT_EQ(WaitForLines(GetBrowserLog(), 2).size(), 2);
}

TEST_F(ShellLaunchTest, FailedLaunchesSayWhatWentWrongInPlainWords)
{
    // The message names the command and where to choose another.
    auto message = [this](const char* verb, const char* reason) {
        return Tr(TXT_LAUNCH_FAILED).arg(QString::fromLatin1(verb), ShapePage(), Tr(reason));
    };
    EXPECT_TRUE(message("x", TXT_LAUNCH_NOT_STARTED).contains(QStringLiteral("“x”")));
    // Nothing generated yet: not even the class's folder is there.
    Select(m_pShape);
    // Before the generation even the folder is absent, which gives the message about the path.
    // Further down the folder exists and just the page was deleted, which gives the one about the
    // file.
    EXPECT_EQ(LaunchExpectingMessage(ID_BROWSE_TARGET),
              message("xdg-open", TXT_LAUNCH_PATH_NOT_FOUND));

    Trigger(ID_GENERATE_DOC);
    ASSERT_TRUE(QFile::remove(ShapePage()));
    m_pApp->m_strEditVerb = "edit";
    EXPECT_EQ(LaunchExpectingMessage(ID_EDIT_TARGET), message("edit", TXT_LAUNCH_FILE_NOT_FOUND));

    // Puts the deleted page back, so that the verb "print" is the one remaining reason to fail.
    Trigger(ID_GENERATE_DOC);
    m_pApp->m_strBrowseVerb = "print";
    const QString noAssociation = LaunchExpectingMessage(ID_BROWSE_TARGET);
    EXPECT_EQ(noAssociation, message("print", TXT_LAUNCH_NO_ASSOCIATION));
    // The user should read words, not the symbolic name of an error code.
    EXPECT_FALSE(noAssociation.contains(QStringLiteral("SE_ERR")));
    EXPECT_TRUE(WaitForLines(GetBrowserLog(), 1, 300).isEmpty());

    // Every mapped code has its own words; none falls back on the unknown one.
    QStringList texts;
    // The list grows as the loop runs, so each text is compared with those before it and two codes
    // sharing a message would be noticed.
    for (int nCode : {0, 2, 3, 5, 8, 11, 31}) {
        const QString text = CPageLauncher::GetLaunchErrorText(nCode);
        EXPECT_FALSE(texts.contains(text)) << nCode;
        EXPECT_FALSE(text.contains(QString::fromUtf8("未知"))) << nCode;
        texts.append(text);
    }

    // A chapter without a page says so instead of opening the DocFiles folder.
    Select(TopItem(QStringLiteral("Drawing")));
    // "open" is a verb that works, so the message must come from the chapter having no page.
    m_pApp->m_strBrowseVerb = "open";
    EXPECT_EQ(
        LaunchExpectingMessage(ID_BROWSE_TARGET),
        QString::fromUtf8("节点“Drawing”没有页面，没有可打开的文件。请在它的属性中指定一个页面。"));
    EXPECT_TRUE(WaitForLines(GetBrowserLog(), 1, 300).isEmpty());
}

TEST_F(ShellLaunchTest, LauncherResultCodes)
{
    QTemporaryDir dir;
    const QString page = dir.path() + QLatin1String("/page.htm");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    // Closed before the launch, so the whole page is on disk when a handler opens it.
    file.close();
    const QString data = dir.path() + QLatin1String("/data.qqq-unknown");
    QFile unknown(data);
    ASSERT_TRUE(unknown.open(QIODevice::WriteOnly));
    // The length is given because these are raw bytes and not text. With the odd extension,
    // neither name nor content points to a handler.
    unknown.write("\x01\x02\x03", 3);
    unknown.close();

    struct Case
    {
        const char* verb;
        QString path;
        int code;
    };
    // Code 2 means that the folder exists but the file doesn't, 3 that the folder itself is
    // absent. Code 31 covers both a file no application handles and an application id that isn't
    // registered.
    const Case cases[] = {
        {"open", page, CShellLauncher::LAUNCH_OK},
        {"open", dir.path() + QLatin1String("/missing.htm"), 2},
        {"open", dir.path() + QLatin1String("/no/such/folder/page.htm"), 3},
        {"open", data, 31},
        {"nonesuch.desktop", page, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CShellLauncher::ShellExecute(c.verb, c.path.toStdString()), c.code)
            << c.verb << " " << c.path.toStdString();
    // The one launch that succeeded has reached its handler.
    EXPECT_EQ(WaitForLines(GetBrowserLog(), 1), QStringList{page});
}

TEST_F(ShellLaunchTest, VerbChooserListsTheHtmlHandlersAndPreselectsByPrefix)
{
    struct Case
    {
        const char* current;
        QString selected;
    };
    // The current verb is matched as a prefix and without regard to case, so "ED" finds edit.
    // "quillmate" selects the entry of that name although BROWSER_ID begins the same way, and the
    // longer "quillmate-test" fits BROWSER_ID alone.
    const Case cases[] = {
        {"xdg", QStringLiteral("xdg-open")},
        {"quillmate", QStringLiteral("quillmate")},
        {"ED", QStringLiteral("edit")},
        {"quillmate-test", QString::fromLatin1(BROWSER_ID)},
        {"nothing", QString()},
    };
    for (const Case& c : cases) {
        CSelectAppDlg dlg(Frame());
        dlg.m_strVerb = c.current;
        dlg.show();
        auto* list = Child<QListWidget>(&dlg, "verbList");
        QStringList verbs;
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) {
            verbs.append(list->item(i)->data(CSelectAppDlg::VERB_ROLE).toString());
            texts.append(list->item(i)->text());
        }
        // The three fixed entries lead the list in this order, whatever applications the desktop
        // has registered; those come after them.
        EXPECT_EQ(verbs.mid(0, 3), (QStringList{"xdg-open", "quillmate", "edit"}));
        EXPECT_EQ(texts.mid(0, 3), (QStringList{Tr(TXT_SELAPP_OPEN), Tr(TXT_SELAPP_PAGE_EDITOR),
                                                Tr(TXT_SELAPP_EDIT)}));
        // Applications show by their names, with their icons.
        EXPECT_EQ(verbs.count(QString::fromLatin1(BROWSER_ID)), 1);
        const int nBrowser = verbs.indexOf(QString::fromLatin1(BROWSER_ID));
        // indexOf gives -1 when the entry is absent, so the test stops here before using it as an
        // index.
        ASSERT_GE(nBrowser, 0);
        EXPECT_EQ(texts[nBrowser], QString::fromLatin1(BROWSER_NAME));
        EXPECT_FALSE(list->item(nBrowser)->icon().isNull());
        QListWidgetItem* current = list->currentItem();
        EXPECT_EQ(current != nullptr ? current->data(CSelectAppDlg::VERB_ROLE).toString()
                                     : QString(),
                  c.selected)
            << c.current;
        // OK without a selection keeps the current verb.
        dlg.accept();
        // A selection replaces the typed prefix by the full verb, "ED" by "edit". Without one,
        // "nothing" stays as it was.
        EXPECT_EQ(dlg.m_strVerb,
                  c.selected.isEmpty() ? std::string(c.current) : c.selected.toStdString());
    }
}

TEST_F(ShellLaunchTest, OptionsChangeTheVerbsOnlyWithOk)
{
    // The chooser's pick replaces the field; Cancel in Options keeps both verbs.
    OnNextModal([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<CPreferenceDlg*>(dialog), nullptr);
        EXPECT_EQ(Child<QLineEdit>(dialog, "browseEdit")->text(), QStringLiteral("xdg-open"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "editEdit")->text(), QStringLiteral("quillmate"));
        // Queued before the click on editButton, which doesn't return until the chooser is closed.
        // The field can therefore be read right after it.
        OnNextModal([&](QWidget* chooser) {
            auto* list = Child<QListWidget>(chooser, "verbList");
            // value(0) gives null when no entry has the name. Nothing would then be selected, and
            // the check of the field below would fail.
            list->setCurrentItem(
                list->findItems(QString::fromLatin1(BROWSER_NAME), Qt::MatchExactly).value(0));
            ClickButton(chooser, TXT_BTN_OK);
        });
        Child<QPushButton>(dialog, "editButton")->click();
        // The list shows the application's name, but the field receives its id, which is what a
        // launch needs.
        EXPECT_EQ(Child<QLineEdit>(dialog, "editEdit")->text(), QString::fromLatin1(BROWSER_ID));
        ClickButton(dialog, TXT_BTN_CANCEL_AMP);
    });
    Trigger(ID_OPTIONS);
    EXPECT_EQ(m_pApp->m_strEditVerb, "quillmate");
    EXPECT_EQ(m_pApp->m_strBrowseVerb, "xdg-open");

    OnNextModal([&](QWidget* dialog) {
        Child<QLineEdit>(dialog, "browseEdit")->setText(QStringLiteral("edit"));
        ClickButton(dialog, TXT_BTN_OK_AMP);
    });
    Trigger(ID_OPTIONS);
    // OK takes over the changed browse verb. The edit verb is still "quillmate", so the pick
    // cancelled in the first round wasn't kept for the second.
    EXPECT_EQ(m_pApp->m_strBrowseVerb, "edit");
    EXPECT_EQ(m_pApp->m_strEditVerb, "quillmate");
}
