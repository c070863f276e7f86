#include "NewTypeDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppText.h"
#include "GbText.h"

CNewTypeDlg::CNewTypeDlg(QWidget* parent) : QDialog(parent), m_pList(new QListWidget(this))
{
    setObjectName(QStringLiteral("NewTypeDlg"));
    setWindowTitle(Tr(TXT_NEWTYPE_CAPTION));
    m_pList->setObjectName(QStringLiteral("kindList"));
    m_pList->addItem(Tr(TXT_NEWTYPE_PROJECT));
    m_pList->addItem(Tr(TXT_NEWTYPE_PAGE));
    m_pList->setCurrentRow(KIND_PROJECT);

    auto* label = new QLabel(Tr(TXT_NEWTYPE_LABEL), this);
    label->setBuddy(m_pList);
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->addButton(Tr(TXT_BTN_OK), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(Tr(TXT_BTN_CANCEL), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));

    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(m_pList);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buttons, 0, Qt::AlignTop);
    resize(300, 160);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int CNewTypeDlg::GetKind() const
{
    return m_pList->currentRow() == KIND_HTML_PAGE ? KIND_HTML_PAGE : KIND_PROJECT;
}
