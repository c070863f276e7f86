#pragma once

#include "model/PageWriter.h"

class CContTreeNode;
class CContTreeNodeManual;
class CQuillmateDoc;

// What the contents operations (CContentsCommands, CChapterFiles, the help
// files) tell of each change they made to a project's tree, once it is made.
// A project has at most one observer (CQuillmateDoc::SetContentsObserver);
// the desktop's hub is one, and turns each call into a signal. Nodes handed
// over are alive for the call, except a removed one: that is gone, and its
// address only tells which item showed it. `doc` is the project changed.
class IContentsObserver
{
public:
    virtual ~IContentsObserver() = default;

    // A chapter now stands below its parent (inserted, or put back).
    virtual void OnNodeAdded(CQuillmateDoc& doc, CContTreeNode& node) = 0;
    // The node was taken from `parent` and is no longer in the tree.
    virtual void OnNodeRemoved(CQuillmateDoc& doc, CContTreeNode& parent,
                               const CContTreeNode* removed) = 0;
    // The node stands at another place among its siblings.
    virtual void OnNodeMoved(CQuillmateDoc& doc, CContTreeNode& node) = 0;
    // The node's children were put into another order (sorted, or put back).
    virtual void OnChildrenReordered(CQuillmateDoc& doc, CContTreeNode& parent) = 0;
    // A chapter's title or other properties changed.
    virtual void OnNodeRenamed(CQuillmateDoc& doc, CContTreeNode& node) = 0;
    virtual void OnNodeChecked(CQuillmateDoc& doc, CContTreeNode& node) = 0;
    // The chapter's classes and functions were imported again: any node below
    // it may have been replaced.
    virtual void OnChapterImported(CQuillmateDoc& doc, CContTreeNodeManual& chapter) = 0;
    // The chapter's list of source files changed (a file included or left
    // out) without an import.
    virtual void OnSourceFilesChanged(CQuillmateDoc& doc, CContTreeNodeManual& chapter) = 0;
    // The pages of the node's subtree were generated, with these counts.
    virtual void OnPagesWritten(CQuillmateDoc& doc, CContTreeNode& node,
                                const CPageWriter::SCounts& counts) = 0;
    // The help project's files were written.
    virtual void OnHelpFilesWritten(CQuillmateDoc& doc) = 0;
};
