#include "ContentsTreeView.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

#include "AppIcons.h"
#include "AppText.h"
#include "ContentsItem.h"
#include "CurrentProject.h"
#include "DroppedFiles.h"
#include "GbText.h"
#include "ImportReport.h"
#include "LogPanes.h"
#include "LongRun.h"
#include "NodePropertyDlg.h"
#include "NodeViews.h"
#include "PageEditorWnd.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"
#include "platform/ByteHash.h"
#include "project/ChapterFiles.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

namespace {

// A function item's text in the model's bytes.
std::string FunctionText(const CContTreeNodeClass& owner, const CContTreeNode& function)
{
    std::string text;
    // A member of class Foo reads Foo::Bar; a function of the global class stands without a
    // prefix, as Bar.
    if (!owner.IsGlobal())
        text = owner.GetTitle() + "::";
    text += function.GetName();
    return text;
}

// HashBytes(FunctionText(owner, function)), without making the text, and
// whether the function is checked (its icon).
qulonglong FunctionTextKey(const CContTreeNodeClass& owner, const CContTreeNode& function)
{
    // Each hash seeds the next, so the parts must come in the order of the text. A checked
    // destructor titled Foo in class Foo takes +, Foo, ::, ~ and Foo. Unchecked, it starts with -
    // and gets another key, because its icon differs.
    std::uint64_t nHash = HashBytes(function.GetCheck() ? "+" : "-");
    if (!owner.IsGlobal())
        nHash = HashBytes("::", HashBytes(owner.GetTitle(), nHash));
    // The destructor test exists on function nodes alone, so this check must come before the cast.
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
    setDragDropMode(QAbstractItemView::DropOnly);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // A double click opens the page editor or the class list through the handler below, and must
    // not expand or collapse the item as well.
    setExpandsOnDoubleClick(false);
    setIconSize(QSize(CAppIcons::TREE_IMAGE_SIZE, CAppIcons::TREE_IMAGE_SIZE));
    // Spares the view from measuring tens of thousands of items one by one, but holds only while
    // all rows have the same height.
    setUniformRowHeights(true);
    // Sized to its contents and not stretched, the column gives a long title a horizontal scroll
    // bar instead of cutting it off.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);

    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        // Both commands work on the selected item, so the clicked one is made current first.
        setCurrentItem(item);
        if (CPageEditorWnd::IsDoubleClickEdit())
            OnEditPage();
        else
            OnShowClassList();
    });
    // Without a views object the tree receives no refreshes, and the methods below test the
    // pointer before they signal through it.
    if (m_pViews == nullptr)
        return;
    connect(m_pViews, &CNodeViews::ViewsUpdated, this,
            [this](CQuillmateDoc*, QObject* sender, int nHint) { OnUpdate(sender, nHint); });
    connect(m_pViews, &CNodeViews::ProjectOpened, this, [this] { FullRefresh(HINT_ALL); });
    connect(m_pViews, &CNodeViews::ProjectClosed, this, &CContentsTreeView::ClearTree);
    connect(m_pViews, &CNodeViews::StaleNodesChanged, this,
            [this](const std::set<const CContTreeNode*>& nodes) { SetStaleNodes(nodes); });
    connect(m_pViews, &CNodeViews::NodeRevealRequested, this,
            [this](const CContTreeNode* node, bool bEdit) {
                // OnEditTarget works on the selection, which RevealNode has just set. A node
                // without an item launches nothing.
                if (RevealNode(node) && bEdit)
                    OnEditTarget();
            });
}

void CContentsTreeView::keyPressEvent(QKeyEvent* event)
{
    const int nKey = event->key();
    // Other modifier bits are masked out. The Enter key of the numeric keypad carries the keypad
    // bit and would otherwise fail the comparison with NoModifier.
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
        // Keys not taken above belong to the base class, which decides for itself whether the
        // event is accepted.
        QTreeWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (m_pViews != nullptr)
        emit m_pViews->CommandStateChanged();
}

// Only a chapter can take files: a class, a function, the empty area below the items or a missing
// document gives null. The cast relies on the kind test before it.
CContTreeNodeManual* CContentsTreeView::GetDropChapter(const QPoint& pos) const
{
    CContTreeNode* node = GetItemNode(itemAt(pos));
    if (GetCurrentDoc() == nullptr || node == nullptr || node->GetKind() != NODE_KIND_MANUAL)
        return nullptr;
    return static_cast<CContTreeNodeManual*>(node);
}

void CContentsTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    // The position is left to dragMoveEvent. Refusing the drag on entry would keep the move events
    // away, and the pointer could never reach a chapter.
    const QMimeData* data = event->mimeData();
    if (!CDroppedFiles::GetFiles(data).isEmpty() || !CDroppedFiles::GetProjects(data).isEmpty())
        event->acceptProposedAction();
}

void CContentsTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData* data = event->mimeData();
    // Files need a chapter under the pointer, while a project may be dropped anywhere in the tree.
    const bool bFiles = !CDroppedFiles::GetFiles(data).isEmpty() &&
                        GetDropChapter(event->position().toPoint()) != nullptr;
    if (bFiles || !CDroppedFiles::GetProjects(data).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CContentsTreeView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    const QStringList projects = CDroppedFiles::GetProjects(data);
    // A project among the dropped files takes precedence: the first one is asked to be opened, and
    // no file of the same drop is imported.
    if (!projects.isEmpty()) {
        if (m_pViews != nullptr)
            emit m_pViews->ProjectOpenRequested(projects.first());
        event->acceptProposedAction();
        return;
    }
    CQuillmateDoc* doc = GetCurrentDoc();
    CContTreeNodeManual* chapter = GetDropChapter(event->position().toPoint());
    const QStringList files = CDroppedFiles::GetFiles(data);
    if (doc == nullptr || chapter == nullptr || files.isEmpty())
        return;
    event->acceptProposedAction();

    std::vector<std::string> paths;
    std::vector<CImportFailure> failures;
    for (const QString& native : files) {
        std::string model;
        if (ModelFromNative(native, model))
            paths.push_back(model);
    }
    {
        // The block ends the long run before the items are refreshed and the failures are shown.
        CLongRun run(true);
        CChapterFiles::AddFiles(*doc, *chapter, paths, &failures);
    }
    QTreeWidgetItem* item = FindItem(chapter);
    if (item != nullptr) {
        SetItemImage(item, *chapter);
        RefreshChildren(chapter, item, HINT_ALL);
    }
    if (m_pViews != nullptr) {
        // The items were brought up to date above, so this view names itself as the sender and
        // only the others need to refresh.
        m_pViews->UpdateSubtreeViews(doc, this, *chapter);
        emit m_pViews->CommandStateChanged();
    }
    ShowImportFailures(window(), failures);
}

bool CContentsTreeView::RevealNode(const CContTreeNode* node)
{
    // The node is only compared, never read: whoever asks may hold it past
    // its deletion.
    QTreeWidgetItem* item = FindItem(node);
    if (node == nullptr || item == nullptr)
        return false;
    // The ancestors are opened from the direct parent up to the top level, since an item under a
    // closed parent has no place to scroll to.
    for (QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent())
        parent->setExpanded(true);
    clearSelection();
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
    return true;
}

void CContentsTreeView::OnUpdate(QObject* sender, int nHint)
{
    if (sender != this)
        FullRefresh(nHint);
}

// The stale set goes together with the items, because both hold pointers to nodes of the project
// that is being left.
void CContentsTreeView::ClearTree()
{
    m_pRoot = nullptr;
    m_staleNodes.clear();
    clear();
}

void CContentsTreeView::FullRefresh(int nHint)
{
    CQuillmateDoc* doc = GetCurrentDoc();
    if (doc == nullptr || doc->GetRoot() == nullptr) {
        ClearTree();
        return;
    }
    // Items of another project name nodes that are no longer there.
    if (m_pRoot != doc->GetRoot())
        clear();
    // The pointer records which project's tree the items were made from, and the comparison above
    // depends on it at the next refresh.
    m_pRoot = doc->GetRoot();

    const int nChildren = m_pRoot->GetChildCount();
    // Items and children are matched by position in three steps: items present on both sides are
    // reused, surplus items are deleted and lacking ones are appended. With 5 items and 3
    // children, i stops at 3 and items 3 and 4 are deleted; with 3 items and 5 children, items 3
    // and 4 are made. RefreshChildren and RefreshClassChildren work the same way.
    int i = 0;
    for (; i < nChildren && i < topLevelItemCount(); ++i) {
        CContTreeNode* child = m_pRoot->GetChild(i);
        QTreeWidgetItem* item = topLevelItem(i);
        if (child->GetRefreshMark() || nHint == HINT_MARKED || GetItemNode(item) != child)
            SetItem(item, child, FromGb(child->GetTitle()));
        RefreshSubitems(child, item, nHint);
    }
    QList<QTreeWidgetItem*> rest;
    // The surplus items are gathered before any is deleted, since deleting one takes it out of the
    // tree and shifts the indexes of those behind it.
    for (int j = i; j < topLevelItemCount(); ++j)
        rest.append(topLevelItem(j));
    qDeleteAll(rest);
    for (; i < nChildren; ++i) {
        CContTreeNode* child = m_pRoot->GetChild(i);
        auto* item = new CContentsItem(this);
        SetItem(item, child, FromGb(child->GetTitle()));
        RefreshSubitems(child, item, nHint);
    }
}

void CContentsTreeView::RefreshSubitems(CContTreeNode* node, QTreeWidgetItem* item, int nHint)
{
    // The text of a function item needs the title of its class, so classes take a path of their
    // own. It ends at their children, while RefreshChildren comes back here for each child.
    if (node->GetKind() == NODE_KIND_CLASS)
        RefreshClassChildren(static_cast<CContTreeNodeClass*>(node), item);
    else
        RefreshChildren(node, item, nHint);
}

void CContentsTreeView::RefreshChildren(CContTreeNode* node, QTreeWidgetItem* item, int nHint)
{
    const int nChildren = node->GetChildCount();
    int i = 0;
    for (; i < nChildren && i < item->childCount(); ++i) {
        CContTreeNode* child = node->GetChild(i);
        QTreeWidgetItem* childItem = item->child(i);
        // Under HINT_MARKED an item is rewritten only when its child is marked or the item stands
        // for another node; any other hint rewrites it regardless. The descent below happens in
        // either case, so a marked node under an unmarked parent is still reached.
        if (child->GetRefreshMark() || nHint != HINT_MARKED || GetItemNode(childItem) != child)
            SetItem(childItem, child, FromGb(child->GetTitle()));
        RefreshSubitems(child, childItem, nHint);
    }
    QList<QTreeWidgetItem*> rest;
    for (int j = i; j < item->childCount(); ++j)
        rest.append(item->child(j));
    qDeleteAll(rest);
    for (; i < nChildren; ++i) {
        CContTreeNode* child = node->GetChild(i);
        auto* childItem = new CContentsItem(item);
        SetItem(childItem, child, FromGb(child->GetTitle()));
        RefreshSubitems(child, childItem, nHint);
    }
}

// Takes no hint and visits each child on every refresh; the text key in SetFunctionItem keeps that
// cheap for unchanged functions.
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
        // The same key with another node means that the function was made anew with the same text
        // and check mark. The text can stay, but the pointer must follow, and so must the stale
        // mark, which goes by the address of the node.
        item->m_pNode = node;
        SetItemImage(item, *node);
        SetItemStaleMark(item);
        return;
    }
    SetItem(item, node, FromGb(FunctionText(owner, *node)));
    // The key includes the check mark, so ticking or clearing a function leads to a new key and
    // through SetItem to a new icon.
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
    // The node must be bound before the mark is set, because SetItemStaleMark looks up the item's
    // node in the stale set.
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
    // A stack takes the place of recursion here, and children are pushed last to first so that
    // they come off in display order. With A1 and A2 under A, followed by B, the order is A, A1,
    // A2, B.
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
    // An empty set is answered without a lookup for the item. The node pointer serves only as a
    // key and is not followed.
    return !m_staleNodes.empty() && m_staleNodes.count(GetItemNode(item)) > 0;
}

void CContentsTreeView::SetItemStaleMark(QTreeWidgetItem* treeItem)
{
    CContentsItem* item = CContentsItem::From(treeItem);
    if (item == nullptr)
        return;
    const bool bStale = IsStaleItem(item);
    // Setting a colour or tooltip signals a change through the model, so an item whose mark stays
    // the same is left untouched.
    if (bStale == item->m_bStale)
        return;
    item->m_bStale = bStale;
    if (bStale) {
        item->setForeground(0, QColor(0xC0, 0x40, 0x00));
        item->setToolTip(0, Tr(TXT_PAGE_STALE_TIP));
    } else {
        // An invalid variant clears the role: the item returns to the view's own text colour and
        // loses its tooltip.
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
    // The number is stored beside the icon, from which it could not be read back.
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
    // The view allows a single selection, so the list holds one item at most.
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

CContTreeNode* CContentsTreeView::GetSelectedNode() const
{
    // GetItemNode accepts a null item, so an empty selection gives a null node.
    return GetItemNode(GetSelectedItem());
}

// Searches depth first and compares pointers without following them. A node that has no item costs
// a walk through the whole tree.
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

void CContentsTreeView::ReorderChildItems(QTreeWidgetItem* item, CContTreeNode* parent)
{
    // A null item stands for the top level, whose items are reached through the tree widget
    // itself. The four helpers hide that difference from the loop.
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
    // Each position is filled with the item of the model's child, and the positions before it are
    // already right. For items A, B, C and children C, A, B, position 0 finds C at index 2 and
    // moves it to the front; A and B then match and stay.
    for (int i = 0; i < parent->GetChildCount() && i < count(); ++i) {
        const CContTreeNode* node = parent->GetChild(i);
        if (GetItemNode(at(i)) == node)
            continue;
        for (int j = i + 1; j < count(); ++j) {
            if (GetItemNode(at(j)) != node)
                continue;
            QList<QTreeWidgetItem*> expanded;
            CollectExpanded(at(j), expanded);
            // Taking an item hands it over without deleting it, so pointers to it, such as the one
            // MoveNode scrolls to afterwards, stay valid.
            QTreeWidgetItem* moved = take(j);
            insert(i, moved);
            for (QTreeWidgetItem* e : expanded)
                e->setExpanded(true);
            break;
        }
    }
    // Taking the selected item out of the tree loses its selection, so the item selected at the
    // start is selected again.
    if (selected != nullptr) {
        setCurrentItem(selected);
        selected->setSelected(true);
    }
}

void CContentsTreeView::OnInsertNode()
{
    CNodePropertyDlg dlg(window());
    CQuillmateDoc* doc = GetCurrentDoc();
    if (doc == nullptr || doc->GetRoot() == nullptr)
        return;

    // The new chapter belongs to this method until InsertChapter receives it, and the dialog sees
    // only a plain pointer. Cancelling destroys it.
    auto node = std::make_unique<CContTreeNodeManual>();
    QTreeWidgetItem* selectedItem = GetSelectedItem();
    CContTreeNode* selected = GetItemNode(selectedItem);
    // Classes and functions hold no chapters: the new one goes into the
    // chapter that holds them.
    while (selected != nullptr && selected->GetKind() != NODE_KIND_MANUAL) {
        // Item and node climb together and so name the same level when the loop ends. Past the top
        // level both are null, and the root becomes the parent.
        selectedItem = selectedItem->parent();
        selected = GetItemNode(selectedItem);
    }
    dlg.m_pNode = node.get();
    dlg.m_pExisting = nullptr;
    dlg.m_pParent = selected != nullptr ? selected : doc->GetRoot();
    dlg.m_pRoot = doc->GetRoot();
    dlg.m_pDoc = doc;
    dlg.m_nMode = CNodePropertyDlg::MODE_INSERT;
    if (dlg.exec() != QDialog::Accepted)
        return;

    CContTreeNodeManual* inserted = nullptr;
    std::vector<CImportFailure> failures;
    {
        CLongRun run(true);
        inserted = CContentsCommands::InsertChapter(*doc, selected, std::move(node),
                                                    dlg.GetTopLevel(), &failures);
    }
    if (inserted == nullptr)
        return;
    m_pRoot = doc->GetRoot();
    QTreeWidgetItem* item = nullptr;
    // The dialog's top-level choice can put the chapter under the root although another chapter
    // was selected. The place of the new item therefore follows the parent the node really got.
    if (inserted->GetParent() == doc->GetRoot() || selectedItem == nullptr) {
        item = new CContentsItem(this);
    } else {
        item = new CContentsItem(selectedItem);
        SetItemImage(selectedItem, *selected);
    }
    SetItem(item, inserted, FromGb(inserted->GetTitle()));
    RefreshChildren(inserted, item, HINT_ALL);
    scrollToItem(item);
    if (m_pViews != nullptr)
        emit m_pViews->TreeChanged(doc);
    ShowImportFailures(window(), failures);
}

void CContentsTreeView::OnNodeProperty()
{
    CQuillmateDoc* doc = GetCurrentDoc();
    QTreeWidgetItem* item = GetSelectedItem();
    CContTreeNode* node = GetItemNode(item);
    if (doc == nullptr || node == nullptr || node->GetKind() != NODE_KIND_MANUAL)
        return;
    auto* chapter = static_cast<CContTreeNodeManual*>(node);

    // The dialog edits a copy, so cancelling leaves the chapter as it was. ApplyChapterProperties
    // then carries the edited copy over.
    CContTreeNode::NodePtr clone = chapter->Clone(true);
    CNodePropertyDlg dlg(window());
    dlg.m_pNode = static_cast<CContTreeNodeManual*>(clone.get());
    dlg.m_pExisting = chapter;
    dlg.m_pParent = chapter->GetParent();
    dlg.m_pRoot = doc->GetRoot();
    dlg.m_pDoc = doc;
    dlg.m_nMode = CNodePropertyDlg::MODE_EDIT;
    if (dlg.exec() != QDialog::Accepted)
        return;

    // Confirmed as they were, the properties import again; an import that
    // met the classes and functions it knew leaves every item as it is.
    const std::uint64_t nTreeStamp = doc->GetRoot()->GetTreeStamp();
    std::vector<CImportFailure> failures;
    {
        CLongRun run(true);
        failures = CContentsCommands::ApplyChapterProperties(*doc, *chapter, *dlg.m_pNode);
    }
    // An unchanged stamp means that the items still match the model, and the refresh of the whole
    // chapter is spared.
    if (doc->GetRoot()->GetTreeStamp() != nTreeStamp) {
        item->setText(0, FromGb(chapter->GetTitle()));
        SetItemImage(item, *chapter);
        RefreshChildren(chapter, item, HINT_ALL);
    }
    if (m_pViews != nullptr)
        m_pViews->UpdateSubtreeViews(doc, this, *chapter);
    ShowImportFailures(window(), failures);
}

void CContentsTreeView::OnDeleteNode()
{
    CQuillmateDoc* doc = GetCurrentDoc();
    QTreeWidgetItem* item = GetSelectedItem();
    CContTreeNode* node = GetItemNode(item);
    if (doc == nullptr || node == nullptr)
        return;
    // Classes and functions come back with the next import of their
    // chapter; what the author can do instead is leave them out.
    if (node->GetKind() != NODE_KIND_MANUAL) {
        ShowMessage(Tr(node->GetKind() == NODE_KIND_CLASS ? TXT_DELETE_IMPORTED_CLASS
                                                          : TXT_DELETE_IMPORTED_FUNCTION)
                        .arg(item->text(0)));
        return;
    }

    QMessageBox box(QMessageBox::Question, Tr(TXT_DELETE_CAPTION),
                    Tr(TXT_DELETE_CONFIRM_NODE).arg(FromGb(node->GetTitle())),
                    QMessageBox::NoButton, window());
    QPushButton* ok = box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.addButton(Tr(TXT_BTN_CANCEL), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    // Cancel, or closing the box in another way, leaves the node alone.
    if (box.clickedButton() != ok)
        return;

    // Both parents are read now, because neither the item nor the node can be asked after the
    // deletion.
    QTreeWidgetItem* parentItem = item->parent();
    CContTreeNode* parent = node->GetParent();
    // The item goes first, together with the items below it, so that none is left pointing to a
    // node that DeleteChapter removes.
    delete item;
    CContentsCommands::DeleteChapter(*doc, *node);
    // The parent chapter may have lost its last child, which changes its image. A top-level
    // chapter has no parent item to update.
    if (parentItem != nullptr && parent != nullptr)
        SetItemImage(parentItem, *parent);
    if (m_pViews != nullptr) {
        emit m_pViews->TreeChanged(doc);
        emit m_pViews->CommandStateChanged();
    }
}

void CContentsTreeView::MoveNode(bool bUp)
{
    CQuillmateDoc* doc = GetCurrentDoc();
    QTreeWidgetItem* item = GetSelectedItem();
    CContTreeNode* node = GetItemNode(item);
    // A node without a parent has no siblings to move among.
    if (doc == nullptr || node == nullptr || node->GetParent() == nullptr)
        return;
    CContTreeNode* parent = node->GetParent();
    if (bUp)
        CContentsCommands::MoveUp(*doc, *node);
    else
        CContentsCommands::MoveDown(*doc, *node);
    // The items take whatever order the parent now holds, so this method need not know whether or
    // how far the node moved. For a top-level item, item->parent() is null, which
    // ReorderChildItems reads as the top level.
    ReorderChildItems(item->parent(), parent);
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
    CQuillmateDoc* doc = GetCurrentDoc();
    QTreeWidgetItem* item = GetSelectedItem();
    CContTreeNode* node = GetItemNode(item);
    if (doc == nullptr || node == nullptr)
        return;
    CContentsCommands::SortChildren(*doc, *node);
    ReorderChildItems(item, node);
}

void CContentsTreeView::OnGenerateDoc()
{
    CPageWriter::SCounts counts;
    {
        CLongRun run(true);
        CContentsCommands::GenerateDocuments(GetCurrentDoc(), GetSelectedNode(), &counts);
    }
    // The signal carries true only when all three counts are zero, so that nothing was written,
    // refused or failed. With 12 pages written and none failed it carries false.
    if (m_pViews != nullptr)
        emit m_pViews->DocumentsGenerated(counts.nWritten == 0 && counts.nRefused == 0 &&
                                          counts.nFailed == 0);
    if (counts.nFailed == 0)
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"),
                    Tr(TXT_GENERATE_FAILED).arg(counts.nFailed), QMessageBox::NoButton, window());
    box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.exec();
}

void CContentsTreeView::OnShowClassList()
{
    CQuillmateDoc* doc = GetCurrentDoc();
    CContTreeNode* node = GetSelectedNode();
    if (doc == nullptr || node == nullptr)
        return;
    if (m_pViews != nullptr)
        m_pViews->OpenNodeView(*doc, *node);
}

void CContentsTreeView::OnShowFileList()
{
    CQuillmateDoc* doc = GetCurrentDoc();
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

// Browsing and editing share these checks and differ only in the flag sent with the signal. The
// launch itself is left to whoever is connected to it.
void CContentsTreeView::LaunchTarget(bool bEdit)
{
    CContTreeNode* node = GetSelectedNode();
    if (GetCurrentDoc() == nullptr || node == nullptr || m_pViews == nullptr)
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
    if (GetCurrentDoc() == nullptr || node == nullptr || m_pViews == nullptr)
        return;
    if (node->GetDocFile().empty()) {
        ShowMessage(Tr(TXT_NODE_WITHOUT_PAGE).arg(FromGb(node->GetTitle())));
        return;
    }
    // The editor receives the page's path and title rather than the node, so the call gives it no
    // node pointer to keep.
    m_pViews->OpenPageEditor(node->GetTargetPath(GetCurrentDoc()->GetDocFilesFolder()),
                             FromGb(node->GetTitle()));
}

void CContentsTreeView::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quillmate"), text,
                    QMessageBox::NoButton, window());
    // The button is added by hand so that its label comes from the program's own texts and not
    // from Qt's standard buttons.
    box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.exec();
}
