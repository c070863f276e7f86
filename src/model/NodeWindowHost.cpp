/*
 * Holds one host pointer for the whole program, null until one is installed, which the setter
 * swaps and the getter hands out.
 */
#include "model/NodeWindowHost.h"

namespace {

INodeWindowHost* g_pNodeWindowHost = nullptr;

} // namespace

// Returns the host it replaces, so a caller can install its own for a while and put the earlier
// one back. The host must stay alive while it is installed, as only the pointer is kept.
INodeWindowHost* SetNodeWindowHost(INodeWindowHost* host)
{
    INodeWindowHost* previous = g_pNodeWindowHost;
    g_pNodeWindowHost = host;
    return previous;
}

INodeWindowHost* GetNodeWindowHost()
{
    return g_pNodeWindowHost;
}
