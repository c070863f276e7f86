#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "AppLanguage.h"
#include "FrameOwner.h"
#include "RecentFileList.h"

class CHelpCompileRunner;
class CSitePublishRunner;
class CContTreeNode;
class CMainFrame;
class CQuillmateDoc;
class ILogSink;
class INodeWindowHost;
class QMdiSubWindow;
class QPrinter;

// The application object: the user's settings, the open project documents,
// the main frame, and the application-level commands (New, Open, Close,
// About, Options, the project commands). There is one, made by main() after
// the QApplication.
//
// The two last-used folders live with the project layer (AppState.h), which
// the new-project flow updates; the two verbs (CShellLauncher) live here.
class CQuillmateApp : public QObject, public IFrameOwner
{
    Q_OBJECT

public:
    // Results of OpenDocumentFile.
    enum
    {
        OPEN_FAILED = 0,
        OPEN_DONE = 1,
        // The user cancelled the save prompt: nothing was opened or closed.
        OPEN_HANDLED = 2,
    };

    CQuillmateApp();
    ~CQuillmateApp() override;
    CQuillmateApp(const CQuillmateApp&) = delete;
    CQuillmateApp& operator=(const CQuillmateApp&) = delete;

    // Creates the main frame, reads the settings and shows the window. On
    // failure nothing is written to the settings store at exit.
    bool InitInstance();
    // Writes the four string settings and the recent-file list.
    void ExitInstance();

    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    CRecentFileList& GetRecentFiles() { return m_recentFiles; }
    CRecentFileList& GetRecentBooks() { return m_recentBooks; }
    const std::vector<std::unique_ptr<CQuillmateDoc>>& GetDocuments() const { return m_docs; }

    // The open request of the Open dialog, the recent-file list and the
    // desktop: a project file closes the open projects (after the save
    // prompt) once it has been read; one that cannot be read leaves them
    // open. A project that is open already is only activated.
    int OpenDocumentFile(const QString& nativePath, CQuillmateDoc** ppDoc = nullptr);
    CQuillmateDoc* FindOpenDocument(const QString& nativePath) const;

    // The save prompt for one modified project: false when the user cancels
    // or the save fails.
    bool SaveModified(CQuillmateDoc& doc);
    bool SaveAllModified();
    // Saves under the project's writer lock; when another program changed the
    // project file since it was read or saved here, asks before overwriting.
    bool DoSave(CQuillmateDoc& doc);
    // The question before overwriting a changed project file; true for Yes.
    bool AskToOverwriteChanged(CQuillmateDoc& doc);
    void CloseDocument(CQuillmateDoc* doc);
    void CloseAllDocuments();
    // Makes an open project the current one: the contents tree, the title and
    // every project command (Save, Close, the project menu) turn to it.
    void ActivateProject(CQuillmateDoc* doc);

    // The project file that the desktop passes on the command line (a path
    // or a file URI; options are skipped), or empty. Nothing else of the
    // command line is read.
    static QString GetShellOpenRequest(const QStringList& arguments);

    // Commands.
    void OnFileNew();
    void OnFileNewProject();
    void OnFileOpen();
    void OnFileClose();
    void OnOpenRecentFile(int nIndex);
    void OnFilePrintSetup();
    void OnAppAbout();
    void OnOptions();
    void OnLanguageSystem();
    void OnLanguageChinese();
    void OnLanguageEnglish();
    void ChooseLanguage(int nChoice);
    void OnProjectSettings();
    void OnGenerateHelpFiles();
    void OnCompileHelp();
    void OnPublishSite();
    void OnWindowTypes();

    // The printer shared by Print Setup, Print and Print Preview, so the
    // choices made in Print Setup apply to later printing.
    QPrinter& GetPrinter() override;

    // IFrameOwner.
    QStringList GetRecentFileNames() const override;
    void OpenRecentFile(int nIndex) override { OnOpenRecentFile(nIndex); }
    QStringList GetRecentBookNames() const override;
    void OpenRecentBook(int nIndex) override;
    void OpenDroppedFile(const QString& nativePath) override { OpenDocumentFile(nativePath); }
    bool SaveCurrentProject() override;
    bool CloseAllProjects() override;

    // The desktop's default handler browses; the program's own editor edits.
    std::string m_strEditVerb = "quillmate";
    std::string m_strBrowseVerb = "xdg-open";

private:
    void ConnectCommands();
    void ReadSettings();
    void OnProjectOpened(CQuillmateDoc* doc);
    // The current project follows the active document window.
    void OnWindowActivated(QMdiSubWindow* window);
    void ShowError(const std::string& message);
    void OnCompileFinished(bool bOk, const QByteArray& detail);
    void OnPublishFinished(bool bOk, const QString& site);
    // The browse or edit command on a node's page.
    void LaunchPage(CContTreeNode* node, bool bEdit);

    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::vector<std::unique_ptr<CQuillmateDoc>> m_docs;
    CRecentFileList m_recentFiles;
    CRecentFileList m_recentBooks;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::unique_ptr<CHelpCompileRunner> m_pCompileRunner;
    std::unique_ptr<CSitePublishRunner> m_pSiteRunner;
    CAppLanguage m_language;
    ILogSink* m_pPreviousSink = nullptr;
    bool m_bStarted = false;
    // The project being closed, whose windows may still be activated on
    // their way out.
    CQuillmateDoc* m_pClosingDoc = nullptr;
};
