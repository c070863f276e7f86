#pragma once

class CContTreeNode;
class CContentsUndo;
class CQuillmateDoc;
class QString;
class QWidget;

// Delete: a chapter goes, with all below it, through the undo history once
// the author confirms over `parent`. Classes and functions are refused with
// a note: they come back with the next import of their chapter, and what the
// author can do instead is leave them out.
class CNodeDeleteFlow
{
public:
    CNodeDeleteFlow(QWidget* parent, CQuillmateDoc& doc, CContentsUndo& undo);

    // `shown` names the node as its item does (a function with its class).
    void Run(CContTreeNode& node, const QString& shown);

private:
    QWidget* m_pParent;
    CQuillmateDoc& m_doc;
    CContentsUndo& m_undo;
};
