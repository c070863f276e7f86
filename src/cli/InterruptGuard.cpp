/*
 * Turns three termination signals into a cancel request for the guard's lifetime, then restores
 * the earlier handlers.
 */
#include "InterruptGuard.h"

#include "platform/CancelRequest.h"

namespace {

constexpr int SIGNALS[3] = {SIGINT, SIGTERM, SIGHUP};

void RequestCancel(int)
{
    CCancelRequest::Set();
}

} // namespace

CInterruptGuard::CInterruptGuard()
{
    // Cleared before the handlers are installed, so that a signal they catch is not wiped out.
    CCancelRequest::Clear();
    struct sigaction action = {};
    action.sa_handler = RequestCancel;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i)
        sigaction(SIGNALS[i], &action, &m_previous[i]);
}

CInterruptGuard::~CInterruptGuard()
{
    for (int i = 0; i < 3; ++i)
        sigaction(SIGNALS[i], &m_previous[i], nullptr);
    CCancelRequest::Clear();
}
