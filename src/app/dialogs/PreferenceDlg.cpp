#include "PreferenceDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppLanguage.h"
#include "AppText.h"
#include "GbText.h"
#include "SelectAppDlg.h"

CPreferenceDlg::CPreferenceDlg(QWidget* parent)
    : QDialog(parent), m_pBrowseEdit(new QLineEdit(this)), m_pEditEdit(new QLineEdit(this)),
      m_pDoubleClickCheck(new QCheckBox(tr("双击结点时在 Quillmate 中编辑页面"), this)),
      m_pLanguageCombo(new QComboBox(this))
{
    m_pDoubleClickCheck->setObjectName(QStringLiteral("doubleClickCheck"));
    setObjectName(QStringLiteral("PreferenceDlg"));
    setWindowTitle(Tr(TXT_PREF_CAPTION));
    m_pBrowseEdit->setObjectName(QStringLiteral("browseEdit"));
    m_pEditEdit->setObjectName(QStringLiteral("editEdit"));
    m_pLanguageCombo->setObjectName(QStringLiteral("languageCombo"));
    // Each language is named in its own words, so that either can be found.
    m_pLanguageCombo->addItem(Tr(TXT_PREF_LANGUAGE_SYSTEM), CAppLanguage::LANGUAGE_SYSTEM);
    m_pLanguageCombo->addItem(QStringLiteral("中文"), CAppLanguage::LANGUAGE_CHINESE);
    m_pLanguageCombo->addItem(QStringLiteral("English"), CAppLanguage::LANGUAGE_ENGLISH);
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
    grid->addWidget(new QLabel(Tr(TXT_PREF_BROWSE), this), 0, 0, 1, 2);
    grid->addWidget(m_pBrowseEdit, 1, 0);
    grid->addWidget(browseButton, 1, 1);
    grid->addWidget(new QLabel(Tr(TXT_PREF_EDIT), this), 2, 0, 1, 2);
    grid->addWidget(m_pEditEdit, 3, 0);
    grid->addWidget(editButton, 3, 1);
    grid->addWidget(m_pDoubleClickCheck, 4, 0, 1, 2);
    grid->addWidget(new QLabel(Tr(TXT_PREF_LANGUAGE), this), 5, 0, 1, 2);
    grid->addWidget(m_pLanguageCombo, 6, 0);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Tr(TXT_BTN_OK_AMP), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(Tr(TXT_BTN_CANCEL_AMP), QDialogButtonBox::RejectRole)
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
    const int index = m_pLanguageCombo->findData(m_nLanguage);
    m_pLanguageCombo->setCurrentIndex(index < 0 ? 0 : index);
}

void CPreferenceDlg::OnChooseVerb(bool bBrowse)
{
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
                        Tr(TXT_TEXT_NOT_GB2312)
                            .arg(m_pBrowseEdit->text() + QLatin1Char('\n') + m_pEditEdit->text()),
                        QMessageBox::NoButton, this);
        box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
        box.exec();
        return;
    }
    m_strBrowseVerb = browse;
    m_strEditVerb = edit;
    m_bDoubleClickEditsPage = m_pDoubleClickCheck->isChecked();
    m_nLanguage = m_pLanguageCombo->currentData().toInt();
    QDialog::accept();
}
