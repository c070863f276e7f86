#pragma once

#include "NodeChildFrame.h"

class CContTreeNodeManual;
class CFileListView;

// The file list window of a chapter, captioned "文件列表" and, once the
// chapter is set, " - " and the chapter's title.
class CFilesChildFrame : public CNodeChildFrame
{
    Q_OBJECT

public:
    CFilesChildFrame(CNodeViews* views, CQuillmateDoc* doc, CContTreeNodeManual* chapter);

    CContTreeNodeManual* GetChapter() const { return m_pChapter; }
    // Setting the chapter rewrites the caption.
    void SetChapter(CContTreeNodeManual* chapter);
    CFileListView* GetFileListView() const { return m_pFileList; }

    void InitialUpdate() override;
    void UpdateCaption() override;

protected:
    void OnFrameActivated() override;
    void OnClosing() override;

private:
    CContTreeNodeManual* m_pChapter = nullptr;
    CFileListView* m_pFileList;
};
