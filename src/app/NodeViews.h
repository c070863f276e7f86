#pragma once

#include <string>

#include <QObject>
#include <QString>

class CChildFrame;
class CContTreeNode;
class CHtmlChildFrame;
class CMdiWindowHost;
class CQuillmateDoc;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The project's windows inside the multiple-document area: the per-node
// windows (two-pane class window, member window, file list window), the
// project's own window and the HTML page windows. It opens them, remembers a
// node's window in the node, delivers the notification codes between them
// (NodeNotifyTarget.h) and carries the document's update of all views.
//
// The main frame owns one; the contents tree listens to ViewsUpdated like the
// views in these windows, and DocumentNameChanged goes to the frame's title.
class CNodeViews : public QObject
{
    Q_OBJECT

public:
    // Document kinds of the windows, as the menus distinguish them.
    enum
    {
        KIND_NONE = 0,
        KIND_PROJECT = 129,
        KIND_NODE = 130,
        KIND_HTML = 131,
    };

    CNodeViews(QMdiArea* area, CMdiWindowHost* host, QObject* parent = nullptr);
    ~CNodeViews() override;

    QMdiArea* GetMdiArea() const { return m_pArea; }

    // A chapter gets its two-pane class window, a class its member window, a
    // function nothing. A node whose window is open gets code 3 instead.
    void OpenNodeView(CQuillmateDoc& doc, CContTreeNode& node);
    // The file list window of a chapter (other kinds get nothing); one that is
    // open comes to the front.
    void OpenFileListView(CQuillmateDoc& doc, CContTreeNode& node);
    // The node's open window (its file list window when bFileList), or null.
    QMdiSubWindow* FindNodeWindow(const CContTreeNode& node, bool bFileList) const;

    // The project's own window; shown and activated when bShow.
    CChildFrame* OpenProjectWindow(CQuillmateDoc& doc, bool bShow);
    // Closes every window of the project (its own window, class, member and
    // file list windows) before its tree goes away. HTML pages stay open.
    void CloseDocumentWindows(CQuillmateDoc* doc);

    // An ".html" or ".htm" page in a window of its own; a page already open
    // is brought to the front. False when the file cannot be read.
    bool OpenHtmlDocument(const QString& nativePath);
    // A new, empty page ("QuillmTemplate1", ...).
    CHtmlChildFrame* NewHtmlDocument();

    // KIND_PROJECT, KIND_NODE, KIND_HTML, or KIND_NONE for a window that is
    // not one of these.
    static int GetDocumentKind(const QMdiSubWindow* window);
    // The project a window belongs to (its own window or a node window), or
    // null (an HTML page, no window).
    static CQuillmateDoc* GetWindowDocument(const QMdiSubWindow* window);

    // Sends a notification code to a window; null when the window does not
    // handle it.
    static CContTreeNode* SendNotify(QWidget* window, int nCode, CContTreeNode* node = nullptr);

    // The document's update of all views (each view skips its own updates).
    void UpdateAllViews(CQuillmateDoc* doc, QObject* sender, int nHint);
    // After a change below `node`: the node carries the refresh mark while
    // every view updates with HINT_MARKED, so they rebuild only its subtree.
    void UpdateSubtreeViews(CQuillmateDoc* doc, QObject* sender, CContTreeNode& node);
    void SetDocumentName(const std::string& name) { emit DocumentNameChanged(name); }

signals:
    void ViewsUpdated(CQuillmateDoc* doc, QObject* sender, int nHint);
    // Before the update with HINT_MARKED: the node whose subtree changed.
    void SubtreeUpdated(CQuillmateDoc* doc, CContTreeNode* node);
    // GB2312 text.
    void DocumentNameChanged(const std::string& name);

private:
    void AddWindow(QMdiSubWindow* window);

    QMdiArea* m_pArea;
    CMdiWindowHost* m_pHost;
    int m_nNewPageCount = 0;
};
