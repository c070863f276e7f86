#include <QApplication>
#include <QTimer>

#include "AppLanguage.h"
#include "AppSettings.h"
#include "HelpViewerWnd.h"
#include "LanguageDlg.h"
#include "Quillmate.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QLatin1String(CAppSettings::ORGANIZATION));
    QApplication::setApplicationName(QLatin1String(CAppSettings::APPLICATION));
    QApplication::setDesktopFileName(QStringLiteral("quillmate"));

    // A help book alone opens the help viewer alone: the desktop's help viewer.
    const QString path = CQuillmateApp::GetShellOpenRequest(QApplication::arguments());
    if (CHelpViewerWnd::IsHelpBookFile(path)) {
        // In the language of the rest of the interface.
        CAppLanguage language;
        language.Install();
        return CHelpViewerWnd::ShowBook(path, nullptr) != nullptr ? QApplication::exec() : 1;
    }

    CLanguageDlg::AskOnFirstStart();
    CQuillmateApp app;
    if (!app.InitInstance())
        return 1;

    // The desktop's open request for a project file.
    if (!path.isEmpty())
        QTimer::singleShot(0, &app, [&app, path] { app.OpenDocumentFile(path); });

    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
