#include "LongRun.h"

#include "LogPanes.h"
#include "platform/LogSink.h"

namespace {

// The run belongs to the panes its log lines go to; without them (a test
// that made no main window) there is nothing to keep painted.
CLogPanes* GetRunPanes()
{
    return dynamic_cast<CLogPanes*>(GetLogSink());
}

} // namespace

CLongRun::CLongRun(bool bCancellable) : m_pPanes(GetRunPanes())
{
    if (m_pPanes != nullptr)
        m_pPanes->BeginLongRun(bCancellable);
}

CLongRun::~CLongRun()
{
    if (m_pPanes != nullptr)
        m_pPanes->EndLongRun();
}
