#pragma once

#include "NodeWindowMaker.h"

// The node windows there are: the two-pane class window of a chapter, the
// member window of a class and the file list window of a chapter.
class CNodeWindowKinds : public INodeWindowMaker
{
public:
    CNodeChildFrame* MakeNodeWindow(CNodeViews& views, CQuillmateDoc& doc,
                                    CContTreeNode& node) override;
    CNodeChildFrame* MakeFileListWindow(CNodeViews& views, CQuillmateDoc& doc,
                                        CContTreeNodeManual& chapter) override;
};
