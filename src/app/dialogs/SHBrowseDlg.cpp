#include "SHBrowseDlg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "AppText.h"
#include "GbText.h"

CSHBrowseDlg::CSHBrowseDlg(QWidget* owner, const QString& title)
    : m_pOwner(owner), m_strTitle(title)
{
}

int CSHBrowseDlg::Browse(const QString& startFolder)
{
    QString root = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!QFileInfo(root).isDir())
        root = QDir::homePath();

    QFileDialog dialog(m_pOwner);
    dialog.setObjectName(QStringLiteral("SHBrowseDlg"));
    // The title's leading line break put it below the caption in the Windows
    // dialog; a window caption has one line.
    QString caption = m_strTitle.trimmed();
    dialog.setWindowTitle(caption.isEmpty() ? Tr(TXT_FOLDER_CAPTION) : caption);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setSizeGripEnabled(true);
    dialog.resize(720, 480);
    const bool bStartExists = !startFolder.isEmpty() && QFileInfo(startFolder).isDir();
    dialog.setDirectory(bStartExists ? startFolder : root);
    if (bStartExists)
        dialog.selectFile(QDir(startFolder).absolutePath());

    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return 0;
    m_strPath = QDir::cleanPath(chosen.first());
    m_strDisplayName = QFileInfo(m_strPath).fileName();
    return 1;
}
