#include "CliBuildReport.h"

#include "CliLogSink.h"
#include "CliSupport.h"

void CCliBuildReport::AppendLog(std::string_view text)
{
    CCliLogSink::Print(m_out, m_err, text);
}

void CCliBuildReport::AppendGenerateDoc(std::string_view text)
{
    CCliLogSink::Print(m_out, m_err, text);
}

void CCliBuildReport::Error(std::string_view gbMessage)
{
    // After the progress before it, as a log line's error goes out.
    m_out.flush();
    PrintError(m_err, gbMessage);
    m_err.flush();
}

void CCliBuildReport::OnStep(EStep step, CRunContext& run)
{
    if (step == STEP_COMPILE)
        m_interrupt.emplace(run);
    else if (step == STEP_DONE)
        m_interrupt.reset();
}
