#include "FilesChildFrame.h"

#include "AppText.h"
#include "FileListView.h"
#include "GbText.h"
#include "model/ContTreeNodeManual.h"

namespace {

// 文件列表
constexpr const char* FILE_LIST_CAPTION = QT_TRANSLATE_NOOP("Quillmate", "文件列表");

} // namespace

CFilesChildFrame::CFilesChildFrame(CNodeViews* views, CQuillmateDoc* doc,
                                   CContTreeNodeManual* chapter)
    : CNodeChildFrame(views, doc)
{
    setObjectName(QStringLiteral("FilesChildFrame"));
    m_pFileList = new CFileListView(views, doc, this);
    setWidget(m_pFileList);
    resize(520, 260);
    SetChapter(chapter);
}

void CFilesChildFrame::SetChapter(CContTreeNodeManual* chapter)
{
    m_pChapter = chapter;
    UpdateCaption();
}

void CFilesChildFrame::InitialUpdate()
{
    m_pFileList->Reload();
}

void CFilesChildFrame::UpdateCaption()
{
    QString caption = Tr(FILE_LIST_CAPTION);
    if (m_pChapter != nullptr)
        caption += QStringLiteral(" - ") + FromGb(m_pChapter->GetTitle());
    setWindowTitle(caption);
}

void CFilesChildFrame::OnFrameActivated()
{
    m_pFileList->ActivateView();
}

void CFilesChildFrame::OnClosing()
{
    m_pChapter = nullptr;
}
