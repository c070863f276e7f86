#pragma once

#include <QTreeWidgetItem>

class CContTreeNode;

// An item of the contents tree. What the view compares on every refresh of
// tens of thousands of items (the node, the hash of the text, the image and
// the stale mark shown) is kept in plain members, not in the item's data
// roles, which are looked up and wrapped anew on each read.
class CContentsItem : public QTreeWidgetItem
{
public:
    enum
    {
        TYPE = QTreeWidgetItem::UserType + 1
    };
    explicit CContentsItem(QTreeWidget* view) : QTreeWidgetItem(view, TYPE) {}
    explicit CContentsItem(QTreeWidgetItem* parent) : QTreeWidgetItem(parent, TYPE) {}

    // The item of the contents tree that `item` is, or null.
    static CContentsItem* From(QTreeWidgetItem* item)
    {
        return item != nullptr && item->type() == TYPE ? static_cast<CContentsItem*>(item)
                                                       : nullptr;
    }
    static const CContentsItem* From(const QTreeWidgetItem* item)
    {
        return item != nullptr && item->type() == TYPE ? static_cast<const CContentsItem*>(item)
                                                       : nullptr;
    }

    CContTreeNode* m_pNode = nullptr;
    // A function item: the hash of the model text and check mark its text
    // was made from (m_bTextKey set).
    qulonglong m_nTextKey = 0;
    bool m_bTextKey = false;
    // The image shown, -1 before the first.
    int m_nImage = -1;
    bool m_bStale = false;
};
