#include "platform/CancelRequest.h"

namespace {

bool g_bCancelRequested = false;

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
