#include "platform/CancelRequest.h"

#include <atomic>

namespace {

// Set from a signal handler too: a lock-free atomic is safe there.
std::atomic<bool> g_bCancelRequested{false};

} // namespace

void CCancelRequest::Set()
{
    g_bCancelRequested = true;
}

void CCancelRequest::Clear()
{
    g_bCancelRequested = false;
}

bool CCancelRequest::IsSet()
{
    return g_bCancelRequested;
}
