#pragma once

#include <signal.h>

class CRunContext;

// While it lives, Ctrl+C, SIGTERM and SIGHUP ask the run to stop (its cancel
// request) instead of ending the program at once, so that a compile stops its
// compiler, removes its staging folder and keeps the previous book. The
// handlers before it come back when it goes. One guards at a time.
class CInterruptGuard
{
public:
    explicit CInterruptGuard(CRunContext& run);
    ~CInterruptGuard();
    CInterruptGuard(const CInterruptGuard&) = delete;
    CInterruptGuard& operator=(const CInterruptGuard&) = delete;

private:
    CRunContext& m_run;
    struct sigaction m_previous[3];
};
