#include "AboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppIcons.h"
#include "AppText.h"
#include "GbText.h"
#include "ShellLauncher.h"

#ifndef QUILLMATE_HOMEPAGE_URL
#define QUILLMATE_HOMEPAGE_URL "https://fernhollow.example/quillmate/"
#endif

QString CAboutDlg::GetHomePageUrl()
{
    return QStringLiteral(QUILLMATE_HOMEPAGE_URL);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_strUrl(GetHomePageUrl())
{
    setObjectName(QStringLiteral("AboutDlg"));
    setWindowTitle(Tr(TXT_ABOUT_CAPTION));

    auto* icon = new QLabel(this);
    icon->setPixmap(CAppIcons::GetProgramIcon().pixmap(48, 48));
    auto* version = new QLabel(Tr(TXT_ABOUT_VERSION).arg(QStringLiteral(QUILLMATE_VERSION)), this);
    auto* line2 = new QLabel(Tr(TXT_ABOUT_LINE2), this);
    auto* visit = new QPushButton(Tr(TXT_ABOUT_VISIT), this);
    visit->setObjectName(QStringLiteral("visitButton"));
    auto* url = new QLineEdit(this);
    url->setObjectName(QStringLiteral("urlEdit"));
    url->setReadOnly(true);
    url->setText(m_strUrl);
    url->setMinimumWidth(url->fontMetrics().horizontalAdvance(m_strUrl) + 24);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* ok = buttons->addButton(Tr(TXT_BTN_OK), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(line2);
    texts->addSpacing(8);
    texts->addWidget(visit, 0, Qt::AlignLeft);
    texts->addWidget(url);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    layout->addWidget(buttons, 0, Qt::AlignTop);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(visit, &QPushButton::clicked, this, &CAboutDlg::OnVisitHomePage);
}

void CAboutDlg::OnVisitHomePage()
{
    // As with the Windows shell, a failure to open the page is not reported.
    CShellLauncher::OpenUri(m_strUrl.toStdString());
}
