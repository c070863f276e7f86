#include "ProjectSettingDlg.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppText.h"
#include "GbText.h"
#include "ImportSettingsFields.h"
#include "SHBrowseDlg.h"
#include "platform/PlatformPath.h"

namespace {

constexpr const char* FOLDER_TITLE = "\nPlease Select Folder:";

} // namespace

CProjectSettingDlg::CProjectSettingDlg(QWidget* parent)
    : QDialog(parent), m_pSourceRootEdit(new QLineEdit(this)),
      m_pDefaultTopicEdit(new QLineEdit(this)), m_pImportFields(new CImportSettingsFields(this))
{
    setObjectName(QStringLiteral("ProjectSettingDlg"));
    setWindowTitle(Tr(TXT_PROJSET_CAPTION));
    m_pSourceRootEdit->setObjectName(QStringLiteral("sourceRootEdit"));
    m_pSourceRootEdit->setMinimumWidth(320);

    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(QStringLiteral("sourceRootButton"));
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);

    auto* row = new QHBoxLayout;
    row->addWidget(m_pSourceRootEdit, 1);
    row->addWidget(button);

    m_pDefaultTopicEdit->setObjectName(QStringLiteral("defaultTopicEdit"));
    m_pDefaultTopicEdit->setReadOnly(true);
    auto* editTopic = new QPushButton(Tr(TXT_PROJSET_EDIT_TOPIC), this);
    editTopic->setObjectName(QStringLiteral("editTopicButton"));
    editTopic->setToolTip(Tr(TXT_PROJSET_EDIT_TOPIC_TIP));
    editTopic->setAutoDefault(false);
    auto* topicRow = new QHBoxLayout;
    topicRow->addWidget(m_pDefaultTopicEdit, 1);
    topicRow->addWidget(editTopic);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Tr(TXT_BTN_OK), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(Tr(TXT_BTN_CANCEL), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Tr(TXT_PROJSET_SOURCE_ROOT), this));
    layout->addLayout(row);
    layout->addWidget(m_pImportFields);
    layout->addWidget(new QLabel(Tr(TXT_PROJSET_DEFAULT_TOPIC), this));
    layout->addLayout(topicRow);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CProjectSettingDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CProjectSettingDlg::reject);
    connect(button, &QPushButton::clicked, this, &CProjectSettingDlg::OnChooseFolder);
    connect(editTopic, &QPushButton::clicked, this, &CProjectSettingDlg::OnEditDefaultTopic);
}

void CProjectSettingDlg::showEvent(QShowEvent* event)
{
    if (!m_bInitialized) {
        m_bInitialized = true;
        m_pSourceRootEdit->setText(NativeFromModel(m_strSourceRoot));
        m_pImportFields->Load(m_importSettings);
        m_pDefaultTopicEdit->setText(NativeFromModel(m_strDefaultTopic));
    }
    QDialog::showEvent(event);
}

bool CProjectSettingDlg::UpdateValue()
{
    QString text = m_pSourceRootEdit->text().trimmed();
    // A root the user left alone keeps its bytes, also where the native
    // form would not give them back (a drive letter, a relative root).
    if (text == NativeFromModel(m_strSourceRoot))
        return true;
    std::string value;
    bool ok = true;
    if (!text.isEmpty()) {
        const bool bSlash = text.endsWith(QLatin1Char('/'));
        text = QFileInfo(text).absoluteFilePath();
        if (bSlash && !text.endsWith(QLatin1Char('/')))
            text += QLatin1Char('/');
        ok = ModelFromNative(text, value);
    }
    if (!ok) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"),
                        Tr(TXT_TEXT_NOT_GB2312).arg(m_pSourceRootEdit->text()),
                        QMessageBox::NoButton, this);
        box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
        box.exec();
        return false;
    }
    m_strSourceRoot = value;
    return true;
}

void CProjectSettingDlg::OnChooseFolder()
{
    CSHBrowseDlg chooser(nullptr, QString::fromLatin1(FOLDER_TITLE));
    if (chooser.Browse(NativeFromModel(m_strSourceRoot)) != 1)
        return;
    if (!UpdateValue())
        return;
    m_pSourceRootEdit->setText(chooser.m_strPath);
    UpdateValue();
}

void CProjectSettingDlg::accept()
{
    if (!UpdateValue())
        return;
    m_strSourceRoot = WithBackslash(m_strSourceRoot);
    m_pSourceRootEdit->setText(NativeFromModel(m_strSourceRoot));
    m_pImportFields->Store(m_importSettings);
    QDialog::accept();
}

void CProjectSettingDlg::OnEditDefaultTopic()
{
    m_bEditDefaultTopic = true;
    accept();
    if (result() != QDialog::Accepted)
        m_bEditDefaultTopic = false;
}
