#include "HelpIndexModel.h"

#include <algorithm>
#include <numeric>

#include <QHash>
#include <QRegularExpression>

#include "GbText.h"
#include "HelpBrowser.h"
#include "book/HelpBook.h"

CHelpIndexModel::CHelpIndexModel(QObject* parent) : QAbstractListModel(parent) {}

void CHelpIndexModel::SetBook(std::shared_ptr<const CHelpBook> book)
{
    beginResetModel();
    m_pBook = std::move(book);
    m_rows.clear();
    if (m_pBook != nullptr)
        AddRows(m_pBook->GetIndex(), QString());
    m_shown.resize(m_rows.size());
    std::iota(m_shown.begin(), m_shown.end(), 0);
    endResetModel();
}

void CHelpIndexModel::AddRows(const std::vector<CSitemapEntry>& entries, const QString& prefix)
{
    // In the order of their keywords; a keyword that several entries share
    // ("GetSize" of nine classes) names the folder of each one's page,
    // which is its class.
    std::vector<std::pair<QString, const CSitemapEntry*>> sorted;
    sorted.reserve(entries.size());
    QHash<QString, int> counts;
    for (const CSitemapEntry& entry : entries) {
        sorted.emplace_back(FromGb(entry.m_strName), &entry);
        ++counts[sorted.back().first];
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    for (const auto& [name, pEntry] : sorted) {
        QString text = prefix + name;
        if (counts.value(name) > 1) {
            const QStringList parts =
                FromGb(pEntry->GetLocal()).split(separators, Qt::SkipEmptyParts);
            if (parts.size() >= 2)
                text += QStringLiteral(" (") + parts[parts.size() - 2] + QLatin1Char(')');
        }
        m_rows.push_back({text, pEntry});
        // Sub-keywords read as "keyword, sub-keyword" so that filtering
        // finds them under either word.
        AddRows(pEntry->m_children, prefix + name + QStringLiteral(", "));
    }
}

int CHelpIndexModel::SetFilter(const QString& text)
{
    const QString wanted = text.trimmed();
    beginResetModel();
    m_shown.clear();
    int nFirstPrefix = -1;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const QString& row = m_rows[i].strText;
        if (!wanted.isEmpty() && !row.contains(wanted, Qt::CaseInsensitive))
            continue;
        if (nFirstPrefix < 0 && row.startsWith(wanted, Qt::CaseInsensitive))
            nFirstPrefix = static_cast<int>(m_shown.size());
        m_shown.push_back(static_cast<int>(i));
    }
    endResetModel();
    if (nFirstPrefix >= 0)
        return nFirstPrefix;
    return m_shown.empty() ? -1 : 0;
}

int CHelpIndexModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant CHelpIndexModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const SRow& row =
        m_rows[static_cast<std::size_t>(m_shown[static_cast<std::size_t>(index.row())])];
    switch (role) {
    case Qt::DisplayRole:
        return row.strText;
    case LOCAL_ROLE:
        if (row.pEntry->GetLocal().empty())
            return {};
        return CHelpBrowser::GetPageUrl(row.pEntry->GetLocal()).toString();
    default:
        return {};
    }
}
