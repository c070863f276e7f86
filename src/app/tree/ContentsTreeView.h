#pragma once

#include <set>

#include <QTreeWidget>

class CContTreeNode;
class CContTreeNodeClass;
class CContTreeNodeManual;
class CNodeViews;
class CQuillmateDoc;

// The "Contents" tab of the workspace bar: the current project's contents
// tree, and the controller of the main flows on it. Every change to the
// model goes through the hub's undo history (CContentsUndo) to the core's
// contents operations; this view gathers the input (the selection, a key, a
// drag), hands the dialogs and long runs to the tree's flows
// (CNodePropertyFlow, CNodeDeleteFlow, CGenerateDocFlow) and shows the tree
// in its items (CContentsItem), which keep their node and image; the number
// of the image is also the item's role IMAGE_ROLE. It learns of every change
// from the hub (CNodeViews), whoever made it, as it learns of projects
// opening and closing and of the page states.
class CContentsTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    enum
    {
        IMAGE_ROLE = Qt::UserRole + 1,
    };
    explicit CContentsTreeView(CNodeViews* views, QWidget* parent = nullptr);

    void FullRefresh();
    void ClearTree();

    CContTreeNode* GetSelectedNode() const;
    QTreeWidgetItem* FindItem(const CContTreeNode* node) const;
    static CContTreeNode* GetItemNode(const QTreeWidgetItem* item);
    // The image rule: 4 when the check mark is clear, else by kind.
    static int GetImage(const CContTreeNode& node);
    // The nodes whose pages the author edited and that have changed since
    // (the page status): their items get a colour and a tooltip.
    void SetStaleNodes(std::set<const CContTreeNode*> nodes);
    bool IsStaleItem(const QTreeWidgetItem* item) const;
    // Selects the node's item, its parents expanded; false when the node
    // has none.
    bool RevealNode(const CContTreeNode* node);

    // Commands.
    void OnInsertNode();
    void OnNodeProperty();
    void OnDeleteNode();
    void OnMoveUp();
    void OnMoveDown();
    void OnSortChildren();
    void OnGenerateDoc();
    void OnShowClassList();
    void OnShowFileList();
    void OnBrowseTarget();
    void OnEditTarget();
    // Opens the selected node's page in the page editor.
    void OnEditPage();
    // Cut marks the selected node; Paste moves it to the place of the node
    // selected then, one of its siblings (Edit menu, Ctrl+X and Ctrl+V).
    void OnCut();
    void OnPaste();
    bool CanCut() const;
    bool CanPaste() const;
    // Dropping the dragged node on `target` moves it to the target's place
    // among their siblings; false (nothing moved) for another parent's node.
    bool DropNodeOn(CContTreeNode* dragged, QTreeWidgetItem* target);

protected:
    // Delete, Enter (the node's page in the page editor), Alt+Enter (its
    // properties) and the context-menu keys act on the selected node.
    void keyPressEvent(QKeyEvent* event) override;
    // Source files dropped on a chapter are added to it as with Add files; a
    // project file dropped here opens; a node dragged onto a sibling moves.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QTreeWidgetItem* GetSelectedItem() const;
    // SetItem for a function item of the class `owner`.
    void SetFunctionItem(QTreeWidgetItem* item, CContTreeNode* node,
                         const CContTreeNodeClass& owner);
    void SetItem(QTreeWidgetItem* item, CContTreeNode* node, const QString& text);
    void SetItemImage(QTreeWidgetItem* item, const CContTreeNode& node);
    void SetItemStaleMark(QTreeWidgetItem* item);
    void RefreshSubitems(CContTreeNode* node, QTreeWidgetItem* item);
    void RefreshChildren(CContTreeNode* node, QTreeWidgetItem* item);
    // The hub's news of a change of the current project's tree.
    void OnNodeAdded(CContTreeNode* node);
    void OnNodeRemoved(CContTreeNode* parent, const CContTreeNode* removed);
    void OnChildrenReordered(CContTreeNode* parent);
    // A node renamed or imported again: its item and those below it.
    void OnNodeShown(CContTreeNode* node);
    void OnNodeChecked(CContTreeNode* node);
    // The item that shows the node's children: the node's own, or none (the
    // top level) for the root. False when the node has no item.
    bool FindChildrenItem(const CContTreeNode* node, QTreeWidgetItem*& item) const;
    // The node being dragged inside this tree, or null.
    CContTreeNode* GetDraggedNode(const QDropEvent* event) const;
    void RefreshClassChildren(CContTreeNodeClass* node, QTreeWidgetItem* item);
    // Puts the child items of `item` (the top level when null) into the order
    // of `parent`'s children.
    void ReorderChildItems(QTreeWidgetItem* item, CContTreeNode* parent);
    void MoveNode(bool bUp);
    void LaunchTarget(bool bEdit);
    CContTreeNodeManual* GetDropChapter(const QPoint& pos) const;
    void ShowMessage(const QString& text);

    CNodeViews* m_pViews;
    // The project shown: the current one, as the hub tells.
    CQuillmateDoc* m_pDoc = nullptr;
    CContTreeNodeManual* m_pRoot = nullptr;
    // Only compared: the node cut, until pasted or gone.
    const CContTreeNode* m_pCutNode = nullptr;
    CContTreeNode* m_pDragged = nullptr;
    // Only compared with the items' nodes, never read.
    std::set<const CContTreeNode*> m_staleNodes;
};
