#include "ContentsTreeView.h"

#include <functional>
#include <utility>
#include <vector>

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

#include "AddChapterFiles.h"
#include "AppIcons.h"
#include "AppText.h"
#include "ContentsItem.h"
#include "DroppedFiles.h"
#include "GbText.h"
#include "GenerateDocFlow.h"
#include "NodeDeleteFlow.h"
#include "NodePropertyFlow.h"
#include "NodeViews.h"
#include "PageEditorWnd.h"
#include "TreeMessage.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"
#include "platform/ByteHash.h"
#include "project/QuillmateDoc.h"

namespace {

// A function item's text in the model's bytes.
std::string FunctionText(const CContTreeNodeClass& owner, const CContTreeNode& function)
{
    std::string text;
    if (!owner.IsGlobal())
        text = owner.GetTitle() + "::";
    text += function.GetName();
    return text;
}

// HashBytes(FunctionText(owner, function)), without making the text, and
// whether the function is checked (its icon).
qulonglong FunctionTextKey(const CContTreeNodeClass& owner, const CContTreeNode& function)
{
    std::uint64_t nHash = HashBytes(function.GetCheck() ? "+" : "-");
    if (!owner.IsGlobal())
        nHash = HashBytes("::", HashBytes(owner.GetTitle(), nHash));
    if (function.GetKind() != NODE_KIND_FUNCTION)
        return HashBytes(function.GetName(), nHash);
    if (static_cast<const CContTreeNodeFunction&>(function).IsDestructor())
        nHash = HashBytes("~", nHash);
    return HashBytes(function.GetTitle(), nHash);
}

// Taking an item out of the tree forgets which of its items were expanded.
void CollectExpanded(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& expanded)
{
    if (item->isExpanded())
        expanded.append(item);
    for (int i = 0; i < item->childCount(); ++i)
        CollectExpanded(item->child(i), expanded);
}

} // namespace

CContentsTreeView::CContentsTreeView(CNodeViews* views, QWidget* parent)
    : QTreeWidget(parent), m_pViews(views)
{
    setObjectName(QStringLiteral("ContentsTreeView"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setExpandsOnDoubleClick(false);
    setIconSize(QSize(CAppIcons::TREE_IMAGE_SIZE, CAppIcons::TREE_IMAGE_SIZE));
    setUniformRowHeights(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);

    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        setCurrentItem(item);
        if (CPageEditorWnd::IsDoubleClickEdit())
            OnEditPage();
        else
            OnShowClassList();
    });
    if (m_pViews == nullptr)
        return;
    connect(m_pViews, &CNodeViews::ProjectOpened, this, [this](CQuillmateDoc* doc) {
        m_pDoc = doc;
        FullRefresh();
    });
    // Only the current project's tree is shown.
    auto shown = [this](CQuillmateDoc* doc) { return doc == m_pDoc; };
    connect(m_pViews, &CNodeViews::NodeAdded, this,
            [this, shown](CQuillmateDoc* doc, CContTreeNode* node) {
                if (shown(doc))
                    OnNodeAdded(node);
            });
    connect(m_pViews, &CNodeViews::NodeRemoved, this,
            [this, shown](CQuillmateDoc* doc, CContTreeNode* parent, const CContTreeNode* removed) {
                if (shown(doc))
                    OnNodeRemoved(parent, removed);
            });
    connect(m_pViews, &CNodeViews::NodeMoved, this,
            [this, shown](CQuillmateDoc* doc, CContTreeNode* node) {
                if (shown(doc))
                    OnChildrenReordered(node->GetParent());
            });
    connect(m_pViews, &CNodeViews::ChildrenReordered, this,
            [this, shown](CQuillmateDoc* doc, CContTreeNode* parent) {
                if (shown(doc))
                    OnChildrenReordered(parent);
            });
    connect(m_pViews, &CNodeViews::NodeRenamed, this,
            [this, shown](CQuillmateDoc* doc, CContTreeNode* node) {
                if (shown(doc))
                    OnNodeShown(node);
            });
    connect(m_pViews, &CNodeViews::NodeChecked, this,
            [this, shown](CQuillmateDoc* doc, CContTreeNode* node) {
                if (shown(doc))
                    OnNodeChecked(node);
            });
    connect(m_pViews, &CNodeViews::ChapterImported, this,
            [this, shown](CQuillmateDoc* doc, CContTreeNodeManual* chapter) {
                if (shown(doc))
                    OnNodeShown(chapter);
            });
    connect(m_pViews, &CNodeViews::ProjectClosed, this, &CContentsTreeView::ClearTree);
    connect(m_pViews, &CNodeViews::StaleNodesChanged, this,
            [this](const std::set<const CContTreeNode*>& nodes) { SetStaleNodes(nodes); });
    connect(m_pViews, &CNodeViews::NodeRevealRequested, this,
            [this](const CContTreeNode* node, bool bEdit) {
                if (RevealNode(node) && bEdit)
                    OnEditTarget();
            });
}

void CContentsTreeView::keyPressEvent(QKeyEvent* event)
{
    const int nKey = event->key();
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (modifiers == Qt::NoModifier && nKey == Qt::Key_Delete) {
        OnDeleteNode();
    } else if (modifiers == Qt::NoModifier && (nKey == Qt::Key_Return || nKey == Qt::Key_Enter)) {
        OnEditPage();
    } else if (modifiers == Qt::AltModifier && (nKey == Qt::Key_Return || nKey == Qt::Key_Enter)) {
        // The window's Alt+Enter does not reach past the tree's own keys.
        OnNodeProperty();
    } else if ((modifiers == Qt::NoModifier && nKey == Qt::Key_Menu) ||
               (modifiers == Qt::ShiftModifier && nKey == Qt::Key_F10)) {
        // The menu opens at the selected item, where the mouse would have been.
        QTreeWidgetItem* item = currentItem();
        const QPoint pos =
            item != nullptr ? visualItemRect(item).center() : viewport()->rect().center();
        emit customContextMenuRequested(pos);
    } else {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (m_pViews != nullptr)
        emit m_pViews->CommandStateChanged();
}

CContTreeNodeManual* CContentsTreeView::GetDropChapter(const QPoint& pos) const
{
    CContTreeNode* node = GetItemNode(itemAt(pos));
    if (m_pDoc == nullptr || node == nullptr || node->GetKind() != NODE_KIND_MANUAL)
        return nullptr;
    return static_cast<CContTreeNodeManual*>(node);
}

CContTreeNode* CContentsTreeView::GetDraggedNode(const QDropEvent* event) const
{
    return event->source() == this ? m_pDragged : nullptr;
}

void CContentsTreeView::startDrag(Qt::DropActions)
{
    // The view's own drag would take the dragged items out after a move: the
    // items follow the tree, and the drop moves the node in the tree.
    CContTreeNode* node = GetSelectedNode();
    if (node == nullptr || node->GetParent() == nullptr)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData(selectedItems()));
    m_pDragged = node;
    drag->exec(Qt::MoveAction);
    m_pDragged = nullptr;
}

void CContentsTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    if (GetDraggedNode(event) != nullptr) {
        event->acceptProposedAction();
        return;
    }
    const QMimeData* data = event->mimeData();
    if (!CDroppedFiles::GetFiles(data).isEmpty() || !CDroppedFiles::GetProjects(data).isEmpty())
        event->acceptProposedAction();
}

void CContentsTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    if (CContTreeNode* dragged = GetDraggedNode(event)) {
        const CContTreeNode* target = GetItemNode(itemAt(event->position().toPoint()));
        if (target != nullptr && target != dragged && target->GetParent() == dragged->GetParent())
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    const bool bFiles = !CDroppedFiles::GetFiles(data).isEmpty() &&
                        GetDropChapter(event->position().toPoint()) != nullptr;
    if (bFiles || !CDroppedFiles::GetProjects(data).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CContentsTreeView::dropEvent(QDropEvent* event)
{
    // The view's own drop would move items of its own accord.
    if (CContTreeNode* dragged = GetDraggedNode(event)) {
        if (DropNodeOn(dragged, itemAt(event->position().toPoint())))
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    const QStringList projects = CDroppedFiles::GetProjects(data);
    if (!projects.isEmpty()) {
        if (m_pViews != nullptr)
            emit m_pViews->ProjectOpenRequested(projects.first());
        event->acceptProposedAction();
        return;
    }
    CContTreeNodeManual* chapter = GetDropChapter(event->position().toPoint());
    const QStringList files = CDroppedFiles::GetFiles(data);
    if (m_pDoc == nullptr || chapter == nullptr || files.isEmpty())
        return;
    event->acceptProposedAction();
    // Files without a GB2312 name cannot be listed; a drop leaves them out.
    AddChapterFiles(window(), *m_pDoc, *chapter, files);
}

bool CContentsTreeView::DropNodeOn(CContTreeNode* dragged, QTreeWidgetItem* target)
{
    CQuillmateDoc* doc = m_pDoc;
    const CContTreeNode* onto = GetItemNode(target);
    CContTreeNode* parent = dragged != nullptr ? dragged->GetParent() : nullptr;
    if (doc == nullptr || m_pViews == nullptr || onto == nullptr || onto == dragged ||
        parent == nullptr || onto->GetParent() != parent)
        return false;
    m_pViews->GetUndo().MoveTo(*doc, *dragged, parent->IndexOf(onto));
    RevealNode(dragged);
    return true;
}

bool CContentsTreeView::CanCut() const
{
    const CContTreeNode* node = GetSelectedNode();
    return m_pDoc != nullptr && node != nullptr && node->GetParent() != nullptr;
}

bool CContentsTreeView::CanPaste() const
{
    const CContTreeNode* target = GetSelectedNode();
    return m_pCutNode != nullptr && target != nullptr && target != m_pCutNode &&
           FindItem(m_pCutNode) != nullptr;
}

void CContentsTreeView::OnCut()
{
    if (CanCut())
        m_pCutNode = GetSelectedNode();
}

void CContentsTreeView::OnPaste()
{
    if (!CanPaste())
        return;
    // The cut node has an item: it is still in the tree, and may be read.
    CContTreeNode* cut = GetItemNode(FindItem(m_pCutNode));
    if (!DropNodeOn(cut, GetSelectedItem())) {
        ShowMessage(Tr(TXT_PASTE_OTHER_PARENT).arg(FromGb(cut->GetTitle())));
        return;
    }
    m_pCutNode = nullptr;
}

bool CContentsTreeView::RevealNode(const CContTreeNode* node)
{
    // The node is only compared, never read: whoever asks may hold it past
    // its deletion.
    QTreeWidgetItem* item = FindItem(node);
    if (node == nullptr || item == nullptr)
        return false;
    for (QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent())
        parent->setExpanded(true);
    clearSelection();
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
    return true;
}

void CContentsTreeView::ClearTree()
{
    m_pDoc = nullptr;
    m_pRoot = nullptr;
    m_pCutNode = nullptr;
    m_staleNodes.clear();
    clear();
}

void CContentsTreeView::FullRefresh()
{
    CQuillmateDoc* doc = m_pDoc;
    if (doc == nullptr || doc->GetRoot() == nullptr) {
        ClearTree();
        return;
    }
    // Items of another project name nodes that are no longer there.
    if (m_pRoot != doc->GetRoot())
        clear();
    m_pRoot = doc->GetRoot();

    const int nChildren = m_pRoot->GetChildCount();
    int i = 0;
    for (; i < nChildren && i < topLevelItemCount(); ++i) {
        CContTreeNode* child = m_pRoot->GetChild(i);
        QTreeWidgetItem* item = topLevelItem(i);
        if (GetItemNode(item) != child)
            SetItem(item, child, FromGb(child->GetTitle()));
        RefreshSubitems(child, item);
    }
    QList<QTreeWidgetItem*> rest;
    for (int j = i; j < topLevelItemCount(); ++j)
        rest.append(topLevelItem(j));
    qDeleteAll(rest);
    for (; i < nChildren; ++i) {
        CContTreeNode* child = m_pRoot->GetChild(i);
        auto* item = new CContentsItem(this);
        SetItem(item, child, FromGb(child->GetTitle()));
        RefreshSubitems(child, item);
    }
}

void CContentsTreeView::RefreshSubitems(CContTreeNode* node, QTreeWidgetItem* item)
{
    if (node->GetKind() == NODE_KIND_CLASS)
        RefreshClassChildren(static_cast<CContTreeNodeClass*>(node), item);
    else
        RefreshChildren(node, item);
}

void CContentsTreeView::RefreshChildren(CContTreeNode* node, QTreeWidgetItem* item)
{
    const int nChildren = node->GetChildCount();
    int i = 0;
    for (; i < nChildren && i < item->childCount(); ++i) {
        CContTreeNode* child = node->GetChild(i);
        QTreeWidgetItem* childItem = item->child(i);
        SetItem(childItem, child, FromGb(child->GetTitle()));
        RefreshSubitems(child, childItem);
    }
    QList<QTreeWidgetItem*> rest;
    for (int j = i; j < item->childCount(); ++j)
        rest.append(item->child(j));
    qDeleteAll(rest);
    for (; i < nChildren; ++i) {
        CContTreeNode* child = node->GetChild(i);
        auto* childItem = new CContentsItem(item);
        SetItem(childItem, child, FromGb(child->GetTitle()));
        RefreshSubitems(child, childItem);
    }
}

void CContentsTreeView::RefreshClassChildren(CContTreeNodeClass* node, QTreeWidgetItem* item)
{
    const int nChildren = node->GetChildCount();
    int i = 0;
    for (; i < nChildren && i < item->childCount(); ++i)
        SetFunctionItem(item->child(i), node->GetChild(i), *node);
    QList<QTreeWidgetItem*> rest;
    for (int j = i; j < item->childCount(); ++j)
        rest.append(item->child(j));
    qDeleteAll(rest);
    for (; i < nChildren; ++i)
        SetFunctionItem(new CContentsItem(item), node->GetChild(i), *node);
}

void CContentsTreeView::SetFunctionItem(QTreeWidgetItem* treeItem, CContTreeNode* node,
                                        const CContTreeNodeClass& owner)
{
    CContentsItem* item = CContentsItem::From(treeItem);
    if (item == nullptr)
        return;
    // The tens of thousands of functions of a chapter imported again are
    // mostly unchanged: their text and icon are compared as a hash of the
    // model's bytes and check mark, and made only when it differs. The stale
    // mark of an item that keeps its node stands until SetStaleNodes.
    const qulonglong nKey = FunctionTextKey(owner, *node);
    if (item->m_bTextKey && item->m_nTextKey == nKey) {
        if (item->m_pNode == node)
            return;
        item->m_pNode = node;
        SetItemImage(item, *node);
        SetItemStaleMark(item);
        return;
    }
    SetItem(item, node, FromGb(FunctionText(owner, *node)));
    item->m_nTextKey = nKey;
    item->m_bTextKey = true;
}

void CContentsTreeView::SetItem(QTreeWidgetItem* treeItem, CContTreeNode* node, const QString& text)
{
    CContentsItem* item = CContentsItem::From(treeItem);
    if (item == nullptr)
        return;
    // Each change of an item is a signal through the model: a rebuilt
    // chapter of twenty thousand unchanged items changes none.
    if (item->text(0) != text)
        item->setText(0, text);
    item->m_pNode = node;
    SetItemImage(item, *node);
    SetItemStaleMark(item);
}

void CContentsTreeView::SetStaleNodes(std::set<const CContTreeNode*> nodes)
{
    // Every item was marked by the set it was made or bound under: the same
    // set again changes no mark.
    if (nodes == m_staleNodes)
        return;
    m_staleNodes = std::move(nodes);
    std::vector<QTreeWidgetItem*> pending;
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        pending.push_back(topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        SetItemStaleMark(item);
        for (int i = item->childCount() - 1; i >= 0; --i)
            pending.push_back(item->child(i));
    }
}

bool CContentsTreeView::IsStaleItem(const QTreeWidgetItem* item) const
{
    return !m_staleNodes.empty() && m_staleNodes.count(GetItemNode(item)) > 0;
}

void CContentsTreeView::SetItemStaleMark(QTreeWidgetItem* treeItem)
{
    CContentsItem* item = CContentsItem::From(treeItem);
    if (item == nullptr)
        return;
    const bool bStale = IsStaleItem(item);
    if (bStale == item->m_bStale)
        return;
    item->m_bStale = bStale;
    if (bStale) {
        item->setForeground(0, QColor(0xC0, 0x40, 0x00));
        item->setToolTip(0, Tr(TXT_PAGE_STALE_TIP));
    } else {
        item->setData(0, Qt::ForegroundRole, QVariant());
        item->setData(0, Qt::ToolTipRole, QVariant());
    }
}

void CContentsTreeView::SetItemImage(QTreeWidgetItem* item, const CContTreeNode& node)
{
    const int nImage = GetImage(node);
    CContentsItem* contentsItem = CContentsItem::From(item);
    if (contentsItem == nullptr || contentsItem->m_nImage == nImage)
        return;
    contentsItem->m_nImage = nImage;
    item->setIcon(0, CAppIcons::GetTreeIcon(nImage));
    item->setData(0, IMAGE_ROLE, nImage);
}

int CContentsTreeView::GetImage(const CContTreeNode& node)
{
    if (!node.GetCheck())
        return CAppIcons::TREE_UNCHECKED;
    switch (node.GetKind()) {
    case NODE_KIND_MANUAL:
        return node.GetChildCount() > 0 ? CAppIcons::TREE_CHAPTER_WITH_CHILDREN
                                        : CAppIcons::TREE_CHAPTER;
    case NODE_KIND_CLASS:
        return CAppIcons::TREE_CLASS;
    case NODE_KIND_FUNCTION:
    case NODE_KIND_ENTITY:
        return CAppIcons::TREE_FUNCTION;
    default:
        Q_ASSERT_X(false, "CContentsTreeView::GetImage", "unknown node kind");
        return CAppIcons::TREE_UNCHECKED;
    }
}

CContTreeNode* CContentsTreeView::GetItemNode(const QTreeWidgetItem* item)
{
    const CContentsItem* contentsItem = CContentsItem::From(item);
    return contentsItem != nullptr ? contentsItem->m_pNode : nullptr;
}

QTreeWidgetItem* CContentsTreeView::GetSelectedItem() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

CContTreeNode* CContentsTreeView::GetSelectedNode() const
{
    return GetItemNode(GetSelectedItem());
}

QTreeWidgetItem* CContentsTreeView::FindItem(const CContTreeNode* node) const
{
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> search = [&](QTreeWidgetItem* item) {
        if (GetItemNode(item) == node)
            return item;
        for (int i = 0; i < item->childCount(); ++i) {
            if (QTreeWidgetItem* found = search(item->child(i)))
                return found;
        }
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* found = search(topLevelItem(i)))
            return found;
    }
    return nullptr;
}

bool CContentsTreeView::FindChildrenItem(const CContTreeNode* node, QTreeWidgetItem*& item) const
{
    item = nullptr;
    if (node == nullptr || node == m_pRoot)
        return node != nullptr;
    item = FindItem(node);
    return item != nullptr;
}

void CContentsTreeView::OnNodeAdded(CContTreeNode* node)
{
    CContTreeNode* parent = node->GetParent();
    QTreeWidgetItem* parentItem = nullptr;
    if (m_pRoot == nullptr || !FindChildrenItem(parent, parentItem))
        return;
    auto* item = new CContentsItem(static_cast<QTreeWidget*>(nullptr));
    const int nIndex = parent->IndexOf(node);
    if (parentItem != nullptr) {
        parentItem->insertChild(nIndex, item);
        SetItemImage(parentItem, *parent);
    } else {
        insertTopLevelItem(nIndex, item);
    }
    SetItem(item, node, FromGb(node->GetTitle()));
    RefreshSubitems(node, item);
}

void CContentsTreeView::OnNodeRemoved(CContTreeNode* parent, const CContTreeNode* removed)
{
    if (removed == m_pCutNode)
        m_pCutNode = nullptr;
    delete FindItem(removed);
    QTreeWidgetItem* parentItem = nullptr;
    if (FindChildrenItem(parent, parentItem) && parentItem != nullptr)
        SetItemImage(parentItem, *parent);
}

void CContentsTreeView::OnChildrenReordered(CContTreeNode* parent)
{
    QTreeWidgetItem* parentItem = nullptr;
    if (FindChildrenItem(parent, parentItem))
        ReorderChildItems(parentItem, parent);
}

void CContentsTreeView::OnNodeShown(CContTreeNode* node)
{
    if (QTreeWidgetItem* item = FindItem(node)) {
        SetItem(item, node, FromGb(node->GetTitle()));
        RefreshSubitems(node, item);
    }
}

void CContentsTreeView::OnNodeChecked(CContTreeNode* node)
{
    QTreeWidgetItem* item = FindItem(node);
    if (item == nullptr)
        return;
    // A function item's text key holds its check mark; other items show it
    // in their image alone.
    CContTreeNode* parent = node->GetParent();
    if (node->GetKind() == NODE_KIND_FUNCTION && parent != nullptr &&
        parent->GetKind() == NODE_KIND_CLASS)
        SetFunctionItem(item, node, static_cast<const CContTreeNodeClass&>(*parent));
    else
        SetItemImage(item, *node);
}

void CContentsTreeView::ReorderChildItems(QTreeWidgetItem* item, CContTreeNode* parent)
{
    auto count = [&] { return item ? item->childCount() : topLevelItemCount(); };
    auto at = [&](int i) { return item ? item->child(i) : topLevelItem(i); };
    auto take = [&](int i) { return item ? item->takeChild(i) : takeTopLevelItem(i); };
    auto insert = [&](int i, QTreeWidgetItem* child) {
        if (item)
            item->insertChild(i, child);
        else
            insertTopLevelItem(i, child);
    };

    QTreeWidgetItem* selected = GetSelectedItem();
    for (int i = 0; i < parent->GetChildCount() && i < count(); ++i) {
        const CContTreeNode* node = parent->GetChild(i);
        if (GetItemNode(at(i)) == node)
            continue;
        for (int j = i + 1; j < count(); ++j) {
            if (GetItemNode(at(j)) != node)
                continue;
            QList<QTreeWidgetItem*> expanded;
            CollectExpanded(at(j), expanded);
            QTreeWidgetItem* moved = take(j);
            insert(i, moved);
            for (QTreeWidgetItem* e : expanded)
                e->setExpanded(true);
            break;
        }
    }
    if (selected != nullptr) {
        setCurrentItem(selected);
        selected->setSelected(true);
    }
}

void CContentsTreeView::OnInsertNode()
{
    CQuillmateDoc* doc = m_pDoc;
    if (doc == nullptr || m_pViews == nullptr)
        return;
    QTreeWidgetItem* selectedItem = GetSelectedItem();
    CContTreeNode* selected = GetItemNode(selectedItem);
    // Classes and functions hold no chapters: the new one goes into the
    // chapter that holds them.
    while (selected != nullptr && selected->GetKind() != NODE_KIND_MANUAL) {
        selectedItem = selectedItem->parent();
        selected = GetItemNode(selectedItem);
    }
    CNodePropertyFlow(window(), *doc, m_pViews->GetUndo())
        .Insert(selected, [this](const CContTreeNodeManual& inserted) {
            if (QTreeWidgetItem* item = FindItem(&inserted))
                scrollToItem(item);
        });
}

void CContentsTreeView::OnNodeProperty()
{
    CQuillmateDoc* doc = m_pDoc;
    CContTreeNode* node = GetSelectedNode();
    if (doc == nullptr || m_pViews == nullptr || node == nullptr ||
        node->GetKind() != NODE_KIND_MANUAL)
        return;
    CNodePropertyFlow(window(), *doc, m_pViews->GetUndo())
        .Edit(static_cast<CContTreeNodeManual&>(*node));
}

void CContentsTreeView::OnDeleteNode()
{
    CQuillmateDoc* doc = m_pDoc;
    QTreeWidgetItem* item = GetSelectedItem();
    CContTreeNode* node = GetItemNode(item);
    if (doc == nullptr || m_pViews == nullptr || node == nullptr)
        return;
    CNodeDeleteFlow(window(), *doc, m_pViews->GetUndo()).Run(*node, item->text(0));
}

void CContentsTreeView::MoveNode(bool bUp)
{
    CQuillmateDoc* doc = m_pDoc;
    QTreeWidgetItem* item = GetSelectedItem();
    CContTreeNode* node = GetItemNode(item);
    if (doc == nullptr || node == nullptr || node->GetParent() == nullptr || m_pViews == nullptr)
        return;
    const int nIndex = node->GetParent()->IndexOf(node);
    m_pViews->GetUndo().MoveTo(*doc, *node, bUp ? nIndex - 1 : nIndex + 1);
    scrollToItem(item);
}

void CContentsTreeView::OnMoveUp()
{
    MoveNode(true);
}

void CContentsTreeView::OnMoveDown()
{
    MoveNode(false);
}

void CContentsTreeView::OnSortChildren()
{
    CQuillmateDoc* doc = m_pDoc;
    CContTreeNode* node = GetSelectedNode();
    if (doc == nullptr || node == nullptr || m_pViews == nullptr)
        return;
    m_pViews->GetUndo().SortChildren(*doc, *node);
}

void CContentsTreeView::OnGenerateDoc()
{
    CGenerateDocFlow(window()).Run(m_pDoc, GetSelectedNode());
}

void CContentsTreeView::OnShowClassList()
{
    CQuillmateDoc* doc = m_pDoc;
    CContTreeNode* node = GetSelectedNode();
    if (doc == nullptr || node == nullptr)
        return;
    if (m_pViews != nullptr)
        m_pViews->OpenNodeView(*doc, *node);
}

void CContentsTreeView::OnShowFileList()
{
    CQuillmateDoc* doc = m_pDoc;
    CContTreeNode* node = GetSelectedNode();
    if (doc == nullptr || node == nullptr || node->GetKind() != NODE_KIND_MANUAL)
        return;
    if (m_pViews != nullptr)
        m_pViews->OpenFileListView(*doc, *node);
}

void CContentsTreeView::OnBrowseTarget()
{
    LaunchTarget(false);
}

void CContentsTreeView::OnEditTarget()
{
    LaunchTarget(true);
}

void CContentsTreeView::LaunchTarget(bool bEdit)
{
    CContTreeNode* node = GetSelectedNode();
    if (m_pDoc == nullptr || node == nullptr || m_pViews == nullptr)
        return;
    // A node without a page would hand the DocFiles folder itself over.
    if (node->GetDocFile().empty()) {
        ShowMessage(Tr(TXT_NODE_WITHOUT_PAGE).arg(FromGb(node->GetTitle())));
        return;
    }
    emit m_pViews->PageLaunchRequested(node, bEdit);
}

void CContentsTreeView::OnEditPage()
{
    CContTreeNode* node = GetSelectedNode();
    if (m_pDoc == nullptr || node == nullptr || m_pViews == nullptr)
        return;
    if (node->GetDocFile().empty()) {
        ShowMessage(Tr(TXT_NODE_WITHOUT_PAGE).arg(FromGb(node->GetTitle())));
        return;
    }
    m_pViews->OpenPageEditor(node->GetTargetPath(m_pDoc->GetDocFilesFolder()),
                             FromGb(node->GetTitle()));
}

void CContentsTreeView::ShowMessage(const QString& text)
{
    ShowTreeMessage(window(), QMessageBox::Information, text);
}
