#pragma once

#include <memory>
#include <vector>

#include <QAbstractListModel>
#include <QString>

#include "book/SitemapEntry.h"

class CHelpBook;

// The keyword index of a help book for the viewer's list: every keyword and
// sub-keyword ("keyword, sub-keyword") in keyword order, of which the rows
// holding the filter text are shown. Rows are texts only; nothing per row is
// made for the view.
class CHelpIndexModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The page address of a row (a CHelpBrowser address as text), or none.
    static constexpr int LOCAL_ROLE = Qt::UserRole;

    explicit CHelpIndexModel(QObject* parent = nullptr);

    // Lists the index of `book` (kept alive while shown; null for none),
    // unfiltered.
    void SetBook(std::shared_ptr<const CHelpBook> book);
    // Shows the rows whose text holds `text` (any letter case; all for an
    // empty text) and returns the row to select: the first starting with
    // the text, else the first shown; -1 when none is shown.
    int SetFilter(const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct SRow
    {
        QString strText;
        const CSitemapEntry* pEntry = nullptr;
    };

    void AddRows(const std::vector<CSitemapEntry>& entries, const QString& prefix);

    std::shared_ptr<const CHelpBook> m_pBook;
    std::vector<SRow> m_rows;
    // Indexes into m_rows of the rows shown.
    std::vector<int> m_shown;
};
