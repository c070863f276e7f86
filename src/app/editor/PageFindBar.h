#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Find and replace in the page editor's text, below it: Ctrl+F opens the
// find row, Ctrl+H the replace row with it, Escape closes the bar. A search
// goes on at the other end of the page when it reaches one; Replace All is
// one step of the editor's undo.
class CPageFindBar : public QWidget
{
    Q_OBJECT

public:
    explicit CPageFindBar(QPlainTextEdit* editor, QWidget* parent = nullptr);

    // Shows the bar (with the replace row when bReplace) and puts the
    // editor's selection, when it is one line, into the find field.
    void Open(bool bReplace);
    void SetFindText(const QString& text);
    QString GetFindText() const;
    bool IsMatchCase() const;
    void SetMatchCase(bool bMatchCase);

    // Selects the next hit after the cursor (before it when bBackward);
    // false when the page has none.
    bool FindNext(bool bBackward = false);
    // Replaces the selected hit, then selects the next; false when there was
    // nothing to replace and no hit to go to.
    bool ReplaceOne();
    // Replaces every hit; the number replaced.
    int ReplaceAll();

    QLineEdit* GetFindEdit() const { return m_pFindEdit; }
    QLineEdit* GetReplaceEdit() const { return m_pReplaceEdit; }
    QLabel* GetStatus() const { return m_pStatus; }

signals:
    // What the bar looks for changed (empty once it closes).
    void SearchChanged(const QString& text, bool bMatchCase);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Hides the bar and gives the keys back to the text.
    void Close();
    bool IsSelectionHit() const;
    void ShowReplaceRow(bool bShow);
    void OnSearchEdited();

    QPlainTextEdit* m_pEditor;
    QLineEdit* m_pFindEdit;
    QLineEdit* m_pReplaceEdit;
    QCheckBox* m_pMatchCase;
    QPushButton* m_pReplaceButton;
    QPushButton* m_pReplaceAllButton;
    QLabel* m_pReplaceLabel;
    QLabel* m_pStatus;
};
