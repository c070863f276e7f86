#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QAbstractItemModel>
#include <QIcon>

#include "book/SitemapEntry.h"

class CHelpBook;

// The contents of a help book for the viewer's tree: one row per sitemap
// entry, made when the view asks for it. The book's own entries are the
// items; nothing per entry is built at open, so a book of 100,000 entries
// opens as fast as one of ten.
class CHelpContentsModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // The page address of an item (a CHelpBrowser address as text), or none
    // for a heading without a page.
    static constexpr int LOCAL_ROLE = Qt::UserRole;

    explicit CHelpContentsModel(QObject* parent = nullptr);

    // Shows the contents of `book` (kept alive while shown; null for none),
    // an entry with children drawn with `folderIcon`, one without with
    // `pageIcon`.
    void SetBook(std::shared_ptr<const CHelpBook> book, const QIcon& pageIcon,
                 const QIcon& folderIcon);

    // The first item, in tree order, that shows the page at `pagePath` (a
    // book page path as CHelpBrowser::GetPagePath gives it, no anchor).
    QModelIndex FindPage(const std::string& pagePath) const;
    const CSitemapEntry* GetEntry(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // Entries laid out breadth first, so that the children of one entry are
    // neighbours: an index's internal id is its node's place here.
    struct SNode
    {
        const CSitemapEntry* pEntry = nullptr;
        int nParent = -1;
        int nRow = 0;
        int nFirstChild = 0;
    };

    int NodeOf(const QModelIndex& index) const;

    std::shared_ptr<const CHelpBook> m_pBook;
    std::vector<SNode> m_nodes;
    int m_nTopCount = 0;
    QIcon m_pageIcon;
    QIcon m_folderIcon;
    // Page path -> first node showing it; made at the first FindPage.
    mutable std::unordered_map<std::string, int> m_pages;
    mutable bool m_bPagesMade = false;
};
