#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "InterruptGuard.h"
#include "build/BuildReport.h"

// Prints what a build reports as the command line prints a log sink's lines
// (CCliLogSink) and its own failures (PrintError); while the compiler runs,
// an interrupt asks it to stop (CInterruptGuard).
class CCliBuildReport : public IBuildReport
{
public:
    CCliBuildReport(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}
    ~CCliBuildReport() override { m_out.flush(); }
    CCliBuildReport(const CCliBuildReport&) = delete;
    CCliBuildReport& operator=(const CCliBuildReport&) = delete;

    void AppendLog(std::string_view text) override;
    void ShowLog() override {}
    void AppendGenerateDoc(std::string_view text) override;
    void ClearShowGenerateDoc() override {}
    void Error(std::string_view gbMessage) override;
    void OnStep(EStep step, CRunContext& run) override;

private:
    std::ostream& m_out;
    std::ostream& m_err;
    std::optional<CInterruptGuard> m_interrupt;
};
