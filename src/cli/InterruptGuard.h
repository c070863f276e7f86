#pragma once

#include <signal.h>

// While it lives, Ctrl+C, SIGTERM and SIGHUP ask the running operation to
// stop (CCancelRequest) instead of ending the program at once, so that a
// compile stops its compiler, removes its staging folder and keeps the
// previous book. The handlers before it come back when it goes.
class CInterruptGuard
{
public:
    CInterruptGuard();
    ~CInterruptGuard();
    CInterruptGuard(const CInterruptGuard&) = delete;
    CInterruptGuard& operator=(const CInterruptGuard&) = delete;

private:
    struct sigaction m_previous[3];
};
