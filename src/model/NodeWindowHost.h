#pragma once

// A node remembers the window last opened for it as an opaque handle; only the
// desktop application knows what it names. The model asks the host of the
// node's tree (CContTreeNode::GetWindowHost) whether such a window still
// exists and to close it.
using NodeWindow = void*;

class INodeWindowHost
{
public:
    virtual ~INodeWindowHost() = default;
    virtual bool IsWindow(NodeWindow window) = 0;
    // Sends the window a close request (it may refuse or close later).
    virtual void RequestClose(NodeWindow window) = 0;
};
