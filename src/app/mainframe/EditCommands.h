#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class CContentsTreeView;
class CContentsUndo;

// The Edit menu's Undo, Redo, Cut, Copy and Paste. A text box with the
// focus has them for its text; anywhere else Undo and Redo take back and
// make again the last change of the contents tree (CContentsUndo), and with
// the tree focused Cut and Paste move a node among its siblings.
class CEditCommands
{
public:
    CEditCommands(CContentsUndo& undo, CContentsTreeView* tree);

    bool IsEnabled(int nId) const;
    void Run(int nId);
    // Undo and Redo are shown while the focus keeps a history: a text box
    // that can be edited, or, with a project open, the tree's.
    bool IsUndoOffered(bool bProject) const;
    // The menu text of Undo or Redo: it names the tree change it acts on.
    QString GetText(int nId) const;
    // The focus moved; a menu opened with the keyboard takes it for a while
    // without changing where the commands act.
    void NoteFocus(QWidget* focus);

private:
    // An editable text box with the focus keeps its own history of typing.
    static bool IsTextHistoryFocused();
    // Undo or Redo of the tree's history.
    static bool IsTreeHistoryCommand(int nId);
    bool IsTreeFocused() const;

    CContentsUndo& m_undo;
    CContentsTreeView* m_pTree;
    QPointer<QWidget> m_pFocus;
};
