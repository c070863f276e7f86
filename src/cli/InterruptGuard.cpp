#include "InterruptGuard.h"

#include <atomic>

#include "platform/RunContext.h"

namespace {

constexpr int SIGNALS[3] = {SIGINT, SIGTERM, SIGHUP};

// The run a signal asks to stop: a signal handler has nothing else to go by.
std::atomic<CRunContext*> g_pGuarded{nullptr};
static_assert(std::atomic<CRunContext*>::is_always_lock_free);

void RequestCancel(int)
{
    if (CRunContext* run = g_pGuarded.load())
        run->RequestCancel();
}

} // namespace

CInterruptGuard::CInterruptGuard(CRunContext& run) : m_run(run)
{
    m_run.ClearCancel();
    g_pGuarded.store(&m_run);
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
    g_pGuarded.store(nullptr);
    m_run.ClearCancel();
}
