#include "HelpContentsModel.h"

#include "GbText.h"
#include "HelpBrowser.h"
#include "book/HelpBook.h"

CHelpContentsModel::CHelpContentsModel(QObject* parent) : QAbstractItemModel(parent) {}

void CHelpContentsModel::SetBook(std::shared_ptr<const CHelpBook> book, const QIcon& pageIcon,
                                 const QIcon& folderIcon)
{
    beginResetModel();
    m_pBook = std::move(book);
    m_pageIcon = pageIcon;
    m_folderIcon = folderIcon;
    m_nodes.clear();
    m_pages.clear();
    m_bPagesMade = false;
    m_nTopCount = 0;
    if (m_pBook != nullptr) {
        const std::vector<CSitemapEntry>& top = m_pBook->GetContents();
        m_nTopCount = static_cast<int>(top.size());
        for (int i = 0; i < m_nTopCount; ++i)
            m_nodes.push_back({&top[static_cast<std::size_t>(i)], -1, i, 0});
        for (std::size_t n = 0; n < m_nodes.size(); ++n) {
            const int nFirst = static_cast<int>(m_nodes.size());
            m_nodes[n].nFirstChild = nFirst;
            const std::vector<CSitemapEntry>& children = m_nodes[n].pEntry->m_children;
            for (std::size_t i = 0; i < children.size(); ++i)
                m_nodes.push_back({&children[i], static_cast<int>(n), static_cast<int>(i), 0});
        }
    }
    endResetModel();
}

int CHelpContentsModel::NodeOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    const auto nId = static_cast<std::size_t>(index.internalId());
    return nId < m_nodes.size() ? static_cast<int>(nId) : -1;
}

const CSitemapEntry* CHelpContentsModel::GetEntry(const QModelIndex& index) const
{
    const int nNode = NodeOf(index);
    return nNode < 0 ? nullptr : m_nodes[static_cast<std::size_t>(nNode)].pEntry;
}

QModelIndex CHelpContentsModel::FindPage(const std::string& pagePath) const
{
    if (!m_bPagesMade) {
        // Tree order, so that the first item of a page shown twice wins: a
        // breadth-first node is not always the first in the tree.
        std::vector<int> stack;
        for (int i = m_nTopCount - 1; i >= 0; --i)
            stack.push_back(i);
        while (!stack.empty()) {
            const int nNode = stack.back();
            stack.pop_back();
            const SNode& node = m_nodes[static_cast<std::size_t>(nNode)];
            const std::string local = node.pEntry->GetLocal();
            if (!local.empty()) {
                std::string page = CHelpBrowser::GetPagePath(CHelpBrowser::GetPageUrl(local));
                if (!page.empty())
                    m_pages.emplace(std::move(page), nNode);
            }
            for (int i = static_cast<int>(node.pEntry->m_children.size()) - 1; i >= 0; --i)
                stack.push_back(node.nFirstChild + i);
        }
        m_bPagesMade = true;
    }
    const auto it = m_pages.find(pagePath);
    if (it == m_pages.end())
        return {};
    return createIndex(m_nodes[static_cast<std::size_t>(it->second)].nRow, 0,
                       static_cast<quintptr>(it->second));
}

QModelIndex CHelpContentsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    const int nParent = NodeOf(parent);
    const int nNode =
        nParent < 0 ? row : m_nodes[static_cast<std::size_t>(nParent)].nFirstChild + row;
    return createIndex(row, 0, static_cast<quintptr>(nNode));
}

QModelIndex CHelpContentsModel::parent(const QModelIndex& child) const
{
    const int nNode = NodeOf(child);
    if (nNode < 0)
        return {};
    const int nParent = m_nodes[static_cast<std::size_t>(nNode)].nParent;
    if (nParent < 0)
        return {};
    return createIndex(m_nodes[static_cast<std::size_t>(nParent)].nRow, 0,
                       static_cast<quintptr>(nParent));
}

int CHelpContentsModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_nTopCount;
    const CSitemapEntry* entry = GetEntry(parent);
    return entry == nullptr || parent.column() != 0 ? 0
                                                    : static_cast<int>(entry->m_children.size());
}

int CHelpContentsModel::columnCount(const QModelIndex& /*parent*/) const
{
    return 1;
}

bool CHelpContentsModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant CHelpContentsModel::data(const QModelIndex& index, int role) const
{
    const CSitemapEntry* entry = GetEntry(index);
    if (entry == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return FromGb(entry->m_strName);
    case Qt::DecorationRole:
        return entry->m_children.empty() ? m_pageIcon : m_folderIcon;
    case LOCAL_ROLE:
        if (entry->GetLocal().empty())
            return {};
        return CHelpBrowser::GetPageUrl(entry->GetLocal()).toString();
    default:
        return {};
    }
}
