#include "EditCommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "AppText.h"
#include "CommandIds.h"
#include "ContentsTreeView.h"
#include "ContentsUndo.h"

namespace {

// What a text box offers of the command.
template <typename Edit> bool IsTextCommandEnabled(const Edit& edit, bool bSelection, int nId)
{
    switch (nId) {
    case ID_EDIT_COPY:
        return bSelection;
    case ID_EDIT_CUT:
        return bSelection && !edit.isReadOnly();
    case ID_EDIT_PASTE:
        return !edit.isReadOnly();
    case ID_EDIT_UNDO:
        return !edit.isReadOnly() && edit.document()->isUndoAvailable();
    case ID_EDIT_REDO:
        return !edit.isReadOnly() && edit.document()->isRedoAvailable();
    }
    return false;
}

template <typename Edit> void RunTextCommand(Edit& edit, int nId)
{
    switch (nId) {
    case ID_EDIT_COPY:
        edit.copy();
        break;
    case ID_EDIT_CUT:
        edit.cut();
        break;
    case ID_EDIT_PASTE:
        edit.paste();
        break;
    case ID_EDIT_UNDO:
        edit.undo();
        break;
    case ID_EDIT_REDO:
        edit.redo();
        break;
    }
}

} // namespace

CEditCommands::CEditCommands(CContentsUndo& undo, CContentsTreeView* tree)
    : m_undo(undo), m_pTree(tree)
{
}

bool CEditCommands::IsTextHistoryFocused()
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return !line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return !plain->isReadOnly() && plain->isUndoRedoEnabled();
    if (auto* rich = qobject_cast<QTextEdit*>(focus))
        return !rich->isReadOnly() && rich->isUndoRedoEnabled();
    return false;
}

bool CEditCommands::IsTreeHistoryCommand(int nId)
{
    return (nId == ID_EDIT_UNDO || nId == ID_EDIT_REDO) && !IsTextHistoryFocused();
}

void CEditCommands::NoteFocus(QWidget* focus)
{
    if (qobject_cast<QMenuBar*>(focus) == nullptr && qobject_cast<QMenu*>(focus) == nullptr)
        m_pFocus = focus;
}

bool CEditCommands::IsTreeFocused() const
{
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QMenuBar*>(focus) != nullptr || qobject_cast<QMenu*>(focus) != nullptr)
        focus = m_pFocus;
    return m_pTree != nullptr && focus == m_pTree;
}

bool CEditCommands::IsEnabled(int nId) const
{
    if (IsTreeHistoryCommand(nId))
        return nId == ID_EDIT_UNDO ? m_undo.GetStack().canUndo() : m_undo.GetStack().canRedo();
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        switch (nId) {
        case ID_EDIT_COPY:
            return line->hasSelectedText();
        case ID_EDIT_CUT:
            return line->hasSelectedText() && !line->isReadOnly();
        case ID_EDIT_PASTE:
            return !line->isReadOnly();
        case ID_EDIT_UNDO:
            return line->isUndoAvailable();
        case ID_EDIT_REDO:
            return line->isRedoAvailable();
        }
        return false;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return IsTextCommandEnabled(*plain, plain->textCursor().hasSelection(), nId);
    if (auto* rich = qobject_cast<QTextEdit*>(focus))
        return IsTextCommandEnabled(*rich, rich->textCursor().hasSelection(), nId);
    switch (nId) {
    case ID_EDIT_CUT:
        return IsTreeFocused() && m_pTree->CanCut();
    case ID_EDIT_PASTE:
        return IsTreeFocused() && m_pTree->CanPaste();
    }
    return false;
}

void CEditCommands::Run(int nId)
{
    if (!IsEnabled(nId))
        return;
    if (IsTreeHistoryCommand(nId)) {
        if (nId == ID_EDIT_UNDO)
            m_undo.GetStack().undo();
        else
            m_undo.GetStack().redo();
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        RunTextCommand(*line, nId);
        return;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        RunTextCommand(*plain, nId);
        return;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
        RunTextCommand(*rich, nId);
        return;
    }
    switch (nId) {
    case ID_EDIT_CUT:
        m_pTree->OnCut();
        break;
    case ID_EDIT_PASTE:
        m_pTree->OnPaste();
        break;
    }
}

bool CEditCommands::IsUndoOffered(bool bProject) const
{
    return IsTextHistoryFocused() || bProject;
}

QString CEditCommands::GetText(int nId) const
{
    const bool bUndo = nId == ID_EDIT_UNDO;
    const QString what = !IsTreeHistoryCommand(nId) ? QString()
                                                    : (bUndo ? m_undo.GetStack().undoText()
                                                             : m_undo.GetStack().redoText());
    if (what.isEmpty())
        return Tr(bUndo ? TXT_CMD_EDIT_UNDO : TXT_CMD_EDIT_REDO);
    return Tr(bUndo ? TXT_CMD_EDIT_UNDO_WHAT : TXT_CMD_EDIT_REDO_WHAT).arg(what);
}
