#pragma once

class CContTreeNode;

// The notification that the windows of a project send each other, always
// synchronously and always with a code and an optional node (on Windows the
// private window message 0x4001). Here a window that understands it derives
// from INodeNotifyTarget; CNodeViews::SendNotify delivers it, and a window
// that does not derive, or does not handle the code, answers null.
//
// Codes, receivers and senders:
//   NOTIFY_ACTIVATE (3)    two-pane class window, member window and file list
//                          window: come to the front. Sent by OpenNodeView and
//                          OpenFileListView when the node's window is open.
//   NOTIFY_RELOAD (6)      member list: reload (sent by the two-pane class
//                          window to its right-hand pane).
//   NOTIFY_CLEAR (7)       not sent any more; the contents tree hears of a
//                          project closed through the hub (CNodeViews).
//   NOTIFY_GET_CLASS (8)   member window: answers its class node; two-pane class
//                          window: answers its current class. Asked by the member
//                          list.
//   NOTIFY_SET_CLASS (9)   two-pane class window: the given class (or null)
//                          becomes current; when it changes, the member pane is
//                          reloaded with code 6 and the caption rewritten. Sent
//                          by the class list.
enum
{
    NOTIFY_ACTIVATE = 3,
    NOTIFY_RELOAD = 6,
    NOTIFY_CLEAR = 7,
    NOTIFY_GET_CLASS = 8,
    NOTIFY_SET_CLASS = 9,
};

// The update hints of the views (CNodeViews::UpdateAllViews), the contents
// tree among them: rebuild everything, or only the subtrees whose nodes carry
// the refresh mark (CNodeViews::UpdateSubtreeViews).
enum
{
    HINT_ALL = 0,
    HINT_MARKED = 5,
};

class INodeNotifyTarget
{
public:
    virtual ~INodeNotifyTarget() = default;
    virtual CContTreeNode* OnNodeNotify(int nCode, CContTreeNode* node) = 0;
};
