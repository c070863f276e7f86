#include "FilesChildFrame.h"

#include "FileListView.h"
#include "GbText.h"
#include "model/ContTreeNodeManual.h"

namespace {

// 文件列表
constexpr const char* FILE_LIST_CAPTION = "\xCE\xC4\xBC\xFE\xC1\xD0\xB1\xED";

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
    m_pFileList->OnUpdate(nullptr, HINT_ALL);
}

void CFilesChildFrame::UpdateCaption()
{
    std::string caption = FILE_LIST_CAPTION;
    if (m_pChapter != nullptr)
        caption += " - " + m_pChapter->GetTitle();
    setWindowTitle(FromGb(caption));
}

void CFilesChildFrame::OnFrameActivated()
{
    m_pFileList->ActivateView();
}

void CFilesChildFrame::OnClosing()
{
    // From here on GetChapter returns null, and a later UpdateCaption gives the bare caption
    // without a title.
    m_pChapter = nullptr;
}
