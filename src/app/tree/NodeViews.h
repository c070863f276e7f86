#pragma once

#include <set>
#include <string>

#include <QObject>
#include <QString>

#include "ContentsUndo.h"
#include "project/ContentsObserver.h"

class CChildFrame;
class CContTreeNode;
class CContTreeNodeManual;
class CHtmlChildFrame;
class CMdiWindowHost;
class CPageEditorWnd;
class INodeWindowMaker;
class CQuillmateDoc;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The project's windows inside the multiple-document area: the per-node
// windows (two-pane class window, member window, file list window), the
// project's own window and the HTML page windows. It opens them and
// remembers a node's window in the node.
//
// It is also the one hub of the desktop program's updates: the main frame,
// the contents tree, the node windows, the page-status window and the
// application never call each other to say that something changed. The
// core's contents operations tell the hub (it observes every open project,
// Observe) and the hub turns that into the typed signals below; whoever
// shows a node listens. The main frame owns one and hands it to the windows
// it makes.
class CNodeViews : public QObject, public IContentsObserver
{
    Q_OBJECT

public:
    // Document kinds of the windows, as the menus distinguish them.
    enum
    {
        KIND_NONE = 0,
        KIND_PROJECT = 1,
        KIND_NODE = 2,
        KIND_HTML = 3,
    };

    // The node windows come from `maker`, there whenever one is opened.
    CNodeViews(QMdiArea* area, CMdiWindowHost* host, INodeWindowMaker& maker,
               QObject* parent = nullptr);
    ~CNodeViews() override;

    QMdiArea* GetMdiArea() const { return m_pArea; }
    // Where the windows change the tree, so that the author can undo it.
    CContentsUndo& GetUndo() { return m_undo; }

    // A chapter gets its two-pane class window, a class its member window, a
    // function nothing. A node whose window is open brings it to the front.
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

    // The project's contents operations are told here from now on; a
    // project closed must be forgotten (Forget) before it goes.
    void Observe(CQuillmateDoc& doc);
    void Forget(CQuillmateDoc& doc);
    void SetDocumentName(const std::string& name) { emit DocumentNameChanged(name); }

    // A page in the built-in page editor; its saves are told as PageSaved.
    CPageEditorWnd* OpenPageEditor(const std::string& modelPath, const QString& title);

    // IContentsObserver: the signals below.
    void OnNodeAdded(CQuillmateDoc& doc, CContTreeNode& node) override;
    void OnNodeRemoved(CQuillmateDoc& doc, CContTreeNode& parent,
                       const CContTreeNode* removed) override;
    void OnNodeMoved(CQuillmateDoc& doc, CContTreeNode& node) override;
    void OnChildrenReordered(CQuillmateDoc& doc, CContTreeNode& parent) override;
    void OnNodeRenamed(CQuillmateDoc& doc, CContTreeNode& node) override;
    void OnNodeChecked(CQuillmateDoc& doc, CContTreeNode& node) override;
    void OnChapterImported(CQuillmateDoc& doc, CContTreeNodeManual& chapter) override;
    void OnSourceFilesChanged(CQuillmateDoc& doc, CContTreeNodeManual& chapter) override;
    void OnPagesWritten(CQuillmateDoc& doc, CContTreeNode& node,
                        const CPageWriter::SCounts& counts) override;
    void OnHelpFilesWritten(CQuillmateDoc& doc) override;

signals:
    // One each for what the contents operations tell (IContentsObserver).
    void NodeAdded(CQuillmateDoc* doc, CContTreeNode* node);
    // `removed` is gone: only compared, never read.
    void NodeRemoved(CQuillmateDoc* doc, CContTreeNode* parent, const CContTreeNode* removed);
    void NodeMoved(CQuillmateDoc* doc, CContTreeNode* node);
    void ChildrenReordered(CQuillmateDoc* doc, CContTreeNode* parent);
    void NodeRenamed(CQuillmateDoc* doc, CContTreeNode* node);
    void NodeChecked(CQuillmateDoc* doc, CContTreeNode* node);
    void ChapterImported(CQuillmateDoc* doc, CContTreeNodeManual* chapter);
    void SourceFilesChanged(CQuillmateDoc* doc, CContTreeNodeManual* chapter);
    void PagesWritten(CQuillmateDoc* doc, CContTreeNode* node);
    void HelpFilesWritten(CQuillmateDoc* doc);
    // After each of those that change the rows of a list of `parent`'s
    // children (added, removed, moved, reordered, renamed, imported; a check
    // mark changes one row: NodeChecked).
    void ChildrenChanged(CQuillmateDoc* doc, CContTreeNode* parent);
    // Something below `node` changed (renamed, checked, imported): whoever
    // shows page states looks again at that subtree.
    void SubtreeChanged(CQuillmateDoc* doc, CContTreeNode* node);
    // The tree changed somewhere no one narrowed down (a node removed or
    // added, the help files written): whoever shows page states looks at
    // everything again.
    void TreeChanged(CQuillmateDoc* doc);
    // A generation has ended. bWroteNothing: it wrote, refused and failed
    // no page (every page it reached was already as generated).
    void DocumentsGenerated(bool bWroteNothing);
    // The nodes whose pages the author edited and that have changed since.
    void StaleNodesChanged(const std::set<const CContTreeNode*>& nodes);
    // A project became the current one (opened, or activated among several)
    // or is about to close; its tree stays valid until the handlers return.
    void ProjectOpened(CQuillmateDoc* doc);
    void ProjectClosed(CQuillmateDoc* doc);
    // Whatever enables or checks a command may have changed.
    void CommandStateChanged();
    // Someone asks to see a node in the contents tree (and to edit its page
    // when bEdit).
    void NodeRevealRequested(const CContTreeNode* node, bool bEdit);
    // Someone asks to start the browse or edit command on a node's page.
    void PageLaunchRequested(CContTreeNode* node, bool bEdit);
    // A project file (native path) dropped somewhere, to be opened.
    void ProjectOpenRequested(const QString& nativePath);
    // A page saved in the built-in editor.
    void PageSaved();
    // GB2312 text.
    void DocumentNameChanged(const std::string& name);

private:
    void AddWindow(QMdiSubWindow* window);

    QMdiArea* m_pArea;
    std::set<CQuillmateDoc*> m_observed;
    CContentsUndo m_undo;
    CMdiWindowHost* m_pHost;
    INodeWindowMaker& m_maker;
    int m_nNewPageCount = 0;
};
