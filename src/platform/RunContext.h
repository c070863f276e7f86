#pragma once

#include <atomic>

#include "platform/UnrepeatedOutput.h"

// What one run (a command of the command line, a command of the desktop
// program) hands to the core code it calls, instead of state of the whole
// process: its request to stop, and who keeps the record of its output. The
// import looks at the request between files, the generation between pages,
// the compiler while it runs; a run starts without a request and leaves none.
class CRunContext
{
public:
    // From any thread, or from a signal handler (a lock-free atomic).
    void RequestCancel() { m_bCancel.store(true); }
    void ClearCancel() { m_bCancel.store(false); }
    bool IsCancelRequested() const { return m_bCancel.load(); }

    CUnrepeatedOutput::IRecorder* GetRecorder() const { return m_pRecorder; }
    // Installs a recorder (not owned); the previous one is returned.
    CUnrepeatedOutput::IRecorder* SetRecorder(CUnrepeatedOutput::IRecorder* pRecorder)
    {
        CUnrepeatedOutput::IRecorder* previous = m_pRecorder;
        m_pRecorder = pRecorder;
        return previous;
    }

private:
    std::atomic<bool> m_bCancel{false};
    CUnrepeatedOutput::IRecorder* m_pRecorder = nullptr;
};

static_assert(std::atomic<bool>::is_always_lock_free);
