#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>

#include "AboutDlg.h"
#include "AppLanguage.h"
#include "CreateWndDlg.h"
#include "FileListView.h"
#include "HelpViewerWnd.h"
#include "NewTypeDlg.h"
#include "NodePropertyDlg.h"
#include "PageEditorWnd.h"
#include "PreferenceDlg.h"
#include "ProjectFixture.h"
#include "ProjectSettingDlg.h"
#include "SelectAppDlg.h"
#include "model/ContTreeNodeManual.h"
#include "project/ImportSettings.h"

using namespace AppTest;

using DialogsTest = ProjectTestBase;

TEST_F(DialogsTest, ProjectSettingsStoreTheSourceRootWithABackslashOnOk)
{
    CreateProject(QStringLiteral("Demo"));
    CQuillmateDoc* doc = GetCurrentDoc();
    std::string exampleRoot;
    // The document keeps paths in the model's form, with backslashes, so the expected root is
    // converted from the native path before the two are compared.
    ASSERT_TRUE(ModelFromNative(ExampleDir() + QLatin1Char('/'), exampleRoot));
    ASSERT_EQ(doc->GetLocalOptions().m_strSourceRoot, exampleRoot);

    QString shown;
    OnNextModal([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<CProjectSettingDlg*>(dialog), nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("工程设置"));
        shown = Child<QLineEdit>(dialog, "sourceRootEdit")->text();
        // The text is changed before Cancel, so the unchanged root checked below shows that an
        // edit alone does not reach the options.
        Child<QLineEdit>(dialog, "sourceRootEdit")->setText(QStringLiteral("/srv/code"));
        ClickButton(dialog, TXT_BTN_CANCEL);
    });
    Trigger(ID_PROJECT_SETTINGS);
    EXPECT_EQ(shown, ExampleDir() + QLatin1Char('/'));
    EXPECT_EQ(doc->GetLocalOptions().m_strSourceRoot, exampleRoot);

    OnNextModal([&](QWidget* dialog) {
        Child<QLineEdit>(dialog, "sourceRootEdit")->setText(QStringLiteral("/srv/code"));
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_PROJECT_SETTINGS);
    // "/srv/code" was typed without a closing slash: both slashes are turned round and one
    // backslash is added at the end.
    EXPECT_EQ(doc->GetLocalOptions().m_strSourceRoot, "\\srv\\code\\");
    // The source root belongs to the local options: the project is not modified.
    EXPECT_FALSE(doc->IsModified());
}

// The book's home page is the default topic: Project Settings names it and
// opens it in the page editor, writing the starter page for a project that
// has none.
TEST_F(DialogsTest, ProjectSettingsShowAndOpenTheDefaultTopic)
{
    CreateProject(QStringLiteral("Demo"));
    const QString home = DocFiles(QStringLiteral("Demo")) + QLatin1String("index.htm");
    // Creating the project already wrote this page. It has to be gone, or the check at the end
    // could not tell that the button writes it.
    ASSERT_TRUE(QFile::remove(home));
    QString shown;
    OnNextModal([&](QWidget* dialog) {
        auto* topic = Child<QLineEdit>(dialog, "defaultTopicEdit");
        shown = topic->text();
        EXPECT_TRUE(topic->isReadOnly());
        // A new source root is typed before the button is pressed, to show that leaving the dialog
        // this way still stores the other fields.
        Child<QLineEdit>(dialog, "sourceRootEdit")->setText(QStringLiteral("/srv/code"));
        Child<QPushButton>(dialog, "editTopicButton")->click();
    });
    Trigger(ID_PROJECT_SETTINGS);
    EXPECT_EQ(shown, home);
    // The button closes the dialog as OK does.
    EXPECT_EQ(GetCurrentDoc()->GetLocalOptions().m_strSourceRoot, "\\srv\\code\\");
    CPageEditorWnd* editor = CPageEditorWnd::GetActiveEditor(Frame()->GetMdiArea());
    ASSERT_NE(editor, nullptr);
    // The editor holds its path in the model's form, so it is converted back before it is compared
    // with the native one.
    EXPECT_EQ(NativeFromModel(editor->GetPath()), home);
    EXPECT_FALSE(editor->IsModified());
    // The starter page takes its heading from the project's name, here Demo. It is on disk
    // already, which is why the editor counts as unmodified.
    EXPECT_TRUE(editor->GetEditor()->toPlainText().contains(QStringLiteral("<h1>Demo</h1>")));
    EXPECT_TRUE(QFileInfo::exists(home));
}

// The book's compiler is a setting of the project's settings file, for the
// clang engine; a compatible-engine project keeps our own.
TEST_F(DialogsTest, ProjectSettingsChooseTheHelpCompiler)
{
    CreateProject(QStringLiteral("Demo"));
    const std::string project = GetCurrentDoc()->GetProjectFilePath();
    const auto choose = [&](CImportSettings::EEngine engine, CImportSettings::EHelpCompiler help,
                            bool& bEnabled, int& shown) {
        OnNextModal([&](QWidget* dialog) {
            auto* compiler = Child<QComboBox>(dialog, "helpCompilerCombo");
            shown = compiler->currentData().toInt();
            bEnabled = compiler->isEnabled();
            auto* engineCombo = Child<QComboBox>(dialog, "engineCombo");
            engineCombo->setCurrentIndex(engineCombo->findData(engine));
            compiler->setCurrentIndex(compiler->findData(help));
            ClickButton(dialog, TXT_BTN_OK);
        });
        Trigger(ID_PROJECT_SETTINGS);
    };
    bool bEnabled = true;
    int shown = -1;
    choose(CImportSettings::ENGINE_CLANG, CImportSettings::HELP_COMPILER_CHMCMD, bEnabled, shown);
    EXPECT_FALSE(bEnabled) << "a compatible-engine project";
    EXPECT_EQ(shown, CImportSettings::HELP_COMPILER_QUILLMATE);
    CImportSettings settings;
    std::string error;
    ASSERT_TRUE(settings.ReadForProject(project, error)) << error;
    EXPECT_EQ(settings.m_nHelpCompiler, CImportSettings::HELP_COMPILER_CHMCMD);

    choose(CImportSettings::ENGINE_COMPATIBLE, CImportSettings::HELP_COMPILER_CHMCMD, bEnabled,
           shown);
    EXPECT_TRUE(bEnabled);
    EXPECT_EQ(shown, CImportSettings::HELP_COMPILER_CHMCMD);
    ASSERT_TRUE(settings.ReadForProject(project, error)) << error;
    EXPECT_EQ(settings.m_nHelpCompiler, CImportSettings::HELP_COMPILER_QUILLMATE);
}

TEST_F(DialogsTest, WindowTypesChangeNothing)
{
    CreateProject(QStringLiteral("Demo"));
    QStringList checks;
    OnNextModal([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<CCreateWndDlg*>(dialog), nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("窗口"));
        EXPECT_EQ(Child<QComboBox>(dialog, "windowCombo")->count(), 0);
        for (const QCheckBox* box : dialog->findChildren<QCheckBox*>())
            checks.append(box->text());
        // The OK button of this dialog is looked up by a different text constant from the one the
        // other dialogs use.
        ClickButton(dialog, TXT_BTN_OK_AMP);
    });
    Trigger(ID_WINDOW_TYPES);
    EXPECT_EQ(checks.size(), 6);
    EXPECT_TRUE(checks.contains(QString::fromUtf8("使用导航、索引、搜索和书签面板")));
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
}

TEST_F(DialogsTest, AboutBoxShowsVersionAndHomePage)
{
    QStringList labels;
    QString url;
    OnNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("关于 Quillmate"));
        // The version label is not looked up by an object name, so the texts of all labels are
        // gathered and searched afterwards.
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            labels.append(label->text());
        url = Child<QLineEdit>(dialog, "urlEdit")->text();
        EXPECT_TRUE(Child<QLineEdit>(dialog, "urlEdit")->isReadOnly());
        EXPECT_NE(FindButton(dialog, QString::fromUtf8("访问 Fernhollow - Quillmate 主页")),
                  nullptr);
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_APP_ABOUT);
    // The version is the build's own.
    EXPECT_TRUE(labels.contains(QString::fromUtf8("Quillmate 版本 %1").arg(QUILLMATE_VERSION)))
        << labels.join(QLatin1Char('|')).toStdString();
    // Contains on a string list compares whole entries. Joining the labels first finds the word
    // inside a longer text too.
    EXPECT_FALSE(labels.join(QString()).contains(QStringLiteral("Prerelease")));
    EXPECT_EQ(url, CAboutDlg::GetHomePageUrl());
}

TEST_F(DialogsTest, HelpSaysPlainlyWhenTheHelpFileIsMissing)
{
    QString message;
    OnNextModal([&](QWidget* box) {
        message = MessageText(box);
        ClickButton(box, TXT_BTN_OK);
    });
    Trigger(ID_HELP);
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("找不到帮助文件 Quillmate.chm。")));
    EXPECT_TRUE(message.contains(Frame()->GetHelpFileCandidates().first()));

    // Found in the data folder, it opens in the help viewer; a file that is
    // no book is named in the message.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString chm = dataHome + QLatin1String("/quillmate/Quillmate.chm");
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(chm).absolutePath());
    QFile file(chm);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four bytes and nothing more: the file exists, so the search finds it, but there is no book
    // in it to open.
    file.write("ITSF");
    file.close();
    OnNextModal([&](QWidget* box) {
        message = MessageText(box);
        // The box is closed through accept(), so this step does not depend on the text of its
        // button.
        qobject_cast<QDialog*>(box)->accept();
    });
    Trigger(ID_HELP);
    EXPECT_TRUE(message.contains(QLatin1String("Quillmate.chm"))) << message.toStdString();
    // A failed open must not leave a viewer registered for the path.
    EXPECT_EQ(CHelpViewerWnd::FindWindow(chm), nullptr);

    // QFile::copy does not overwrite, so the broken file has to go before the real book can take
    // its place.
    QFile::remove(chm);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLMATE_TEST_DATA_DIR "/helpbook/Book.chm"), chm));
    Trigger(ID_HELP);
    CHelpViewerWnd* viewer = CHelpViewerWnd::FindWindow(chm);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->GetCurrentPage(), "index.htm");
    viewer->close();
    // The first half of this test expects no help file, so the copy must not stay behind in the
    // data folder.
    QFile::remove(chm);
}

TEST_F(DialogsTest, NewProjectDialogAddsExactlyOneBackslash)
{
    // The same folder is given without and with a closing slash, and both must yield the same
    // stored location.
    for (const QString& location : {Location(), Location() + QLatin1Char('/')}) {
        CNewProjectDlg dlg(Frame());
        // The name comes from the length of the location, so the two rounds differ: a location of
        // 20 characters gives P20, then P21. The second project therefore does not meet the first
        // one's folder.
        const QString name = QStringLiteral("P%1").arg(location.size());
        dlg.show();
        Child<QLineEdit>(&dlg, "nameEdit")->setText(name);
        Child<QLineEdit>(&dlg, "locationEdit")->setText(location);
        Child<QLineEdit>(&dlg, "sourceRootEdit")->setText(ExampleDir());
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        std::string model;
        ASSERT_TRUE(ModelFromNative(Location(), model));
        EXPECT_EQ(dlg.m_strLocation, model + "\\");
        // The folder is location, name and one closing backslash, with the name converted by Gb to
        // match the stored string.
        EXPECT_EQ(dlg.m_strProjectFolder, model + "\\" + Gb(name) + "\\");
        EXPECT_TRUE(QFileInfo(Location() + QLatin1Char('/') + name).isDir());
        ASSERT_TRUE(ModelFromNative(ExampleDir(), model));
        EXPECT_EQ(dlg.m_strSourceRoot, model + "\\");
    }
}

// New projects read their sources with the clang engine unless the author
// picks the compatible one; the compiler's options are only for the former.
TEST_F(DialogsTest, NewProjectDialogChoosesTheImportEngine)
{
    CNewProjectDlg dlg(Frame());
    dlg.show();
    auto* engine = Child<QComboBox>(&dlg, "engineCombo");
    EXPECT_EQ(engine->currentData().toInt(), CImportSettings::ENGINE_CLANG);
    EXPECT_TRUE(Child<QPlainTextEdit>(&dlg, "includeDirsEdit")->isEnabled());
    Child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Engine"));
    Child<QLineEdit>(&dlg, "locationEdit")->setText(Location());
    Child<QPlainTextEdit>(&dlg, "includeDirsEdit")->setPlainText(QStringLiteral(" /a \n\n/b"));
    Child<QPlainTextEdit>(&dlg, "definesEdit")->setPlainText(QStringLiteral("X=1"));
    Child<QLineEdit>(&dlg, "stdEdit")->setText(QStringLiteral("c++17"));
    auto* plain = Child<QCheckBox>(&dlg, "plainCommentsCheck");
    EXPECT_FALSE(plain->isChecked());
    plain->setChecked(true);
    dlg.accept();
    EXPECT_EQ(dlg.m_importSettings.m_nEngine, CImportSettings::ENGINE_CLANG);
    EXPECT_TRUE(dlg.m_importSettings.m_clang.m_bPlainComments);
    EXPECT_EQ(dlg.m_importSettings.m_clang.m_includeDirs, (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(dlg.m_importSettings.m_clang.m_defines, std::vector<std::string>{"X=1"});
    EXPECT_EQ(dlg.m_importSettings.m_clang.m_strStd, "c++17");

    CNewProjectDlg compatible(Frame());
    compatible.show();
    auto* choice = Child<QComboBox>(&compatible, "engineCombo");
    choice->setCurrentIndex(choice->findData(CImportSettings::ENGINE_COMPATIBLE));
    EXPECT_FALSE(Child<QPlainTextEdit>(&compatible, "includeDirsEdit")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(&compatible, "plainCommentsCheck")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>(&compatible, "helpCompilerCombo")->isEnabled());
}

// A new project's pages take the interface's language; Project Settings
// shows a project's choice, and a project that never chose keeps no choice
// until one is picked. The compatible engine's pages have no choice.
TEST_F(DialogsTest, PageLanguageFieldKeepsTheProjectsChoice)
{
    CNewProjectDlg dlg(Frame());
    dlg.show();
    auto* language = Child<QComboBox>(&dlg, "pageLanguageCombo");
    EXPECT_EQ(language->currentData().toInt(), PAGE_LANGUAGE_CHINESE);
    Child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Pages"));
    Child<QLineEdit>(&dlg, "locationEdit")->setText(Location());
    dlg.accept();
    EXPECT_EQ(dlg.m_importSettings.m_optPageLanguage, PAGE_LANGUAGE_CHINESE);

    CNewProjectDlg compatible(Frame());
    compatible.show();
    auto* engine = Child<QComboBox>(&compatible, "engineCombo");
    engine->setCurrentIndex(engine->findData(CImportSettings::ENGINE_COMPATIBLE));
    EXPECT_FALSE(Child<QComboBox>(&compatible, "pageLanguageCombo")->isEnabled());
    Child<QLineEdit>(&compatible, "nameEdit")->setText(QStringLiteral("Old"));
    Child<QLineEdit>(&compatible, "locationEdit")->setText(Location());
    compatible.accept();
    EXPECT_EQ(compatible.m_importSettings.m_optPageLanguage, std::nullopt);

    const struct
    {
        std::optional<EPageLanguage> m_optStored;
        std::optional<EPageLanguage> m_optPicked;
        EPageLanguage m_nShown;
        std::optional<EPageLanguage> m_optAfter;
    } cases[] = {
        {std::nullopt, std::nullopt, PAGE_LANGUAGE_ENGLISH, std::nullopt},
        {std::nullopt, PAGE_LANGUAGE_CHINESE, PAGE_LANGUAGE_ENGLISH, PAGE_LANGUAGE_CHINESE},
        {PAGE_LANGUAGE_CHINESE, std::nullopt, PAGE_LANGUAGE_CHINESE, PAGE_LANGUAGE_CHINESE},
        {PAGE_LANGUAGE_CHINESE, PAGE_LANGUAGE_ENGLISH, PAGE_LANGUAGE_CHINESE,
         PAGE_LANGUAGE_ENGLISH},
    };
    for (const auto& c : cases) {
        CProjectSettingDlg settings(Frame());
        settings.m_importSettings.m_nEngine = CImportSettings::ENGINE_CLANG;
        settings.m_importSettings.m_optPageLanguage = c.m_optStored;
        settings.show();
        auto* combo = Child<QComboBox>(&settings, "pageLanguageCombo");
        EXPECT_EQ(combo->currentData().toInt(), c.m_nShown);
        if (c.m_optPicked)
            combo->setCurrentIndex(combo->findData(*c.m_optPicked));
        settings.accept();
        EXPECT_EQ(settings.m_importSettings.m_optPageLanguage, c.m_optAfter);
    }
}

TEST_F(DialogsTest, SourceFileDialogsShowTheFilterNamesOfTheFileKinds)
{
    // The names as the user reads them in the file-type box; a pattern list
    // is appended only where the name does not end in one already.
    QStringList expected;
    for (const char* text : {TXT_FILTER_SOURCES, TXT_FILTER_HEADERS, TXT_FILTER_CPP, TXT_FILTER_C,
                             TXT_FILTER_DSP, TXT_FILTER_ANY})
        expected.append(Tr(text));
    // Whole lists are compared, so the order of the filters counts as well as their names.
    EXPECT_EQ(CFileListView::GetFilters(), expected);

    CreateProject(QStringLiteral("Demo"));
    // Declared before the dialog, the node is destroyed after it, so the dialog's pointer to it
    // stays valid throughout.
    CContTreeNodeManual node;
    CNodePropertyDlg dlg(Frame());
    // The dialog works on the node, parent, root and document it is given, so all four are set
    // before it is shown.
    dlg.m_pNode = &node;
    dlg.m_pParent = GetCurrentDoc()->GetRoot();
    dlg.m_pRoot = GetCurrentDoc()->GetRoot();
    dlg.m_pDoc = GetCurrentDoc();
    dlg.show();
    QStringList filters;
    OnNextModal([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        filters = files->nameFilters();
        files->reject();
    });
    // The click returns only after the file dialog has been closed, so the filters are filled in
    // by the next line.
    Child<QPushButton>(&dlg, "browseButton")->click();
    EXPECT_EQ(filters, expected);
}

// File > Open takes a compiled book to the help viewer and lists it under
// Recent Books, apart from the projects; a listed book opens again from
// there, one gone since is named and leaves the list, and a viewer already
// open comes back to the front.
TEST_F(DialogsTest, OpenShowsACompiledBookAndListsItUnderRecentBooks)
{
    const QString book = Location() + QStringLiteral("/Book.chm");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLMATE_TEST_DATA_DIR "/helpbook/Book.chm"), book));
    OnNextModal([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        files->selectNameFilter(Tr(TXT_FILTER_BOOK));
        ChooseFiles(modal, {book});
    });
    Trigger(ID_FILE_OPEN);
    QPointer<CHelpViewerWnd> viewer = CHelpViewerWnd::FindWindow(book);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->GetCurrentPage(), "index.htm");
    EXPECT_EQ(m_pApp->GetRecentBooks().GetList(), QStringList{book});
    EXPECT_FALSE(m_pApp->GetRecentFiles().GetList().contains(book));

    // Minimized, it comes back when the book is opened again.
    viewer->showMinimized();
    EXPECT_EQ(m_pApp->OpenDocumentFile(book), CQuillmateApp::OPEN_DONE);
    EXPECT_FALSE(viewer->isMinimized());
    EXPECT_EQ(CHelpViewerWnd::FindWindow(book), viewer.data());
    viewer->close();
    QApplication::processEvents();
    ASSERT_EQ(viewer, nullptr);

    auto* menu = Frame()->findChild<QMenu*>(QStringLiteral("RecentBooksMenu"));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    auto* first = menu->findChild<QAction*>(QStringLiteral("RecentBook_1"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->text().contains(QStringLiteral("Book.chm")));
    first->trigger();
    viewer = CHelpViewerWnd::FindWindow(book);
    ASSERT_NE(viewer, nullptr);
    viewer->close();
    QApplication::processEvents();

    // Gone since: the viewer says why, and the list forgets it.
    ASSERT_TRUE(QFile::remove(book));
    QString message;
    OnNextModal([&](QWidget* box) {
        message = MessageText(box);
        qobject_cast<QDialog*>(box)->accept();
    });
    emit menu->aboutToShow();
    menu->findChild<QAction*>(QStringLiteral("RecentBook_1"))->trigger();
    EXPECT_TRUE(message.contains(QStringLiteral("Book.chm"))) << message.toStdString();
    EXPECT_TRUE(m_pApp->GetRecentBooks().GetList().isEmpty());
    emit menu->aboutToShow();
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("RecentBook_1")), nullptr);
}

TEST_F(DialogsTest, OpenDialogOffersPagesOfBothExtensions)
{
    const QString page = Location() + QLatin1String("/Guide.htm");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>Guide</body></html>\r\n");
    file.close();

    QStringList filters;
    OnNextModal([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        filters = files->nameFilters();
        files->selectNameFilter(filters.value(1));
        ChooseFiles(modal, {page});
    });
    Trigger(ID_FILE_OPEN);
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(filters[1], Tr(TXT_FILTER_TEMPLATES));
    EXPECT_EQ(filters[2], Tr(TXT_FILTER_BOOK));
    QMdiSubWindow* window = Frame()->GetMdiArea()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Guide.htm")))
        << window->windowTitle().toStdString();
}

// At 150% (fonts half as large again, as a desktop scaled to 150% gives
// them) every button of every dialog shows its whole text, in both
// languages.
TEST_F(DialogsTest, NoButtonTextIsClippedAtALargerScale)
{
    CreateProject(QStringLiteral("Demo"));
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 1.5);
    QApplication::setFont(large);
    CAppLanguage language;
    for (const int choice : {CAppLanguage::LANGUAGE_CHINESE, CAppLanguage::LANGUAGE_ENGLISH}) {
        CAppLanguage::SetChoice(choice);
        language.Install();
        std::vector<std::unique_ptr<QDialog>> dialogs;
        dialogs.push_back(std::make_unique<CNewProjectDlg>(Frame()));
        dialogs.push_back(std::make_unique<CNewTypeDlg>(Frame()));
        dialogs.push_back(std::make_unique<CNodePropertyDlg>(Frame()));
        dialogs.push_back(std::make_unique<CPreferenceDlg>(Frame()));
        dialogs.push_back(std::make_unique<CProjectSettingDlg>(Frame()));
        dialogs.push_back(std::make_unique<CCreateWndDlg>(Frame()));
        dialogs.push_back(std::make_unique<CSelectAppDlg>(Frame()));
        dialogs.push_back(std::make_unique<CAboutDlg>(Frame()));
        for (const auto& dialog : dialogs) {
            dialog->show();
            QApplication::processEvents();
            for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                if (!button->isVisible() || button->text().isEmpty())
                    continue;
                // Its text and a little room each side; the style's wish for
                // a wider button is no clipping.
                QString text = button->text();
                text.remove(QLatin1Char('&'));
                int nNeeded = button->fontMetrics().horizontalAdvance(text) + 8;
                if (!button->icon().isNull())
                    nNeeded += button->iconSize().width() + 4;
                if (qobject_cast<const QCheckBox*>(button) != nullptr ||
                    qobject_cast<const QRadioButton*>(button) != nullptr)
                    nNeeded += button->style()->pixelMetric(QStyle::PM_IndicatorWidth);
                EXPECT_GE(button->width(), nNeeded)
                    << dialog->metaObject()->className() << " \"" << button->text().toStdString()
                    << "\" " << choice;
            }
            dialog->hide();
        }
    }
    CAppLanguage::SetChoice(CAppLanguage::LANGUAGE_SYSTEM);
    language.Install();
    QApplication::setFont(normal);
}
