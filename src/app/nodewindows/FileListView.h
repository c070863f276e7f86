#pragma once

#include <QStringList>

#include "CheckListView.h"
#include "CommandTarget.h"

class CContTreeNodeManual;
class CFilesChildFrame;
class CNodeViews;
class CQuillmateDoc;

// The source files of a chapter, each with a check box for its include flag.
// Add files and Remove file change the list and re-import the chapter; the
// other views and the contents tree are refreshed after each.
class CFileListView : public CCheckListView, public ICommandTarget
{
    Q_OBJECT

public:
    CFileListView(CNodeViews* views, CQuillmateDoc* doc, CFilesChildFrame* frame,
                  QWidget* parent = nullptr);

    // Lists the chapter's files again.
    void Reload();
    CContTreeNodeManual* GetShownNode() const { return m_pChapter; }

    // Add files (32787): the file dialog, then AddSelectedFiles.
    void OnAddFiles();
    // The files the user picked (native paths). Returns the paths that cannot
    // be listed, because their names have no GB2312 form.
    QStringList AddSelectedFiles(const QStringList& nativePaths);
    // Remove file (32788): the first selected row, if any.
    void OnRemoveFile();

    bool IsCommandEnabled(int nId) const override;
    bool OnCommand(int nId) override;

    // The file dialog's filter: all supported files, then each kind alone.
    static QStringList GetFilters();

protected:
    void OnItemChanged(int row) override;
    void OnActivateView() override;
    // Source files dropped on the list are added as with Add files.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FillRows();
    // The rows as the chapter's list now is: its boxes alone when the files
    // are the same (a box the author just set stays the item it is).
    void ShowFiles();

    CNodeViews* m_pViews;
    CQuillmateDoc* m_pDoc;
    CFilesChildFrame* m_pFrame;
    CContTreeNodeManual* m_pChapter = nullptr;
};
