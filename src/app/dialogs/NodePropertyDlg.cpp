#include "NodePropertyDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "AppText.h"
#include "CoreTextView.h"
#include "CurrentProject.h"
#include "GbText.h"
#include "helpfiles/StarterPage.h"
#include "model/ContTreeNodeManual.h"
#include "model/TextMatch.h"
#include "platform/FileSystem.h"
#include "project/ChapterFiles.h"
#include "project/ContentsCommands.h"
#include "project/LocalOpt.h"
#include "project/PageSource.h"
#include "project/QuillmateDoc.h"

std::string CNodePropertyDlg::s_strTitle;
std::string CNodePropertyDlg::s_strDocument;
bool CNodePropertyDlg::s_bTopLevel = false;

namespace {

constexpr int FILE_COLUMN_WIDTH = 390;
// A row shows the native path and keeps the chapter's own bytes here, so an
// entry the dialog did not add goes back exactly as it came.
constexpr int MODEL_PATH_ROLE = Qt::UserRole;

// The box is the entry's include state, as in the file list window; a file
// the dialog adds comes included.
void AddFileRow(QTreeWidget* list, const std::string& modelPath, bool bIncluded = true)
{
    auto* item = new QTreeWidgetItem(list, {NativeFromModel(modelPath)});
    item->setData(0, MODEL_PATH_ROLE, QByteArray::fromStdString(modelPath));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, bIncluded ? Qt::Checked : Qt::Unchecked);
}

void ShowMessage(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

CNodePropertyDlg::CNodePropertyDlg(QWidget* parent)
    : QDialog(parent), m_pTitleEdit(new QLineEdit(this)),
      m_pTopLevelCheck(new QCheckBox(Tr(TXT_NODEPROP_TOP_LEVEL), this)),
      m_pDocumentEdit(new QLineEdit(this)), m_pFileList(new QTreeWidget(this)),
      m_pTemplateCombo(new QComboBox(this))
{
    setObjectName(QStringLiteral("NodePropertyDlg"));
    setWindowTitle(Tr(TXT_NODEPROP_CAPTION));
    setAcceptDrops(true);

    m_pTitleEdit->setObjectName(QStringLiteral("titleEdit"));
    m_pTopLevelCheck->setObjectName(QStringLiteral("topLevelCheck"));
    m_pDocumentEdit->setObjectName(QStringLiteral("documentEdit"));
    m_pFileList->setObjectName(QStringLiteral("fileList"));
    m_pTemplateCombo->setObjectName(QStringLiteral("templateCombo"));

    auto* documentButton = new QPushButton(QStringLiteral("..."), this);
    documentButton->setObjectName(QStringLiteral("documentButton"));
    documentButton->setFixedWidth(
        documentButton->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto* newDocumentButton = new QPushButton(Tr(TXT_NODEPROP_NEW_PAGE), this);
    newDocumentButton->setObjectName(QStringLiteral("newDocumentButton"));
    newDocumentButton->setToolTip(Tr(TXT_NODEPROP_NEW_PAGE_TIP));
    auto* removeButton = new QPushButton(Tr(TXT_NODEPROP_REMOVE), this);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    auto* browseButton = new QPushButton(Tr(TXT_NODEPROP_BROWSE), this);
    browseButton->setObjectName(QStringLiteral("browseButton"));

    m_pFileList->setRootIsDecorated(false);
    m_pFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pFileList->setColumnCount(1);
    m_pFileList->setMinimumWidth(FILE_COLUMN_WIDTH + 24);
    m_pFileList->setMinimumHeight(160);
    // A long path widens its column and brings a scroll bar rather than
    // being cut short (FitFileColumn).
    m_pFileList->header()->setStretchLastSection(false);
    m_pFileList->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_pFileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pFileList->setTextElideMode(Qt::ElideNone);

    auto* templateLabel = new QLabel(Tr(TXT_NODEPROP_TEMPLATE_LABEL), this);
    templateLabel->setVisible(false);
    m_pTemplateCombo->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Tr(TXT_NODEPROP_TITLE), this), 0, 0);
    grid->addWidget(m_pTitleEdit, 0, 1, 1, 2);
    grid->addWidget(m_pTopLevelCheck, 1, 1);
    grid->addWidget(new QLabel(Tr(TXT_NODEPROP_TOP_LEVEL_NOTE), this), 1, 2);
    grid->addWidget(new QLabel(Tr(TXT_NODEPROP_DOCUMENT), this), 2, 0);
    auto* documentRow = new QHBoxLayout;
    documentRow->addWidget(m_pDocumentEdit);
    documentRow->addWidget(documentButton);
    documentRow->addWidget(newDocumentButton);
    grid->addLayout(documentRow, 2, 1, 1, 2);
    grid->addWidget(templateLabel, 3, 0);
    grid->addWidget(m_pTemplateCombo, 3, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    auto* sourcesRow = new QHBoxLayout;
    sourcesRow->addWidget(new QLabel(Tr(TXT_NODEPROP_SOURCES), this), 1);
    sourcesRow->addWidget(removeButton);
    sourcesRow->addWidget(browseButton);
    layout->addLayout(sourcesRow);
    layout->addWidget(m_pFileList, 1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Tr(TXT_BTN_OK), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(Tr(TXT_BTN_CANCEL), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);

    resize(sizeHint().expandedTo(QSize(560, 440)));

    connect(buttons, &QDialogButtonBox::accepted, this, &CNodePropertyDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNodePropertyDlg::reject);
    connect(documentButton, &QPushButton::clicked, this, &CNodePropertyDlg::OnChooseDocument);
    connect(newDocumentButton, &QPushButton::clicked, this, &CNodePropertyDlg::OnNewDocument);
    connect(browseButton, &QPushButton::clicked, this, &CNodePropertyDlg::OnBrowseSources);
    connect(removeButton, &QPushButton::clicked, this, &CNodePropertyDlg::OnRemoveSources);
}

void CNodePropertyDlg::showEvent(QShowEvent* event)
{
    if (!m_bInitialized) {
        m_bInitialized = true;
        InitDialog();
    }
    QDialog::showEvent(event);
}

void CNodePropertyDlg::InitDialog()
{
    m_pFileList->setHeaderLabels({Tr(TXT_NODEPROP_COLUMN)});
    if (m_pNode != nullptr) {
        s_strTitle = m_pNode->GetTitle();
        s_strDocument = m_pNode->GetDocFileField();
    }
    m_pTitleEdit->setText(FromGb(s_strTitle));
    m_pDocumentEdit->setText(NativeFromModel(s_strDocument));
    // Each insertion asks afresh; a remembered tick would send the next
    // chapter to the top unasked.
    m_pTopLevelCheck->setChecked(false);
    m_pTemplateCombo->clear();
    m_pTemplateCombo->addItem(Tr(TXT_NODEPROP_TEMPLATE_DEFAULT));
    m_pTemplateCombo->addItem(Tr(TXT_NODEPROP_TEMPLATE_PARENT));
    m_pFileList->clear();
    if (m_pNode != nullptr) {
        for (const CSourceFileEntry& entry : m_pNode->GetSourceFiles())
            AddFileRow(m_pFileList, entry.m_strPath, entry.IsIncluded());
    }
    FitFileColumn();
    m_pTopLevelCheck->setEnabled(m_nMode == MODE_INSERT);
    m_pTitleEdit->setFocus();
}

void CNodePropertyDlg::OnChooseDocument()
{
    QString start;
    if (m_pDoc != nullptr)
        start = NativeFromModel(m_pDoc->GetDocFilesFolder());
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), start, Tr(TXT_FILTER_PAGES) + QStringLiteral(";;") + Tr(TXT_FILTER_ANY));
    if (path.isEmpty())
        return;
    std::string modelPath;
    if (!ModelFromNative(path, modelPath)) {
        ShowMessage(this, QStringLiteral("Quillmate"), Tr(TXT_TEXT_NOT_GB2312).arg(path));
        return;
    }
    if (m_pDoc != nullptr)
        StripPathPrefix(m_pDoc->GetDocFilesFolder(), modelPath);
    m_pDocumentEdit->setText(NativeFromModel(modelPath));
}

void CNodePropertyDlg::OnNewDocument()
{
    QString folder;
    if (m_pDoc != nullptr)
        folder = NativeFromModel(m_pDoc->GetDocFilesFolder());
    QString name = m_pTitleEdit->text().trimmed();
    if (name.isEmpty())
        name = Tr(TXT_NODEPROP_NEW_PAGE_CAPTION);
    // A name that names a folder would not make a page in this one.
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // An existing page chosen here is taken as it is, as "..." takes it.
    QString path = QFileDialog::getSaveFileName(
        this, Tr(TXT_NODEPROP_NEW_PAGE_CAPTION),
        QDir(folder).filePath(name + QStringLiteral(".htm")),
        Tr(TXT_FILTER_PAGES) + QStringLiteral(";;") + Tr(TXT_FILTER_ANY), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".htm");
    std::string modelPath;
    if (!ModelFromNative(path, modelPath)) {
        ShowMessage(this, QStringLiteral("Quillmate"), Tr(TXT_TEXT_NOT_GB2312).arg(path));
        return;
    }
    m_strNewPage = PathExists(modelPath) ? std::string() : modelPath;
    if (m_pDoc != nullptr)
        StripPathPrefix(m_pDoc->GetDocFilesFolder(), modelPath);
    m_pDocumentEdit->setText(NativeFromModel(modelPath));
}

bool CNodePropertyDlg::WriteNewDocument(const std::string& document)
{
    if (m_strNewPage.empty())
        return true;
    std::string chosen = m_strNewPage;
    if (m_pDoc != nullptr)
        StripPathPrefix(m_pDoc->GetDocFilesFolder(), chosen);
    // The author typed another page since, or one appeared there meanwhile.
    if (chosen != document || PathExists(m_strNewPage))
        return true;
    std::string error;
    if (!SavePageSource(m_strNewPage, CStarterPage::MakePageText(s_strTitle), error)) {
        ShowMessage(
            this, Tr(TXT_CAPTION_ERROR),
            Tr(TXT_NODEPROP_NEW_PAGE_FAILED).arg(NativeFromModel(m_strNewPage), FromGb(error)));
        return false;
    }
    m_strNewPage.clear();
    return true;
}

void CNodePropertyDlg::OnBrowseSources()
{
    QString start;
    if (CLocalOpt* opt = GetLocalOpt())
        start = NativeFromModel(opt->m_strSourceRoot);
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({Tr(TXT_FILTER_SOURCES), Tr(TXT_FILTER_HEADERS), Tr(TXT_FILTER_CPP),
                           Tr(TXT_FILTER_C), Tr(TXT_FILTER_DSP), Tr(TXT_FILTER_ANY)});
    if (!start.isEmpty())
        dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted)
        return;
    AddSourceFiles(dialog.selectedFiles());
}

void CNodePropertyDlg::AddSourceFiles(const QStringList& nativePaths)
{
    std::string sourceRoot;
    if (CLocalOpt* opt = GetLocalOpt())
        sourceRoot = opt->m_strSourceRoot;
    std::vector<CSourceFileEntry> rows = GetFileEntries();
    QStringList refused;
    for (const QString& nativePath : nativePaths) {
        std::string modelPath;
        if (!ModelFromNative(QFileInfo(nativePath).absoluteFilePath(), modelPath)) {
            refused.append(nativePath);
            continue;
        }
        if (CChapterFiles::AppendFile(sourceRoot, rows, modelPath))
            AddFileRow(m_pFileList, rows.back().m_strPath);
    }
    FitFileColumn();
    if (!refused.isEmpty())
        ShowMessage(this, QStringLiteral("Quillmate"),
                    Tr(TXT_TEXT_NOT_GB2312).arg(refused.join(QLatin1Char('\n'))));
}

bool CNodePropertyDlg::GetDocumentField(std::string& document) const
{
    const QString text = m_pDocumentEdit->text();
    // Unchanged, the field keeps its bytes even where the native form would
    // not bring them back ("C:\Docs\a.htm" shows as "/Docs/a.htm").
    if (text == NativeFromModel(s_strDocument)) {
        document = s_strDocument;
        return true;
    }
    // A typed backslash separates folders as it does in the project.
    return ModelFromNative(text, document) || ToGb(text, document);
}

std::vector<CSourceFileEntry> CNodePropertyDlg::GetFileEntries() const
{
    std::vector<std::string> listed;
    std::vector<bool> included;
    for (int i = 0; i < m_pFileList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_pFileList->topLevelItem(i);
        listed.push_back(item->data(0, MODEL_PATH_ROLE).toByteArray().toStdString());
        included.push_back(item->checkState(0) != Qt::Unchecked);
    }
    return CChapterFiles::MakeList(listed, included);
}

QStringList CNodePropertyDlg::GetFileRows() const
{
    QStringList rows;
    for (int i = 0; i < m_pFileList->topLevelItemCount(); ++i)
        rows.append(m_pFileList->topLevelItem(i)->text(0));
    return rows;
}

void CNodePropertyDlg::OnRemoveSources()
{
    QList<int> rows;
    for (QTreeWidgetItem* item : m_pFileList->selectedItems())
        rows.append(m_pFileList->indexOfTopLevelItem(item));
    std::sort(rows.begin(), rows.end());
    for (int i = rows.size() - 1; i >= 0; --i)
        delete m_pFileList->takeTopLevelItem(rows[i]);
    FitFileColumn();
}

void CNodePropertyDlg::FitFileColumn()
{
    const QFontMetrics metrics = m_pFileList->fontMetrics();
    int nWidest = 0;
    for (int i = 0; i < m_pFileList->topLevelItemCount(); ++i)
        nWidest =
            std::max(nWidest, metrics.horizontalAdvance(m_pFileList->topLevelItem(i)->text(0)));
    // The item's own margins on both sides of the text, with room to spare.
    const int nMargin =
        2 * (m_pFileList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pFileList) +
             1) +
        8;
    m_pFileList->header()->resizeSection(0, std::max(FILE_COLUMN_WIDTH, nWidest + nMargin));
}

bool CNodePropertyDlg::IsOverFileList(const QPoint& pos) const
{
    const QRect listRect(m_pFileList->mapTo(this, QPoint(0, 0)), m_pFileList->size());
    return listRect.contains(pos);
}

void CNodePropertyDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CNodePropertyDlg::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls() && IsOverFileList(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CNodePropertyDlg::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls() || !IsOverFileList(event->position().toPoint())) {
        event->ignore();
        return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    AddSourceFiles(paths);
    event->acceptProposedAction();
}

void CNodePropertyDlg::accept()
{
    std::string title;
    std::string document;
    if (!ToGb(m_pTitleEdit->text(), title) || !GetDocumentField(document)) {
        ShowMessage(this, QStringLiteral("Quillmate"),
                    Tr(TXT_TEXT_NOT_GB2312)
                        .arg(m_pTitleEdit->text() + QLatin1Char('\n') + m_pDocumentEdit->text()));
        return;
    }
    s_strTitle = title;
    s_strDocument = document;
    s_bTopLevel = m_pTopLevelCheck->isChecked();

    if (m_pNode != nullptr)
        m_pNode->GetSourceFiles() = GetFileEntries();

    if (CContentsCommands::IsTitleBlank(s_strTitle)) {
        ShowMessage(this, Tr(TXT_CAPTION_ERROR), FromGb(CContentsCommands::EMPTY_TITLE_MESSAGE));
        m_pTitleEdit->setFocus();
        return;
    }
    const CContTreeNode* siblings = (m_nMode == MODE_INSERT && s_bTopLevel) ? m_pRoot : m_pParent;
    if (m_nMode == MODE_INSERT && !CContentsCommands::IsDepthAllowed(siblings)) {
        ShowMessage(this, Tr(TXT_CAPTION_ERROR), FromGb(CContentsCommands::GetTooDeepMessage()));
        return;
    }
    if (!CContentsCommands::IsTitleAllowed(siblings, m_pExisting, s_strTitle)) {
        ShowMessage(this, Tr(TXT_CAPTION_ERROR), Tr(TXT_NODEPROP_DUPLICATE));
        return;
    }
    if (m_pNode != nullptr) {
        m_pNode->SetDocFile(s_strDocument);
        m_pNode->SetTitle(s_strTitle);
    }
    // A new title moves the chapter's pages; onto a folder that exists
    // they do not go.
    std::string refusal;
    if (m_nMode == MODE_EDIT && m_pDoc != nullptr && m_pNode != nullptr && m_pExisting != nullptr &&
        m_pExisting->GetKind() == NODE_KIND_MANUAL &&
        !CContentsCommands::CheckChapterProperties(
            *m_pDoc, static_cast<const CContTreeNodeManual&>(*m_pExisting), *m_pNode, refusal)) {
        ShowMessage(this, Tr(TXT_CAPTION_ERROR), CCoreTextView::Show(refusal));
        m_pTitleEdit->setFocus();
        return;
    }
    if (!WriteNewDocument(s_strDocument))
        return;
    QDialog::accept();
}
