#include "NewProjectDlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppLanguage.h"
#include "AppText.h"
#include "CoreTextView.h"
#include "GbText.h"
#include "ImportSettingsFields.h"
#include "SHBrowseDlg.h"
#include "platform/PlatformPath.h"
#include "project/QuillmateDoc.h"

namespace {

constexpr const char* FOLDER_TITLE = "\nPlease Select Folder:";
constexpr const char* DEFAULT_NAME = "YourDocProjName";

void ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"), text, QMessageBox::NoButton,
                    parent);
    box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.exec();
}

// A folder field into a model path; a relative entry is taken from the
// working folder, as the file dialogs would. A field still showing `out`
// keeps its bytes.
bool FolderFromField(const QString& text, std::string& out)
{
    QString native = text.trimmed();
    if (native == NativeFromModel(out))
        return true;
    if (native.isEmpty()) {
        out.clear();
        return true;
    }
    native = QFileInfo(native).absoluteFilePath();
    if (text.trimmed().endsWith(QLatin1Char('/')) && !native.endsWith(QLatin1Char('/')))
        native += QLatin1Char('/');
    return ModelFromNative(native, out);
}

QPushButton* BrowseButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return button;
}

} // namespace

CNewProjectDlg::CNewProjectDlg(QWidget* parent)
    : QDialog(parent), m_strProjName(DEFAULT_NAME), m_pNameEdit(new QLineEdit(this)),
      m_pLocationEdit(new QLineEdit(this)), m_pSourceRootEdit(new QLineEdit(this)),
      m_pImportFields(new CImportSettingsFields(this))
{
    m_importSettings.m_nEngine = CImportSettings::ENGINE_CLANG;
    setObjectName(QStringLiteral("NewProjectDlg"));
    setWindowTitle(Tr(TXT_NEWPROJ_CAPTION));
    m_pNameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_pLocationEdit->setObjectName(QStringLiteral("locationEdit"));
    m_pSourceRootEdit->setObjectName(QStringLiteral("sourceRootEdit"));
    m_pLocationEdit->setMinimumWidth(320);

    auto* locationButton = BrowseButton(this, "locationButton");
    auto* sourceRootButton = BrowseButton(this, "sourceRootButton");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Tr(TXT_NEWPROJ_NAME), this), 0, 0, 1, 2);
    grid->addWidget(m_pNameEdit, 1, 0);
    grid->addWidget(new QLabel(Tr(TXT_NEWPROJ_LOCATION), this), 2, 0, 1, 2);
    grid->addWidget(m_pLocationEdit, 3, 0);
    grid->addWidget(locationButton, 3, 1);
    grid->addWidget(new QLabel(Tr(TXT_NEWPROJ_SOURCE_ROOT), this), 4, 0, 1, 2);
    grid->addWidget(m_pSourceRootEdit, 5, 0);
    grid->addWidget(sourceRootButton, 5, 1);
    auto* note = new QLabel(Tr(TXT_NEWPROJ_NOTE), this);
    note->setWordWrap(true);
    grid->addWidget(note, 6, 0, 1, 2);
    grid->addWidget(m_pImportFields, 7, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->addButton(Tr(TXT_BTN_OK), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(Tr(TXT_BTN_CANCEL), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(buttons, 0, Qt::AlignTop);

    connect(buttons, &QDialogButtonBox::accepted, this, &CNewProjectDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNewProjectDlg::reject);
    connect(locationButton, &QPushButton::clicked, this, [this] { OnChooseFolder(true); });
    connect(sourceRootButton, &QPushButton::clicked, this, [this] { OnChooseFolder(false); });
}

void CNewProjectDlg::showEvent(QShowEvent* event)
{
    if (!m_bInitialized) {
        m_bInitialized = true;
        UpdateFields();
        m_pImportFields->Load(m_importSettings);
        // A new project's pages speak the interface's language.
        if (!m_importSettings.m_optPageLanguage)
            m_pImportFields->SetPageLanguage(
                CAppLanguage::IsEnglishInterface() ? PAGE_LANGUAGE_ENGLISH : PAGE_LANGUAGE_CHINESE);
        m_pNameEdit->selectAll();
        m_pNameEdit->setFocus();
    }
    QDialog::showEvent(event);
}

void CNewProjectDlg::UpdateFields()
{
    m_pNameEdit->setText(FromGb(m_strProjName));
    m_pLocationEdit->setText(NativeFromModel(m_strLocation));
    m_pSourceRootEdit->setText(NativeFromModel(m_strSourceRoot));
}

bool CNewProjectDlg::UpdateValues()
{
    std::string name;
    std::string location = m_strLocation;
    std::string sourceRoot = m_strSourceRoot;
    if (!ToGb(m_pNameEdit->text(), name) || !FolderFromField(m_pLocationEdit->text(), location) ||
        !FolderFromField(m_pSourceRootEdit->text(), sourceRoot)) {
        ShowMessage(this,
                    Tr(TXT_TEXT_NOT_GB2312)
                        .arg(m_pNameEdit->text() + QLatin1Char('\n') + m_pLocationEdit->text() +
                             QLatin1Char('\n') + m_pSourceRootEdit->text()));
        return false;
    }
    m_strProjName = name;
    m_strLocation = location;
    m_strSourceRoot = sourceRoot;
    return true;
}

void CNewProjectDlg::OnChooseFolder(bool bLocation)
{
    const std::string& start = bLocation ? m_strLocation : m_strSourceRoot;
    CSHBrowseDlg chooser(nullptr, QString::fromLatin1(FOLDER_TITLE));
    if (chooser.Browse(NativeFromModel(start)) != 1)
        return;
    if (!UpdateValues())
        return;
    std::string chosen;
    if (!ModelFromNative(chooser.m_strPath, chosen)) {
        ShowMessage(this, Tr(TXT_TEXT_NOT_GB2312).arg(chooser.m_strPath));
        return;
    }
    (bLocation ? m_strLocation : m_strSourceRoot) = chosen;
    UpdateFields();
}

void CNewProjectDlg::accept()
{
    if (!UpdateValues())
        return;
    std::string folder;
    std::string error;
    if (!CQuillmateDoc::MakeProjectFolder(m_strLocation, m_strProjName, folder, error)) {
        ShowMessage(this, CCoreTextView::Show(error));
        return;
    }
    m_strProjectFolder = folder;
    m_strLocation = WithBackslash(m_strLocation);
    m_strSourceRoot = WithBackslash(m_strSourceRoot);
    UpdateFields();
    m_pImportFields->Store(m_importSettings);
    QDialog::accept();
}
