#pragma once

#include <QTableWidget>

class QItemSelection;

// The report-style list with check boxes that the class list, the member
// list and the file list share: one left-aligned column 600 pixels wide, grid
// lines, full-row selection. Check-box changes and selection changes of a row
// both reach OnItemChanged, except while the view fills itself (the filling
// counter is raised).
class CCheckListView : public QTableWidget
{
    Q_OBJECT

public:
    CCheckListView(const QString& heading, QWidget* parent);

    // Appends a row with the text and a check box showing bChecked.
    int AddRow(const QString& text, bool bChecked);
    // A row counts as unchecked only when its box is explicitly clear; a row
    // whose box was never set counts as checked.
    bool IsRowChecked(int row) const;
    // Shows the row's box as bChecked (a change made elsewhere): no
    // OnItemChanged follows.
    void ShowRowCheck(int row, bool bChecked);
    void DeleteAllRows();
    // The lowest selected row, or -1.
    int GetFirstSelectedRow() const;
    bool IsFilling() const { return m_nFilling > 0; }
    // The view's part of its window's activation (the window comes to the
    // front, or the view gets the focus inside it).
    void ActivateView() { OnActivateView(); }

protected:
    // Raises the filling counter for its lifetime.
    class CFilling
    {
    public:
        explicit CFilling(CCheckListView& view) : m_view(view) { ++m_view.m_nFilling; }
        ~CFilling() { --m_view.m_nFilling; }
        CFilling(const CFilling&) = delete;
        CFilling& operator=(const CFilling&) = delete;

    private:
        CCheckListView& m_view;
    };

    // Row r changed its check box or its selection.
    virtual void OnItemChanged(int row) = 0;
    virtual void OnActivateView() {}

    void focusInEvent(QFocusEvent* event) override;

private:
    void OnCellChanged(QTableWidgetItem* item);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    int m_nFilling = 0;
};
