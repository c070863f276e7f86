#pragma once

#include <QString>

class QWidget;

// The folder chooser: a folder dialog that starts at a given folder (at the
// desktop folder when that one is empty or missing) and returns the chosen
// folder's native path.
class CSHBrowseDlg
{
public:
    CSHBrowseDlg(QWidget* owner, const QString& title);

    // 1 when a folder was chosen (its path is then in m_strPath), else 0.
    int Browse(const QString& startFolder);

    QString m_strDisplayName;
    QString m_strPath;

private:
    QWidget* m_pOwner;
    QString m_strTitle;
};
