#pragma once

#include <functional>
#include <string>

#include <QDockWidget>

class CQuillmateDoc;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// Find in All Pages: looks for a text in the saved pages of the open
// project's book (CBookPages, CPageSearch) and lists each hit with its page,
// line and the line's text; a double-click (or Enter) on a hit asks for the
// page to be opened there. A pane of the main window, below the editors.
class CPageSearchWnd : public QDockWidget
{
    Q_OBJECT

public:
    // `book` gives the open project, or null when none is open.
    explicit CPageSearchWnd(std::function<const CQuillmateDoc*()> book, QWidget* parent = nullptr);

    // Looks for the text in the fields now; the number of hits.
    int Search();

    QLineEdit* GetSearchEdit() const { return m_pSearchEdit; }
    QCheckBox* GetMatchCase() const { return m_pMatchCase; }
    QTreeWidget* GetResults() const { return m_pResults; }
    QLabel* GetStatus() const { return m_pStatus; }

signals:
    // `column` counts characters before the hit; `text` is what was found.
    void HitActivated(const std::string& page, int line, int column, const QString& text,
                      bool bMatchCase);

private:
    void OnActivated(QTreeWidgetItem* item);

    std::function<const CQuillmateDoc*()> m_book;
    QLineEdit* m_pSearchEdit;
    QCheckBox* m_pMatchCase;
    QTreeWidget* m_pResults;
    QLabel* m_pStatus;
    // The project the hits belong to: a hit of a project since closed opens
    // nothing.
    const CQuillmateDoc* m_pSearchedDoc = nullptr;
    QString m_strSearched;
    bool m_bSearchedMatchCase = false;
};
