#include "CreateWndDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppText.h"
#include "GbText.h"

CCreateWndDlg::CCreateWndDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CreateWndDlg"));
    setWindowTitle(Tr(TXT_WNDTYPE_CAPTION));

    auto* windows = new QComboBox(this);
    windows->setObjectName(QStringLiteral("windowCombo"));
    windows->setMinimumWidth(200);
    auto* top = new QHBoxLayout;
    top->addWidget(windows, 1);
    top->addWidget(new QPushButton(Tr(TXT_WNDTYPE_ADD), this));
    top->addWidget(new QPushButton(Tr(TXT_WNDTYPE_DELETE), this));
    top->addWidget(new QPushButton(Tr(TXT_WNDTYPE_RENAME), this));

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(Tr(TXT_WNDTYPE_TITLE), this));
    auto* title = new QLineEdit(this);
    title->setObjectName(QStringLiteral("titleEdit"));
    titleRow->addWidget(title, 1);

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QCheckBox(Tr(TXT_WNDTYPE_PANES), group), 0, 0, 1, 2);
    grid->addWidget(new QLabel(Tr(TXT_WNDTYPE_NAV_WIDTH), group), 1, 0);
    auto* width = new QLineEdit(group);
    width->setObjectName(QStringLiteral("navWidthEdit"));
    width->setMaximumWidth(80);
    grid->addWidget(width, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QCheckBox(Tr(TXT_WNDTYPE_AUTO_SYNC), group), 2, 0);
    grid->addWidget(new QCheckBox(Tr(TXT_WNDTYPE_AUTO_SHOW), group), 2, 1);
    grid->addWidget(new QCheckBox(Tr(TXT_WNDTYPE_SEARCH), group), 3, 0);
    grid->addWidget(new QCheckBox(Tr(TXT_WNDTYPE_ADV_SEARCH), group), 3, 1);
    grid->addWidget(new QCheckBox(Tr(TXT_WNDTYPE_BOOKMARKS), group), 4, 0);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Tr(TXT_BTN_OK_AMP), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    buttons->addButton(Tr(TXT_BTN_CANCEL_AMP), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(titleRow);
    layout->addWidget(group);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
