#include "OutputRecorder.h"

#include <algorithm>
#include <utility>

COutputRecorder::COutputRecorder(IBuildReport& report, CRunContext& run)
    : m_report(report), m_run(run), m_pPrevious(run.SetRecorder(this))
{
}

COutputRecorder::~COutputRecorder()
{
    m_run.SetRecorder(m_pPrevious);
    if (m_bSink)
        SetLogSink(m_pPreviousSink);
}

void COutputRecorder::InstallAsLogSink()
{
    if (!m_bSink)
        m_pPreviousSink = SetLogSink(this);
    m_bSink = true;
}

void COutputRecorder::AppendLog(std::string_view text)
{
    Keep(CBuildMark::CHUNK_LOG, text);
    m_report.AppendLog(text);
}

void COutputRecorder::AppendGenerateDoc(std::string_view text)
{
    Keep(CBuildMark::CHUNK_GENERATE_DOC, text);
    m_report.AppendGenerateDoc(text);
}

void COutputRecorder::Error(std::string_view gbMessage)
{
    Keep(CBuildMark::CHUNK_ERROR, gbMessage);
    m_report.Error(gbMessage);
}

void COutputRecorder::DropFrom(std::size_t position)
{
    // What was handed over already stays with its taker; a chunk is one
    // report, so only whole ones are dropped.
    while (m_nTaken + m_nKept > position && !m_chunks.empty() &&
           m_nTaken + m_nKept - m_chunks.back().bytes.size() >= position) {
        m_nKept -= m_chunks.back().bytes.size();
        m_chunks.pop_back();
    }
}

void COutputRecorder::Keep(CBuildMark::EChunk nKind, std::string_view text)
{
    m_chunks.push_back({nKind, std::string(text)});
    m_nKept += text.size();
}

std::vector<CBuildMark::SChunk> COutputRecorder::Take()
{
    m_nTaken += std::exchange(m_nKept, 0);
    return std::exchange(m_chunks, {});
}

void COutputRecorder::Replay(const std::vector<CBuildMark::SChunk>& chunks, IBuildReport& report)
{
    for (const CBuildMark::SChunk& chunk : chunks) {
        switch (chunk.nKind) {
        case CBuildMark::CHUNK_LOG:
            report.AppendLog(chunk.bytes);
            break;
        case CBuildMark::CHUNK_GENERATE_DOC:
            report.AppendGenerateDoc(chunk.bytes);
            break;
        case CBuildMark::CHUNK_ERROR:
            report.Error(chunk.bytes);
            break;
        }
    }
}
