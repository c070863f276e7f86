#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QUndoStack>

#include "model/ImportFailure.h"

class CContTreeNode;
class CContTreeNodeManual;
class CQuillmateDoc;

// The tree changes the author can take back: each runs the core's contents
// operation as a command on one QUndoStack, and undoing it runs the
// operation that puts the tree back. The commands name nodes by their place
// in the tree (checked against the title and kind), never by address: an
// import replaces classes and functions, and a node that is no longer where
// a command left it makes that command do nothing.
//
// The history belongs to the current project: it starts empty whenever
// another project becomes current or the current one closes.
class CContentsUndo : public QObject
{
    Q_OBJECT

public:
    explicit CContentsUndo(QObject* parent = nullptr);

    QUndoStack& GetStack() { return m_stack; }
    void Clear() { m_stack.clear(); }

    // As CContentsCommands::InsertChapter; null (and no history) when refused.
    CContTreeNodeManual* InsertChapter(CQuillmateDoc& doc, CContTreeNode* selected,
                                       std::unique_ptr<CContTreeNodeManual> node, bool bTopLevel,
                                       std::vector<CImportFailure>* pFailures);
    // As CContentsCommands::ApplyChapterProperties.
    std::vector<CImportFailure> ApplyChapterProperties(CQuillmateDoc& doc,
                                                       CContTreeNodeManual& chapter,
                                                       const CContTreeNodeManual& edited);
    bool DeleteChapter(CQuillmateDoc& doc, CContTreeNode& node);
    // Up, down, drag and drop and paste: to nIndex among its siblings.
    bool MoveTo(CQuillmateDoc& doc, CContTreeNode& node, int nIndex);
    void SortChildren(CQuillmateDoc& doc, CContTreeNode& node);
    bool SetCheck(CQuillmateDoc& doc, CContTreeNode& node, bool bChecked);
    // As CChapterFiles::SetIncluded.
    bool SetIncluded(CQuillmateDoc& doc, CContTreeNodeManual& chapter, int nIndex, bool bInclude);

private:
    // Pushes the command; true when it changed something (and stays).
    bool Push(QUndoCommand* command);

    QUndoStack m_stack;
};
