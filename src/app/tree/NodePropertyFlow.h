#pragma once

#include <functional>

class CContTreeNode;
class CContTreeNodeManual;
class CContentsUndo;
class CQuillmateDoc;
class QWidget;

// Insert and Properties: the node property dialog over `parent`, and the
// change it asks for through the undo history. The chapter is imported
// (again) while the Cancel button shows; files it could not read are
// reported after.
class CNodePropertyFlow
{
public:
    CNodePropertyFlow(QWidget* parent, CQuillmateDoc& doc, CContentsUndo& undo);

    // A new chapter in `chapter` (null: the top level). `inserted` is called
    // with the new chapter before any failures are reported, so that the
    // author reads them beside it.
    void Insert(CContTreeNode* chapter,
                const std::function<void(const CContTreeNodeManual&)>& inserted);
    // The chapter's own properties, edited on a copy and applied when the
    // dialog is accepted.
    void Edit(CContTreeNodeManual& chapter);

private:
    QWidget* m_pParent;
    CQuillmateDoc& m_doc;
    CContentsUndo& m_undo;
};
