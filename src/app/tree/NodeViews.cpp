#include "NodeViews.h"

#include <algorithm>
#include <memory>

#include <QFileInfo>
#include <QMdiArea>

#include "ChildFrm.h"
#include "CurrentProject.h"
#include "HelpPageText.h"
#include "HtmlChildFrame.h"
#include "HtmlDoc.h"
#include "MdiWindowHost.h"
#include "MyHtmlView.h"
#include "NodeChildFrame.h"
#include "NodeWindowMaker.h"
#include "PageEditorWnd.h"
#include "model/ContTreeNodeManual.h"
#include "project/ProjectPageTexts.h"
#include "project/QuillmateDoc.h"

namespace {

// The platform's name for a new page: the kind's document name and a number.
constexpr const char* NEW_PAGE_NAME = "QuillmTemplate";

// The window a handle names, unless it has closed already (a closed window
// lingers until the event loop deletes it).
QMdiSubWindow* FindLiveWindow(CMdiWindowHost* host, NodeWindow handle)
{
    if (host == nullptr)
        return nullptr;
    auto* window = qobject_cast<QMdiSubWindow*>(host->FindWindow(handle));
    if (window == nullptr)
        return nullptr;
    if (auto* frame = qobject_cast<CNodeChildFrame*>(window);
        frame != nullptr && frame->IsClosing())
        return nullptr;
    return window;
}

} // namespace

CNodeViews::CNodeViews(QMdiArea* area, CMdiWindowHost* host, INodeWindowMaker& maker,
                       QObject* parent)
    : QObject(parent), m_pArea(area), m_pHost(host), m_maker(maker)
{
    connect(this, &CNodeViews::ProjectOpened, &m_undo, &CContentsUndo::Clear);
    connect(this, &CNodeViews::ProjectClosed, &m_undo, &CContentsUndo::Clear);
}

CNodeViews::~CNodeViews()
{
    for (CQuillmateDoc* doc : m_observed)
        doc->SetContentsObserver(nullptr);
}

void CNodeViews::Observe(CQuillmateDoc& doc)
{
    doc.SetContentsObserver(this);
    m_observed.insert(&doc);
}

void CNodeViews::Forget(CQuillmateDoc& doc)
{
    if (m_observed.erase(&doc) > 0 && doc.GetContentsObserver() == this)
        doc.SetContentsObserver(nullptr);
}

void CNodeViews::AddWindow(QMdiSubWindow* window)
{
    m_pArea->addSubWindow(window);
    // Class and member lists need room: two thirds of the area, no less
    // than the window's own size, no more than the area.
    const QSize area = m_pArea->viewport()->size();
    if (!area.isEmpty())
        window->resize(window->size().expandedTo(area * 2 / 3).boundedTo(area));
    window->show();
    // The area places a new window below and right of the last one; near
    // the edge that would hide its close button.
    if (!area.isEmpty()) {
        QRect frame = window->geometry();
        frame.moveRight(std::min(frame.right(), area.width() - 1));
        frame.moveBottom(std::min(frame.bottom(), area.height() - 1));
        frame.moveLeft(std::max(frame.left(), 0));
        frame.moveTop(std::max(frame.top(), 0));
        window->setGeometry(frame);
    }
    m_pArea->setActiveSubWindow(window);
}

QMdiSubWindow* CNodeViews::FindNodeWindow(const CContTreeNode& node, bool bFileList) const
{
    NodeWindow handle = node.GetWindow();
    if (bFileList) {
        if (node.GetKind() != NODE_KIND_MANUAL)
            return nullptr;
        handle = static_cast<const CContTreeNodeManual&>(node).GetFileListWindow();
    }
    return FindLiveWindow(m_pHost, handle);
}

void CNodeViews::OpenNodeView(CQuillmateDoc& doc, CContTreeNode& node)
{
    if (auto* window = qobject_cast<CNodeChildFrame*>(FindNodeWindow(node, false))) {
        window->BringToFront();
        return;
    }
    CNodeChildFrame* frame = m_maker.MakeNodeWindow(*this, doc, node);
    if (frame == nullptr)
        return;
    AddWindow(frame);
    frame->InitialUpdate();
    node.SetWindow(m_pHost->RegisterWindow(frame));
}

void CNodeViews::OpenFileListView(CQuillmateDoc& doc, CContTreeNode& node)
{
    if (node.GetKind() != NODE_KIND_MANUAL)
        return;
    auto& chapter = static_cast<CContTreeNodeManual&>(node);
    if (auto* window = qobject_cast<CNodeChildFrame*>(FindNodeWindow(chapter, true))) {
        window->BringToFront();
        return;
    }
    CNodeChildFrame* frame = m_maker.MakeFileListWindow(*this, doc, chapter);
    AddWindow(frame);
    frame->InitialUpdate();
    chapter.SetFileListWindow(m_pHost->RegisterWindow(frame));
}

CChildFrame* CNodeViews::OpenProjectWindow(CQuillmateDoc& doc, bool bShow)
{
    auto* frame = new CChildFrame(&doc);
    m_pArea->addSubWindow(frame);
    if (bShow) {
        frame->show();
        m_pArea->setActiveSubWindow(frame);
    } else {
        frame->hide();
    }
    return frame;
}

void CNodeViews::CloseDocumentWindows(CQuillmateDoc* doc)
{
    for (QMdiSubWindow* window : m_pArea->subWindowList()) {
        if (GetWindowDocument(window) == doc && doc != nullptr) {
            window->close();
            // The tree goes right after; nothing may paint or update it later.
            delete window;
        }
    }
}

bool CNodeViews::OpenHtmlDocument(const QString& nativePath)
{
    const QFileInfo info(nativePath);
    const QString path = info.absoluteFilePath();
    for (QMdiSubWindow* window : m_pArea->subWindowList()) {
        auto* frame = qobject_cast<CHtmlChildFrame*>(window);
        if (frame != nullptr && !frame->isHidden() &&
            QFileInfo(frame->GetDocument()->GetPathName()) == info) {
            m_pArea->setActiveSubWindow(frame);
            return true;
        }
    }
    if (!info.isFile() || !info.isReadable())
        return false;
    auto* frame = new CHtmlChildFrame(std::make_unique<CHtmlDoc>(path, info.fileName()));
    AddWindow(frame);
    return frame->GetView()->InitialUpdate();
}

CHtmlChildFrame* CNodeViews::NewHtmlDocument()
{
    const QString title = QLatin1String(NEW_PAGE_NAME) + QString::number(++m_nNewPageCount);
    auto* frame = new CHtmlChildFrame(std::make_unique<CHtmlDoc>(QString(), title));
    AddWindow(frame);
    frame->GetView()->InitialUpdate();
    return frame;
}

int CNodeViews::GetDocumentKind(const QMdiSubWindow* window)
{
    if (qobject_cast<const CChildFrame*>(window) != nullptr)
        return KIND_PROJECT;
    if (qobject_cast<const CNodeChildFrame*>(window) != nullptr)
        return KIND_NODE;
    if (qobject_cast<const CHtmlChildFrame*>(window) != nullptr)
        return KIND_HTML;
    return KIND_NONE;
}

CQuillmateDoc* CNodeViews::GetWindowDocument(const QMdiSubWindow* window)
{
    if (const auto* frame = qobject_cast<const CNodeChildFrame*>(window))
        return frame->GetDocument();
    if (const auto* project = qobject_cast<const CChildFrame*>(window))
        return project->GetDocument();
    return nullptr;
}

void CNodeViews::OnNodeAdded(CQuillmateDoc& doc, CContTreeNode& node)
{
    emit NodeAdded(&doc, &node);
    emit ChildrenChanged(&doc, node.GetParent());
    emit TreeChanged(&doc);
    emit CommandStateChanged();
}

void CNodeViews::OnNodeRemoved(CQuillmateDoc& doc, CContTreeNode& parent,
                               const CContTreeNode* removed)
{
    emit NodeRemoved(&doc, &parent, removed);
    emit ChildrenChanged(&doc, &parent);
    emit TreeChanged(&doc);
    emit CommandStateChanged();
}

void CNodeViews::OnNodeMoved(CQuillmateDoc& doc, CContTreeNode& node)
{
    emit NodeMoved(&doc, &node);
    emit ChildrenChanged(&doc, node.GetParent());
    emit CommandStateChanged();
}

void CNodeViews::OnChildrenReordered(CQuillmateDoc& doc, CContTreeNode& parent)
{
    emit ChildrenReordered(&doc, &parent);
    emit ChildrenChanged(&doc, &parent);
    emit CommandStateChanged();
}

void CNodeViews::OnNodeRenamed(CQuillmateDoc& doc, CContTreeNode& node)
{
    if (m_pArea != nullptr) {
        for (QMdiSubWindow* window : m_pArea->subWindowList()) {
            if (auto* frame = qobject_cast<CNodeChildFrame*>(window);
                frame != nullptr && frame->GetDocument() == &doc)
                frame->FollowRename();
        }
    }
    emit NodeRenamed(&doc, &node);
    emit ChildrenChanged(&doc, node.GetParent());
    emit SubtreeChanged(&doc, &node);
    emit CommandStateChanged();
}

void CNodeViews::OnNodeChecked(CQuillmateDoc& doc, CContTreeNode& node)
{
    emit NodeChecked(&doc, &node);
    emit SubtreeChanged(&doc, &node);
    emit CommandStateChanged();
}

void CNodeViews::OnChapterImported(CQuillmateDoc& doc, CContTreeNodeManual& chapter)
{
    emit ChapterImported(&doc, &chapter);
    emit ChildrenChanged(&doc, &chapter);
    emit SubtreeChanged(&doc, &chapter);
    emit CommandStateChanged();
}

void CNodeViews::OnSourceFilesChanged(CQuillmateDoc& doc, CContTreeNodeManual& chapter)
{
    emit SourceFilesChanged(&doc, &chapter);
    emit CommandStateChanged();
}

void CNodeViews::OnPagesWritten(CQuillmateDoc& doc, CContTreeNode& node,
                                const CPageWriter::SCounts& counts)
{
    emit PagesWritten(&doc, &node);
    emit DocumentsGenerated(counts.nWritten == 0 && counts.nRefused == 0 && counts.nFailed == 0);
    emit CommandStateChanged();
}

void CNodeViews::OnHelpFilesWritten(CQuillmateDoc& doc)
{
    emit HelpFilesWritten(&doc);
    emit TreeChanged(&doc);
}

CPageEditorWnd* CNodeViews::OpenPageEditor(const std::string& modelPath, const QString& title)
{
    CPageEditorWnd* editor = CPageEditorWnd::OpenPage(m_pArea, modelPath, title);
    std::string generated;
    if (editor != nullptr && GetCurrentDoc() != nullptr &&
        CProjectPageTexts::WouldWrite(*GetCurrentDoc(), modelPath, generated))
        editor->SetGeneratedText(CHelpPageText::Decode(
            QByteArray(generated.data(), static_cast<qsizetype>(generated.size()))));
    if (editor != nullptr) {
        connect(editor, &CPageEditorWnd::Saved, this, &CNodeViews::PageSaved, Qt::UniqueConnection);
        editor->SetBook([]() -> const CQuillmateDoc* { return GetCurrentDoc(); });
    }
    emit CommandStateChanged();
    return editor;
}
