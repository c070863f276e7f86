#pragma once

#include <QDialog>
#include <QString>

// The About box: version, a line about the program, and the product home page
// with a button that opens it.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // The product home page, a setting of the build.
    static QString GetHomePageUrl();

    QString m_strUrl;

private:
    void OnVisitHomePage();
};
