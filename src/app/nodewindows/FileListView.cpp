#include "FileListView.h"

#include <cstdio>
#include <string>
#include <vector>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>

#include "AddChapterFiles.h"
#include "AppText.h"
#include "CommandIds.h"
#include "DroppedFiles.h"
#include "FilesChildFrame.h"
#include "GbText.h"
#include "ImportReport.h"
#include "LongRun.h"
#include "NodeViews.h"
#include "model/ContTreeNodeManual.h"
#include "platform/Trace.h"
#include "project/ChapterFiles.h"
#include "project/QuillmateDoc.h"

namespace {

// 无法列出下列文件，它们的名字不能用 GB2312 表示：
constexpr const char* UNLISTABLE_FILES =
    QT_TRANSLATE_NOOP("Quillmate", "无法列出下列文件，它们的名字不能用 GB2312 表示：");

} // namespace

CFileListView::CFileListView(CNodeViews* views, CQuillmateDoc* doc, CFilesChildFrame* frame,
                             QWidget* parent)
    : CCheckListView(Tr(TXT_COL_FILE_PATH), parent), m_pViews(views), m_pDoc(doc), m_pFrame(frame)
{
    setObjectName(QStringLiteral("FileListView"));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    connect(views, &CNodeViews::SourceFilesChanged, this,
            [this](CQuillmateDoc* doc, CContTreeNodeManual* chapter) {
                if (doc == m_pDoc && chapter == m_pChapter)
                    ShowFiles();
            });
}

void CFileListView::Reload()
{
    m_pChapter = m_pFrame->GetChapter();
    FillRows();
}

void CFileListView::ShowFiles()
{
    const std::vector<CSourceFileEntry>& entries = m_pChapter->GetSourceFiles();
    bool bSame = rowCount() == static_cast<int>(entries.size());
    for (int row = 0; bSame && row < rowCount(); ++row)
        bSame = item(row, 0) != nullptr &&
                item(row, 0)->text() ==
                    NativeFromModel(entries[static_cast<std::size_t>(row)].m_strPath);
    if (!bSame) {
        FillRows();
        return;
    }
    for (int row = 0; row < rowCount(); ++row)
        ShowRowCheck(row, entries[static_cast<std::size_t>(row)].IsIncluded());
}

void CFileListView::FillRows()
{
    CFilling filling(*this);
    DeleteAllRows();
    if (m_pChapter == nullptr)
        return;
    for (const CSourceFileEntry& entry : m_pChapter->GetSourceFiles())
        AddRow(NativeFromModel(entry.m_strPath), entry.IsIncluded());
}

void CFileListView::OnItemChanged(int row)
{
    if (m_pChapter != nullptr && m_pDoc != nullptr)
        m_pViews->GetUndo().SetIncluded(*m_pDoc, *m_pChapter, row, IsRowChecked(row));
}

QStringList CFileListView::GetFilters()
{
    return {Tr(TXT_FILTER_SOURCES), Tr(TXT_FILTER_HEADERS), Tr(TXT_FILTER_CPP),
            Tr(TXT_FILTER_C),       Tr(TXT_FILTER_DSP),     Tr(TXT_FILTER_ANY)};
}

void CFileListView::OnAddFiles()
{
    if (m_pChapter == nullptr || m_pDoc == nullptr)
        return;
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(GetFilters());
    dialog.setDirectory(NativeFromModel(m_pDoc->m_localOpt.m_strSourceRoot));
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList rejected = AddSelectedFiles(dialog.selectedFiles());
    if (!rejected.isEmpty()) {
        QMessageBox::warning(this, QString(),
                             Tr(UNLISTABLE_FILES) + QLatin1Char('\n') +
                                 rejected.join(QLatin1Char('\n')));
    }
}

QStringList CFileListView::AddSelectedFiles(const QStringList& nativePaths)
{
    if (m_pChapter == nullptr || m_pDoc == nullptr)
        return {};
    return AddChapterFiles(window(), *m_pDoc, *m_pChapter, nativePaths);
}

void CFileListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!CDroppedFiles::GetFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CFileListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!CDroppedFiles::GetFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CFileListView::dropEvent(QDropEvent* event)
{
    const QStringList files = CDroppedFiles::GetFiles(event->mimeData());
    if (files.isEmpty() || m_pFrame->IsClosing())
        return;
    event->acceptProposedAction();
    const QStringList rejected = AddSelectedFiles(files);
    if (!rejected.isEmpty()) {
        QMessageBox::warning(this, QString(),
                             Tr(UNLISTABLE_FILES) + QLatin1Char('\n') +
                                 rejected.join(QLatin1Char('\n')));
    }
}

void CFileListView::OnRemoveFile()
{
    if (m_pChapter == nullptr || m_pDoc == nullptr)
        return;
    const int row = GetFirstSelectedRow();
    if (row < 0) {
        QM_TRACE("No items were selected!\n");
        return;
    }
    {
        CFilling filling(*this);
        removeRow(row);
    }
    std::vector<CImportFailure> failures;
    bool bRemoved = false;
    {
        CLongRun run(true);
        bRemoved = CChapterFiles::RemoveFile(*m_pDoc, *m_pChapter, row, &failures);
    }
    if (bRemoved)
        ShowImportFailures(window(), failures);
}

bool CFileListView::IsCommandEnabled(int nId) const
{
    return (nId == ID_ADD_FILES || nId == ID_REMOVE_FILE) && m_pChapter != nullptr &&
           !m_pFrame->IsClosing();
}

bool CFileListView::OnCommand(int nId)
{
    // A closing window may have lost its chapter already.
    if (m_pFrame->IsClosing())
        return false;
    switch (nId) {
    case ID_ADD_FILES:
        OnAddFiles();
        return true;
    case ID_REMOVE_FILE:
        OnRemoveFile();
        return true;
    default:
        return false;
    }
}

void CFileListView::OnActivateView()
{
    if (CContTreeNodeManual* chapter = m_pFrame->GetChapter())
        m_pViews->SetDocumentName(chapter->GetTitle());
}
