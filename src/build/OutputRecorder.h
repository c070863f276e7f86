#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "BuildReport.h"
#include "platform/RunContext.h"
#include "project/BuildMark.h"

// Passes everything a build reports on to the report it was given and keeps
// what it passed, in order (less what a confirmed CUnrepeatedOutput marks):
// what a build with nothing to do reports again. The recorder of the run's
// output for its lifetime, and the log sink from InstallAsLogSink on (what
// is logged before it goes where it went).
class COutputRecorder : public IBuildReport, public CUnrepeatedOutput::IRecorder
{
public:
    COutputRecorder(IBuildReport& report, CRunContext& run);
    ~COutputRecorder() override;
    COutputRecorder(const COutputRecorder&) = delete;
    COutputRecorder& operator=(const COutputRecorder&) = delete;

    void InstallAsLogSink();

    void AppendLog(std::string_view text) override;
    void ShowLog() override { m_report.ShowLog(); }
    void AppendGenerateDoc(std::string_view text) override;
    void ClearShowGenerateDoc() override { m_report.ClearShowGenerateDoc(); }
    void Error(std::string_view gbMessage) override;
    void OnStep(EStep step, CRunContext& run) override { m_report.OnStep(step, run); }

    std::size_t Position() const override { return m_nTaken + m_nKept; }
    void DropFrom(std::size_t position) override;

    // What was kept so far, handed over; what follows is kept anew.
    std::vector<CBuildMark::SChunk> Take();

    // Reports recorded chunks again.
    static void Replay(const std::vector<CBuildMark::SChunk>& chunks, IBuildReport& report);

private:
    void Keep(CBuildMark::EChunk nKind, std::string_view text);

    IBuildReport& m_report;
    CRunContext& m_run;
    std::vector<CBuildMark::SChunk> m_chunks;
    std::size_t m_nKept = 0;  // bytes in m_chunks
    std::size_t m_nTaken = 0; // bytes handed over by Take
    bool m_bSink = false;
    ILogSink* m_pPreviousSink = nullptr;
    CUnrepeatedOutput::IRecorder* m_pPrevious;
};
