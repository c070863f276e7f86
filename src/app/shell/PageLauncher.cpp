#include "PageLauncher.h"

#include <QMessageBox>

#include "AppText.h"
#include "GbText.h"
#include "ShellLauncher.h"

QString CPageLauncher::GetLaunchErrorText(int nCode)
{
    switch (nCode) {
    case CShellLauncher::ERR_FILE_NOT_FOUND:
        return Tr(TXT_LAUNCH_FILE_NOT_FOUND);
    case CShellLauncher::ERR_PATH_NOT_FOUND:
        return Tr(TXT_LAUNCH_PATH_NOT_FOUND);
    case CShellLauncher::ERR_ACCESS_DENIED:
        return Tr(TXT_LAUNCH_ACCESS_DENIED);
    case CShellLauncher::ERR_OUT_OF_MEMORY:
        return Tr(TXT_LAUNCH_OUT_OF_MEMORY);
    case CShellLauncher::ERR_BAD_FORMAT:
        return Tr(TXT_LAUNCH_BAD_FORMAT);
    case CShellLauncher::ERR_NO_ASSOCIATION:
        return Tr(TXT_LAUNCH_NO_ASSOCIATION);
    default:
        return Tr(TXT_LAUNCH_NOT_STARTED);
    }
}

bool CPageLauncher::Launch(QWidget* parent, const std::string& verb, const QString& nativePath)
{
    const int nCode = CShellLauncher::ShellExecute(verb, nativePath.toStdString());
    if (nCode > 32)
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"),
                    Tr(TXT_LAUNCH_FAILED).arg(FromGb(verb), nativePath, GetLaunchErrorText(nCode)),
                    QMessageBox::NoButton, parent);
    box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.exec();
    return false;
}
