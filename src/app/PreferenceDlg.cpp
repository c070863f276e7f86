#include "PreferenceDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppText.h"
#include "GbText.h"
#include "SelectAppDlg.h"

CPreferenceDlg::CPreferenceDlg(QWidget* parent)
    : QDialog(parent), m_pBrowseEdit(new QLineEdit(this)), m_pEditEdit(new QLineEdit(this)),
      m_pDoubleClickCheck(new QCheckBox(tr("双击结点时在 Quillmate 中编辑页面"), this))
{
    m_pDoubleClickCheck->setObjectName(QStringLiteral("doubleClickCheck"));
    setObjectName(QStringLiteral("PreferenceDlg"));
    setWindowTitle(FromGb(TXT_PREF_CAPTION));
    m_pBrowseEdit->setObjectName(QStringLiteral("browseEdit"));
    m_pEditEdit->setObjectName(QStringLiteral("editEdit"));
    m_pBrowseEdit->setMinimumWidth(280);

    auto makeButton = [this](const char* name) {
        auto* button = new QPushButton(QStringLiteral("..."), this);
        button->setObjectName(QLatin1String(name));
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
        return button;
    };
    QPushButton* browseButton = makeButton("browseButton");
    QPushButton* editButton = makeButton("editButton");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(FromGb(TXT_PREF_BROWSE), this), 0, 0, 1, 2);
    grid->addWidget(m_pBrowseEdit, 1, 0);
    grid->addWidget(browseButton, 1, 1);
    grid->addWidget(new QLabel(FromGb(TXT_PREF_EDIT), this), 2, 0, 1, 2);
    grid->addWidget(m_pEditEdit, 3, 0);
    grid->addWidget(editButton, 3, 1);
    grid->addWidget(m_pDoubleClickCheck, 4, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(FromGb(TXT_BTN_OK_AMP), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(FromGb(TXT_BTN_CANCEL_AMP), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CPreferenceDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPreferenceDlg::reject);
    connect(browseButton, &QPushButton::clicked, this, [this] { OnChooseVerb(true); });
    connect(editButton, &QPushButton::clicked, this, [this] { OnChooseVerb(false); });
}

void CPreferenceDlg::showEvent(QShowEvent* event)
{
    // The constructor is too early to read the members, as the caller sets them after it. Only the
    // first show copies them: a later show event would otherwise overwrite what the user has
    // typed.
    if (!m_bInitialized) {
        m_bInitialized = true;
        UpdateFields();
    }
    QDialog::showEvent(event);
}

void CPreferenceDlg::UpdateFields()
{
    m_pBrowseEdit->setText(FromGb(m_strBrowseVerb));
    m_pEditEdit->setText(FromGb(m_strEditVerb));
    m_pDoubleClickCheck->setChecked(m_bDoubleClickEditsPage);
}

void CPreferenceDlg::OnChooseVerb(bool bBrowse)
{
    // A reference, so that an accepted choice lands directly in the member of the button pressed.
    std::string& verb = bBrowse ? m_strBrowseVerb : m_strEditVerb;
    CSelectAppDlg chooser(this);
    chooser.m_strVerb = verb;
    if (chooser.exec() != QDialog::Accepted)
        return;
    verb = chooser.m_strVerb;
    UpdateFields();
}

void CPreferenceDlg::accept()
{
    std::string browse;
    std::string edit;
    if (!ToGb(m_pBrowseEdit->text(), browse) || !ToGb(m_pEditEdit->text(), edit)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"),
                        FromGb(TXT_TEXT_NOT_GB2312)
                            .arg(m_pBrowseEdit->text() + QLatin1Char('\n') + m_pEditEdit->text()),
                        QMessageBox::NoButton, this);
        box.addButton(FromGb(TXT_BTN_OK), QMessageBox::AcceptRole);
        box.exec();
        return;
    }
    m_strBrowseVerb = browse;
    m_strEditVerb = edit;
    m_bDoubleClickEditsPage = m_pDoubleClickCheck->isChecked();
    QDialog::accept();
}
