#include "NodeWindowKinds.h"

#include "ClassChildFrame.h"
#include "FilesChildFrame.h"
#include "ManualChildFrame.h"
#include "model/ContTreeNode.h"

CNodeChildFrame* CNodeWindowKinds::MakeNodeWindow(CNodeViews& views, CQuillmateDoc& doc,
                                                  CContTreeNode& node)
{
    switch (node.GetKind()) {
    case NODE_KIND_MANUAL:
        return new CManualChildFrame(&views, &doc, &node);
    case NODE_KIND_CLASS:
        return new CClassChildFrame(&views, &doc, &node);
    default:
        return nullptr;
    }
}

CNodeChildFrame* CNodeWindowKinds::MakeFileListWindow(CNodeViews& views, CQuillmateDoc& doc,
                                                      CContTreeNodeManual& chapter)
{
    return new CFilesChildFrame(&views, &doc, &chapter);
}
