#include "CheckListView.h"

#include <QHeaderView>
#include <QItemSelection>

#include "GbText.h"

namespace {

constexpr int COLUMN_WIDTH = 600;

} // namespace

CCheckListView::CCheckListView(const QString& heading, QWidget* parent) : QTableWidget(0, 1, parent)
{
    setHorizontalHeaderItem(0, new QTableWidgetItem(heading));
    // Tab leaves the list for the next pane (the member list beside the
    // class list) instead of walking its one column.
    setTabKeyNavigation(false);
    horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    setColumnWidth(0, COLUMN_WIDTH);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    resize(200, 200);

    connect(this, &QTableWidget::itemChanged, this, &CCheckListView::OnCellChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CCheckListView::OnSelectionChanged);
}

int CCheckListView::AddRow(const QString& text, bool bChecked)
{
    const int row = rowCount();
    insertRow(row);
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
    setItem(row, 0, item);
    return row;
}

bool CCheckListView::IsRowChecked(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    if (cell == nullptr)
        return true;
    const QVariant state = cell->data(Qt::CheckStateRole);
    return !state.isValid() || state.toInt() != Qt::Unchecked;
}

void CCheckListView::ShowRowCheck(int row, bool bChecked)
{
    QTableWidgetItem* cell = item(row, 0);
    if (cell == nullptr || IsRowChecked(row) == bChecked)
        return;
    CFilling filling(*this);
    cell->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
}

void CCheckListView::DeleteAllRows()
{
    setRowCount(0);
}

int CCheckListView::GetFirstSelectedRow() const
{
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

void CCheckListView::focusInEvent(QFocusEvent* event)
{
    ActivateView();
    QTableWidget::focusInEvent(event);
}

void CCheckListView::OnCellChanged(QTableWidgetItem* item)
{
    if (IsFilling() || item == nullptr)
        return;
    OnItemChanged(item->row());
}

void CCheckListView::OnSelectionChanged(const QItemSelection& selected,
                                        const QItemSelection& deselected)
{
    if (IsFilling())
        return;
    // Like the list control's notifications: the row that loses the selection
    // first, then the row that gains it.
    QList<int> rows;
    for (const QModelIndex& index : deselected.indexes())
        rows.append(index.row());
    for (const QModelIndex& index : selected.indexes())
        rows.append(index.row());
    for (int row : rows) {
        if (row < rowCount())
            OnItemChanged(row);
    }
}
