#include "SelectAppDlg.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppText.h"
#include "GbText.h"
#include "ShellLauncher.h"

CSelectAppDlg::CSelectAppDlg(QWidget* parent) : QDialog(parent), m_pList(new QListWidget(this))
{
    setObjectName(QStringLiteral("SelectAppDlg"));
    setWindowTitle(Tr(TXT_SELAPP_CAPTION));
    m_pList->setObjectName(QStringLiteral("verbList"));
    m_pList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* note = new QLabel(Tr(TXT_SELAPP_NOTE), this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Tr(TXT_BTN_OK), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(Tr(TXT_BTN_CANCEL), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_pList, 1);
    layout->addWidget(buttons);
    resize(420, 300);

    connect(buttons, &QDialogButtonBox::accepted, this, &CSelectAppDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSelectAppDlg::reject);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CSelectAppDlg::accept);
}

void CSelectAppDlg::showEvent(QShowEvent* event)
{
    if (!m_bInitialized) {
        m_bInitialized = true;
        InitDialog();
    }
    QDialog::showEvent(event);
}

void CSelectAppDlg::InitDialog()
{
    m_pList->clear();
    // An application shows by its name and icon; the verb it stands for
    // rides along in VERB_ROLE.
    for (const std::string& verb : CShellLauncher::EnumHtmlVerbs()) {
        QString text;
        if (CShellLauncher::IsDefaultHandlerVerb(verb))
            text = Tr(TXT_SELAPP_OPEN);
        else if (verb == CShellLauncher::VERB_PAGE_EDITOR)
            text = Tr(TXT_SELAPP_PAGE_EDITOR);
        else if (verb == "edit")
            text = Tr(TXT_SELAPP_EDIT);
        else
            text = QString::fromStdString(CShellLauncher::GetVerbApplicationName(verb));
        if (text.isEmpty())
            text = FromGb(verb);
        auto* item = new QListWidgetItem(text, m_pList);
        item->setData(VERB_ROLE, FromGb(verb));
        item->setToolTip(FromGb(verb));
        const QString icon = QString::fromStdString(CShellLauncher::GetVerbIconName(verb));
        if (icon.startsWith(QLatin1Char('/')))
            item->setIcon(QIcon(icon));
        else if (!icon.isEmpty())
            item->setIcon(QIcon::fromTheme(icon));
    }

    // The list box's select-by-prefix search: the first entry whose verb
    // begins with the current verb, letter case ignored.
    const QString current = FromGb(m_strVerb);
    for (int i = 0; i < m_pList->count(); ++i) {
        if (m_pList->item(i)->data(VERB_ROLE).toString().startsWith(current, Qt::CaseInsensitive)) {
            m_pList->setCurrentRow(i);
            break;
        }
    }
}

void CSelectAppDlg::accept()
{
    QListWidgetItem* item = m_pList->currentItem();
    if (item != nullptr && item->isSelected()) {
        std::string verb;
        if (ToGb(item->data(VERB_ROLE).toString(), verb))
            m_strVerb = verb;
    }
    QDialog::accept();
}
