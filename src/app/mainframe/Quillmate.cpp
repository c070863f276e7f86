#include "Quillmate.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

#include "AboutDlg.h"
#include "AppIcons.h"
#include "AppLanguage.h"
#include "AppSettings.h"
#include "AppText.h"
#include "CommandIds.h"
#include "CoreTextView.h"
#include "CreateWndDlg.h"
#include "CurrentProject.h"
#include "GbText.h"
#include "HelpCompileRunner.h"
#include "HelpViewerWnd.h"
#include "LogPanes.h"
#include "LongRun.h"
#include "MainFrm.h"
#include "NewProjectDlg.h"
#include "NewTypeDlg.h"
#include "NodeViews.h"
#include "PageEditorWnd.h"
#include "PageLauncher.h"
#include "PreferenceDlg.h"
#include "ProjectSettingDlg.h"
#include "ShellLauncher.h"
#include "SitePublishRunner.h"
#include "build/BuildOperation.h"
#include "helpfiles/HelpFiles.h"
#include "helpfiles/StarterPage.h"
#include "model/ContTreeNode.h"
#include "model/NodeWindowHost.h"
#include "platform/LogSink.h"
#include "project/AppState.h"
#include "project/ImportSettings.h"
#include "project/QuillmateDoc.h"

namespace {

constexpr const char* SECTION_LAST_ACTION = "Last Action";
constexpr const char* ENTRY_PROJECT_LOCATION = "ProjectLocation";
constexpr const char* ENTRY_SOURCE_FILE_DIR = "SourceFileDir";
constexpr const char* SECTION_SETTINGS = "Settings";
constexpr const char* ENTRY_EDITOR = "Editor";
constexpr const char* ENTRY_BROWSER = "Browser";

bool IsHtmlPage(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0;
}

QString CanonicalPath(const QString& path)
{
    QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

CQuillmateApp::CQuillmateApp()
    : m_recentFiles(RECENT_FILE_COUNT),
      m_recentBooks(RECENT_FILE_COUNT, CRecentFileList::BOOK_SECTION)
{
}

CQuillmateApp::~CQuillmateApp()
{
    // Views hold no nodes beyond this point: the projects go before the frame.
    if (m_pMainFrame != nullptr)
        emit m_pMainFrame->GetNodeViews()->ProjectClosed(GetCurrentDoc());
    for (const auto& doc : m_docs) {
        if (m_pMainFrame != nullptr)
            m_pMainFrame->GetNodeViews()->Forget(*doc);
        ForgetDoc(doc.get());
    }
    m_docs.clear();
    if (m_pMainFrame != nullptr) {
        if (GetLogSink() == &m_pMainFrame->GetLogPanes())
            SetLogSink(m_pPreviousSink);
    }
    m_pMainFrame.reset();
}

bool CQuillmateApp::InitInstance()
{
    // Simplified Chinese glyph shapes for the Han characters of the interface.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), font.family()});
    QApplication::setFont(font);
    QApplication::setWindowIcon(CAppIcons::GetProgramIcon());
    m_language.Install();

    m_recentFiles.ReadList();
    m_recentBooks.ReadList();

    m_pMainFrame = std::make_unique<CMainFrame>(this);
    if (!m_pMainFrame->Create()) {
        m_pMainFrame.reset();
        return false;
    }
    m_pPreviousSink = SetLogSink(&m_pMainFrame->GetLogPanes());
    ConnectCommands();
    ReadSettings();

    if (m_pMainFrame->IsPlacementMaximized())
        m_pMainFrame->showMaximized();
    else
        m_pMainFrame->show();
    m_bStarted = true;
    return true;
}

void CQuillmateApp::ReadSettings()
{
    SetLastProjectLocation(
        CAppSettings::GetProfileString(SECTION_LAST_ACTION, ENTRY_PROJECT_LOCATION));
    SetLastSourceRoot(CAppSettings::GetProfileString(SECTION_LAST_ACTION, ENTRY_SOURCE_FILE_DIR));
    std::string verb = CAppSettings::GetProfileString(SECTION_SETTINGS, ENTRY_EDITOR);
    if (!verb.empty())
        m_strEditVerb = verb;
    verb = CAppSettings::GetProfileString(SECTION_SETTINGS, ENTRY_BROWSER);
    if (!verb.empty())
        m_strBrowseVerb = verb;
}

void CQuillmateApp::ExitInstance()
{
    // A start that failed never read the settings; writing would lose them.
    if (!m_bStarted)
        return;
    CAppSettings::WriteProfileString(SECTION_LAST_ACTION, ENTRY_PROJECT_LOCATION,
                                     GetLastProjectLocation());
    CAppSettings::WriteProfileString(SECTION_LAST_ACTION, ENTRY_SOURCE_FILE_DIR,
                                     GetLastSourceRoot());
    CAppSettings::WriteProfileString(SECTION_SETTINGS, ENTRY_EDITOR, m_strEditVerb);
    CAppSettings::WriteProfileString(SECTION_SETTINGS, ENTRY_BROWSER, m_strBrowseVerb);
    m_recentFiles.WriteList();
    m_recentBooks.WriteList();
}

void CQuillmateApp::ConnectCommands()
{
    CMainFrame* frame = m_pMainFrame.get();
    const std::pair<int, void (CQuillmateApp::*)()> commands[] = {
        {ID_FILE_NEW, &CQuillmateApp::OnFileNew},
        {ID_FILE_OPEN, &CQuillmateApp::OnFileOpen},
        {ID_FILE_CLOSE, &CQuillmateApp::OnFileClose},
        {ID_FILE_PRINT_SETUP, &CQuillmateApp::OnFilePrintSetup},
        {ID_APP_ABOUT, &CQuillmateApp::OnAppAbout},
        {ID_OPTIONS, &CQuillmateApp::OnOptions},
        {ID_LANGUAGE_SYSTEM, &CQuillmateApp::OnLanguageSystem},
        {ID_LANGUAGE_CHINESE, &CQuillmateApp::OnLanguageChinese},
        {ID_LANGUAGE_ENGLISH, &CQuillmateApp::OnLanguageEnglish},
        {ID_PROJECT_SETTINGS, &CQuillmateApp::OnProjectSettings},
        {ID_GENERATE_HELP_FILES, &CQuillmateApp::OnGenerateHelpFiles},
        {ID_COMPILE_HELP, &CQuillmateApp::OnCompileHelp},
        {ID_PUBLISH_SITE, &CQuillmateApp::OnPublishSite},
        {ID_WINDOW_TYPES, &CQuillmateApp::OnWindowTypes},
    };
    for (const auto& [nId, handler] : commands) {
        connect(frame->GetAction(nId), &QAction::triggered, this, handler);
        connect(frame->GetAction(nId), &QAction::triggered, frame, &CMainFrame::UpdateCommandUI);
    }
    connect(frame->GetMdiArea(), &QMdiArea::subWindowActivated, this,
            &CQuillmateApp::OnWindowActivated);
    CNodeViews* views = frame->GetNodeViews();
    connect(views, &CNodeViews::PageLaunchRequested, this, &CQuillmateApp::LaunchPage);
    // The drag's source waits for the drop to finish: the project, with its
    // questions, opens once the drop is over.
    connect(
        views, &CNodeViews::ProjectOpenRequested, this,
        [this](const QString& path) { OpenDocumentFile(path); }, Qt::QueuedConnection);
}

void CQuillmateApp::OnWindowActivated(QMdiSubWindow* window)
{
    CQuillmateDoc* doc = CNodeViews::GetWindowDocument(window);
    if (doc == nullptr || doc == m_pClosingDoc || doc == GetCurrentDoc())
        return;
    // The window's own view names its node in the title; only the project
    // part changes.
    const std::string documentName = m_pMainFrame->GetDocumentName();
    ActivateProject(doc);
    m_pMainFrame->SetDocumentName(documentName);
}

void CQuillmateApp::ActivateProject(CQuillmateDoc* doc)
{
    const bool bOpen = std::any_of(m_docs.begin(), m_docs.end(),
                                   [doc](const auto& open) { return open.get() == doc; });
    if (!bOpen)
        return;
    MakeCurrentDoc(doc);
    emit m_pMainFrame->GetNodeViews()->ProjectOpened(doc);
    m_pMainFrame->SetProjectName(doc->m_strProjName);
    m_pMainFrame->UpdateCommandUI();
}

void CQuillmateApp::ShowError(const std::string& message)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"), CCoreTextView::Show(message),
                    QMessageBox::NoButton, m_pMainFrame.get());
    box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.exec();
}

CQuillmateDoc* CQuillmateApp::FindOpenDocument(const QString& nativePath) const
{
    const QString wanted = CanonicalPath(nativePath);
    for (const auto& doc : m_docs) {
        if (!doc->GetPathName().empty() &&
            CanonicalPath(NativeFromModel(doc->GetPathName())) == wanted)
            return doc.get();
    }
    return nullptr;
}

int CQuillmateApp::OpenDocumentFile(const QString& nativePath, CQuillmateDoc** ppDoc)
{
    if (ppDoc != nullptr)
        *ppDoc = nullptr;
    const QString path = QFileInfo(nativePath).absoluteFilePath();
    if (CHelpViewerWnd::IsHelpBookFile(path)) {
        if (CHelpViewerWnd::ShowBook(path, m_pMainFrame.get()) == nullptr)
            return OPEN_FAILED;
        m_recentBooks.Add(path);
        return OPEN_DONE;
    }
    if (IsHtmlPage(path)) {
        if (!m_pMainFrame->OpenHtmlDocument(path))
            return OPEN_FAILED;
        m_recentFiles.Add(path);
        return OPEN_DONE;
    }

    if (CQuillmateDoc* open = FindOpenDocument(path)) {
        // Activated, not opened again: with two projects open (New keeps the
        // first one), the workspace turns to this one.
        if (open != GetCurrentDoc())
            ActivateProject(open);
        if (ppDoc != nullptr)
            *ppDoc = open;
        return OPEN_DONE;
    }
    if (!SaveAllModified())
        return OPEN_HANDLED;

    std::string modelPath;
    if (!ModelFromNative(path, modelPath)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"),
                        Tr(TXT_TEXT_NOT_GB2312).arg(path), QMessageBox::NoButton,
                        m_pMainFrame.get());
        box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
        box.exec();
        return OPEN_FAILED;
    }
    auto doc = std::make_unique<CQuillmateDoc>();
    doc->SetWindowHost(&m_pMainFrame->GetWindowHost());
    std::string error;
    bool bOpened = false;
    {
        // A large project is read and its tree built on this thread.
        CLongRun run(false);
        bOpened = doc->OnOpenDocument(modelPath, error);
    }
    if (!bOpened) {
        doc.reset();
        ShowError(error);
        return OPEN_FAILED;
    }
    // Made current before the open ones close, which then hand the
    // workspace to it.
    MakeCurrentDoc(doc.get());
    CloseAllDocuments();
    CQuillmateDoc* opened = doc.get();
    m_docs.push_back(std::move(doc));
    m_recentFiles.Add(path);
    OnProjectOpened(opened);
    if (ppDoc != nullptr)
        *ppDoc = opened;
    return OPEN_DONE;
}

void CQuillmateApp::OnProjectOpened(CQuillmateDoc* doc)
{
    CMainFrame* frame = m_pMainFrame.get();
    frame->GetNodeViews()->Observe(*doc);
    emit frame->GetNodeViews()->ProjectOpened(doc);
    frame->SetProjectName(doc->m_strProjName);
    // A window of another project that stayed active could not be activated
    // again by a click, and its project not made current through it.
    QMdiArea* area = frame->GetMdiArea();
    if (CQuillmateDoc* owner = CNodeViews::GetWindowDocument(area->activeSubWindow());
        owner != nullptr && owner != doc)
        area->setActiveSubWindow(nullptr);
    frame->CreateProjectFrame(doc, false);
    frame->ShowProjectMenu(true);
    frame->UpdateCommandUI();
}

bool CQuillmateApp::SaveModified(CQuillmateDoc& doc)
{
    if (!doc.IsModified())
        return true;
    QString name = QFileInfo(NativeFromModel(doc.GetPathName())).fileName();
    if (name.isEmpty())
        name = FromGb(doc.m_strProjName);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillmate"),
                    Tr(TXT_ASK_TO_SAVE).arg(name), QMessageBox::NoButton, m_pMainFrame.get());
    box.setObjectName(QStringLiteral("AskToSave"));
    QPushButton* yes = box.addButton(Tr(TXT_BTN_YES), QMessageBox::YesRole);
    QPushButton* no = box.addButton(Tr(TXT_BTN_NO), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(Tr(TXT_BTN_CANCEL), QMessageBox::RejectRole);
    yes->setObjectName(QStringLiteral("yesButton"));
    no->setObjectName(QStringLiteral("noButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return DoSave(doc);
    return box.clickedButton() == no;
}

bool CQuillmateApp::AskToOverwriteChanged(CQuillmateDoc& doc)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"),
                    Tr(TXT_ASK_OVERWRITE_CHANGED).arg(NativeFromModel(doc.GetPathName())),
                    QMessageBox::NoButton, m_pMainFrame.get());
    box.setObjectName(QStringLiteral("AskToOverwriteChanged"));
    QPushButton* yes = box.addButton(Tr(TXT_BTN_YES), QMessageBox::YesRole);
    QPushButton* no = box.addButton(Tr(TXT_BTN_NO), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool CQuillmateApp::SaveAllModified()
{
    for (const auto& doc : m_docs) {
        if (!SaveModified(*doc))
            return false;
    }
    return true;
}

bool CQuillmateApp::DoSave(CQuillmateDoc& doc)
{
    // The lock is held from the check to the end of the save, so that no
    // command-line writer slips in between the question and the write.
    std::string error;
    if (!doc.LockProject(doc.GetPathName(), error)) {
        ShowError(error);
        return false;
    }
    if (doc.IsChangedOnDisk() && !AskToOverwriteChanged(doc)) {
        doc.UnlockProject();
        return false;
    }
    const bool bSaved = doc.DoFileSave(error);
    doc.UnlockProject();
    if (!bSaved) {
        ShowError(error);
        return false;
    }
    if (m_pMainFrame != nullptr)
        m_pMainFrame->UpdateCommandUI();
    return true;
}

void CQuillmateApp::CloseDocument(CQuillmateDoc* doc)
{
    auto it = std::find_if(m_docs.begin(), m_docs.end(),
                           [doc](const auto& open) { return open.get() == doc; });
    if (it == m_docs.end())
        return;
    CMainFrame* frame = m_pMainFrame.get();
    emit frame->GetNodeViews()->ProjectClosed(doc);
    frame->SetProjectName("");
    m_pClosingDoc = doc;
    frame->CloseDocumentWindows(doc);
    m_pClosingDoc = nullptr;
    doc->OnCloseDocument();
    frame->GetNodeViews()->Forget(*doc);
    ForgetDoc(doc);
    m_docs.erase(it);

    // Another project created while this one was open is current now.
    if (CQuillmateDoc* current = GetCurrentDoc()) {
        emit frame->GetNodeViews()->ProjectOpened(current);
        frame->SetProjectName(current->m_strProjName);
    }
    frame->ShowProjectMenu(!m_docs.empty());
    frame->UpdateCommandUI();
}

void CQuillmateApp::CloseAllDocuments()
{
    while (!m_docs.empty())
        CloseDocument(m_docs.back().get());
}

QString CQuillmateApp::GetShellOpenRequest(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        const QUrl url(argument);
        return url.isLocalFile() ? url.toLocalFile() : argument;
    }
    return {};
}

void CQuillmateApp::OnFileNew()
{
    CNewTypeDlg dlg(m_pMainFrame.get());
    if (dlg.exec() != QDialog::Accepted)
        return;
    if (dlg.GetKind() == CNewTypeDlg::KIND_HTML_PAGE)
        m_pMainFrame->NewHtmlDocument();
    else
        OnFileNewProject();
}

namespace {

// The reason a project's import settings could not be written, for ShowError.
std::string ImportSettingsFailure(const std::string& reason)
{
    std::string text;
    ToGb(Tr(TXT_IMPORT_SETTINGS_FAILED), text);
    return text + reason;
}

} // namespace

void CQuillmateApp::OnFileNewProject()
{
    auto doc = std::make_unique<CQuillmateDoc>();
    doc->SetWindowHost(&m_pMainFrame->GetWindowHost());
    CNewProjectDlg dlg(m_pMainFrame.get());
    dlg.m_strLocation = GetLastProjectLocation();
    dlg.m_strSourceRoot = GetLastSourceRoot();
    if (dlg.exec() != QDialog::Accepted)
        return;

    std::string error;
    if (!doc->InitNewProject(dlg.m_strProjectFolder, dlg.m_strProjName, dlg.m_strLocation,
                             dlg.m_strSourceRoot, error)) {
        doc.reset();
        ShowError(error);
        return;
    }
    MakeCurrentDoc(doc.get());
    if (!dlg.m_importSettings.SaveForProject(doc->GetProjectFilePath(), error))
        ShowError(ImportSettingsFailure(error));
    CQuillmateDoc* created = doc.get();
    // The project stands without it: a compile writes it again.
    CStarterPage::WriteIfMissing(*created, false);
    m_docs.push_back(std::move(doc));
    m_recentFiles.Add(NativeFromModel(created->GetPathName()));
    OnProjectOpened(created);
}

void CQuillmateApp::OnFileOpen()
{
    const QStringList filters{Tr(TXT_FILTER_PROJECT), Tr(TXT_FILTER_TEMPLATES), Tr(TXT_FILTER_BOOK),
                              Tr(TXT_FILTER_ALL) + QStringLiteral(" (*)")};
    QFileDialog dialog(m_pMainFrame.get(), Tr(TXT_OPEN_CAPTION));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    const QString start = NativeFromModel(GetLastProjectLocation());
    if (!start.isEmpty() && QFileInfo(start).isDir())
        dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenDocumentFile(dialog.selectedFiles().first());
}

void CQuillmateApp::OnFileClose()
{
    CQuillmateDoc* doc = GetCurrentDoc();
    if (doc == nullptr || !SaveModified(*doc))
        return;
    CloseDocument(doc);
}

void CQuillmateApp::OnOpenRecentFile(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_recentFiles.GetSize())
        return;
    const QString path = m_recentFiles.GetAt(nIndex);
    if (OpenDocumentFile(path) == OPEN_FAILED) {
        for (int i = 0; i < m_recentFiles.GetSize(); ++i) {
            if (m_recentFiles.GetAt(i) == path) {
                m_recentFiles.Remove(i);
                break;
            }
        }
    }
}

QPrinter& CQuillmateApp::GetPrinter()
{
    if (m_pPrinter == nullptr)
        m_pPrinter = std::make_unique<QPrinter>();
    return *m_pPrinter;
}

void CQuillmateApp::OnFilePrintSetup()
{
    QPageSetupDialog dlg(&GetPrinter(), m_pMainFrame.get());
    dlg.exec();
}

void CQuillmateApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainFrame.get());
    dlg.exec();
}

void CQuillmateApp::OnOptions()
{
    CPreferenceDlg dlg(m_pMainFrame.get());
    dlg.m_strBrowseVerb = m_strBrowseVerb;
    dlg.m_strEditVerb = m_strEditVerb;
    dlg.m_bDoubleClickEditsPage = CPageEditorWnd::IsDoubleClickEdit();
    dlg.m_nLanguage = CAppLanguage::GetChoice();
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_strBrowseVerb = dlg.m_strBrowseVerb;
    m_strEditVerb = dlg.m_strEditVerb;
    CPageEditorWnd::SetDoubleClickEdit(dlg.m_bDoubleClickEditsPage);
    // The windows keep their texts; the language changes with the next start.
    CAppLanguage::SetChoice(dlg.m_nLanguage);
}

void CQuillmateApp::OnLanguageSystem()
{
    ChooseLanguage(CAppLanguage::LANGUAGE_SYSTEM);
}

void CQuillmateApp::OnLanguageChinese()
{
    ChooseLanguage(CAppLanguage::LANGUAGE_CHINESE);
}

void CQuillmateApp::OnLanguageEnglish()
{
    ChooseLanguage(CAppLanguage::LANGUAGE_ENGLISH);
}

void CQuillmateApp::ChooseLanguage(int nChoice)
{
    if (nChoice == CAppLanguage::GetChoice())
        return;
    CAppLanguage::SetChoice(nChoice);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quillmate"),
                    QString::fromUtf8(TXT_LANGUAGE_AT_NEXT_START), QMessageBox::NoButton,
                    m_pMainFrame.get());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

void CQuillmateApp::OnProjectSettings()
{
    CQuillmateDoc* doc = GetCurrentDoc();
    if (doc == nullptr)
        return;
    CProjectSettingDlg dlg(m_pMainFrame.get());
    dlg.m_strSourceRoot = doc->GetLocalOptions().m_strSourceRoot;
    dlg.m_strDefaultTopic = CStarterPage::GetPath(*doc);
    std::string error;
    if (!dlg.m_importSettings.ReadForProject(doc->GetProjectFilePath(), error)) {
        // The dialog would write the defaults over what the author may repair.
        ShowError(CImportSettings::DescribeProjectFailure(doc->GetProjectFilePath(), error));
        return;
    }
    if (dlg.exec() != QDialog::Accepted)
        return;
    doc->SetSourceRoot(dlg.m_strSourceRoot);
    if (!dlg.m_importSettings.SaveForProject(doc->GetProjectFilePath(), error))
        ShowError(ImportSettingsFailure(error));
    if (dlg.m_bEditDefaultTopic) {
        // A project from before the starter page gets it now, so that the
        // editor opens the page the book will show.
        CStarterPage::WriteIfMissing(*doc);
        m_pMainFrame->GetNodeViews()->OpenPageEditor(
            dlg.m_strDefaultTopic,
            FromGb(doc->m_strTitle.empty() ? doc->m_strProjName : doc->m_strTitle));
    }
}

void CQuillmateApp::OnGenerateHelpFiles()
{
    CQuillmateDoc* doc = GetCurrentDoc();
    if (doc == nullptr)
        return;
    bool bWritten = false;
    {
        CLongRun run(false);
        bWritten = CHelpFiles::Generate(*doc);
    }
    if (!bWritten) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"),
                        Tr(TXT_HELP_FILES_FAILED), QMessageBox::NoButton, m_pMainFrame.get());
        box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
        box.exec();
    }
}

void CQuillmateApp::OnCompileHelp()
{
    CQuillmateDoc* doc = GetCurrentDoc();
    if (doc == nullptr)
        return;
    if (!m_pCompileRunner) {
        m_pCompileRunner = std::make_unique<CHelpCompileRunner>();
        connect(m_pCompileRunner.get(), &CHelpCompileRunner::Finished, this,
                &CQuillmateApp::OnCompileFinished);
    }
    // The project's settings name the compiler; our own writer where they
    // name none.
    CImportSettings settings;
    std::string error;
    if (!settings.ReadForProject(doc->GetProjectFilePath(), error)) {
        ShowError(CImportSettings::DescribeProjectFailure(doc->GetProjectFilePath(), error));
        return;
    }
    if (!m_pCompileRunner->Start(*doc, CBuildOperation::CompilerOf(settings)))
        return;
    m_pMainFrame->statusBar()->showMessage(Tr(TXT_COMPILE_RUNNING));
    CHelpCompileRunner* runner = m_pCompileRunner.get();
    m_pMainFrame->GetLogPanes().OfferCancel([runner] { runner->Cancel(); });
}

void CQuillmateApp::OnCompileFinished(bool bOk, const QByteArray& detail)
{
    m_pMainFrame->GetLogPanes().WithdrawCancel();
    if (!bOk && m_pCompileRunner->WasCancelled()) {
        // Asked for: the Log pane has the line, the previous book is there.
        m_pMainFrame->statusBar()->showMessage(Tr(TXT_COMPILE_CANCELLED));
        return;
    }
    if (bOk) {
        m_pMainFrame->statusBar()->showMessage(Tr(TXT_COMPILE_DONE));
        return;
    }
    m_pMainFrame->statusBar()->clearMessage();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"),
                    Tr(TXT_COMPILE_FAILED) + QLatin1Char('\n') +
                        CCoreTextView::Show(detail.toStdString()),
                    QMessageBox::NoButton, m_pMainFrame.get());
    box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.exec();
}

void CQuillmateApp::OnPublishSite()
{
    CQuillmateDoc* doc = GetCurrentDoc();
    if (doc == nullptr)
        return;
    if (!m_pSiteRunner) {
        m_pSiteRunner = std::make_unique<CSitePublishRunner>();
        connect(m_pSiteRunner.get(), &CSitePublishRunner::Finished, this,
                &CQuillmateApp::OnPublishFinished);
        connect(m_pSiteRunner.get(), &CSitePublishRunner::Progress, this,
                [this](int nDone, int nTotal) {
                    m_pMainFrame->statusBar()->showMessage(
                        Tr(TXT_SITE_RUNNING).arg(nDone).arg(nTotal));
                });
    }
    if (!m_pSiteRunner->Start(*doc))
        return;
    m_pMainFrame->statusBar()->showMessage(Tr(TXT_SITE_RUNNING).arg(0).arg(0));
    CSitePublishRunner* runner = m_pSiteRunner.get();
    m_pMainFrame->GetLogPanes().OfferCancel([runner] { runner->Cancel(); });
}

void CQuillmateApp::OnPublishFinished(bool bOk, const QString& site)
{
    m_pMainFrame->GetLogPanes().WithdrawCancel();
    if (m_pSiteRunner->WasCancelled()) {
        m_pMainFrame->statusBar()->showMessage(Tr(TXT_SITE_CANCELLED));
        return;
    }
    if (!bOk) {
        m_pMainFrame->statusBar()->clearMessage();
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"), Tr(TXT_SITE_FAILED),
                        QMessageBox::NoButton, m_pMainFrame.get());
        box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
        box.exec();
        return;
    }
    m_pMainFrame->statusBar()->showMessage(Tr(TXT_SITE_DONE));
    const QString home = QDir(site).filePath(QStringLiteral("index.html"));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillmate"),
                    Tr(TXT_ASK_OPEN_SITE).arg(QDir::toNativeSeparators(site)),
                    QMessageBox::NoButton, m_pMainFrame.get());
    QPushButton* yes = box.addButton(Tr(TXT_BTN_YES), QMessageBox::YesRole);
    box.addButton(Tr(TXT_BTN_NO), QMessageBox::NoRole);
    box.exec();
    if (box.clickedButton() == yes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(home));
}

void CQuillmateApp::OnWindowTypes()
{
    if (GetCurrentDoc() == nullptr)
        return;
    CCreateWndDlg dlg(m_pMainFrame.get());
    dlg.exec();
}

QStringList CQuillmateApp::GetRecentBookNames() const
{
    QStringList names;
    for (int i = 0; i < m_recentBooks.GetSize(); ++i)
        names.append(m_recentBooks.GetDisplayName(i));
    return names;
}

void CQuillmateApp::OpenRecentBook(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_recentBooks.GetSize())
        return;
    const QString path = m_recentBooks.GetAt(nIndex);
    // A book that cannot be shown any more (the viewer said why) leaves the
    // list; one shown moves to its top.
    if (CHelpViewerWnd::ShowBook(path, m_pMainFrame.get()) == nullptr)
        m_recentBooks.Remove(nIndex);
    else
        m_recentBooks.Add(path);
}

QStringList CQuillmateApp::GetRecentFileNames() const
{
    QStringList names;
    for (int i = 0; i < m_recentFiles.GetSize(); ++i)
        names.append(m_recentFiles.GetDisplayName(i));
    return names;
}

bool CQuillmateApp::SaveCurrentProject()
{
    CQuillmateDoc* doc = GetCurrentDoc();
    return doc != nullptr && DoSave(*doc);
}

bool CQuillmateApp::CloseAllProjects()
{
    if (!SaveAllModified())
        return false;
    CloseAllDocuments();
    return true;
}

void CQuillmateApp::LaunchPage(CContTreeNode* node, bool bEdit)
{
    CQuillmateDoc* doc = GetCurrentDoc();
    if (node == nullptr || doc == nullptr)
        return;
    const std::string target = node->GetTargetPath(doc->GetDocFilesFolder());
    const std::string& verb = bEdit ? m_strEditVerb : m_strBrowseVerb;
    if (verb == CShellLauncher::VERB_PAGE_EDITOR) {
        // The program's own windows: the editor, or the page view to browse.
        if (bEdit)
            m_pMainFrame->GetNodeViews()->OpenPageEditor(target, FromGb(node->GetTitle()));
        else
            m_pMainFrame->GetNodeViews()->OpenHtmlDocument(NativeFromModel(target));
        return;
    }
    CPageLauncher::Launch(m_pMainFrame.get(), verb, NativeFromModel(target));
}
