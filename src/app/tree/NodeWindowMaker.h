#pragma once

class CContTreeNode;
class CContTreeNodeManual;
class CNodeChildFrame;
class CNodeViews;
class CQuillmateDoc;

// Makes the windows of a project's nodes for the window set (CNodeViews),
// which opens, finds and closes them without knowing their kinds: the
// windows listen to the hub, and the hub includes none of them.
class INodeWindowMaker
{
public:
    virtual ~INodeWindowMaker() = default;
    // The two-pane class window of a chapter, the member window of a class;
    // null for other kinds.
    virtual CNodeChildFrame* MakeNodeWindow(CNodeViews& views, CQuillmateDoc& doc,
                                            CContTreeNode& node) = 0;
    virtual CNodeChildFrame* MakeFileListWindow(CNodeViews& views, CQuillmateDoc& doc,
                                                CContTreeNodeManual& chapter) = 0;
};
