/*
 * Puts itself in front of the installed log sink, records each AppendLog piece and forwards all
 * calls to the earlier sink, if there is one. Destruction reinstalls that sink, so nested captures
 * must end in reverse order.
 */
#include "platform/LogCapture.h"

CLogCapture::CLogCapture() : m_pPrevious(SetLogSink(this)) {}

CLogCapture::~CLogCapture()
{
    SetLogSink(m_pPrevious);
}

void CLogCapture::Replay(const std::vector<std::string>& pieces)
{
    // Writes to the sink installed now, so a live capture records the pieces again.
    if (ILogSink* sink = GetLogSink()) {
        for (const std::string& piece : pieces)
            sink->AppendLog(piece);
    }
}

void CLogCapture::AppendLog(std::string_view text)
{
    m_pieces.emplace_back(text);
    if (m_pPrevious != nullptr)
        m_pPrevious->AppendLog(text);
}

void CLogCapture::ShowLog()
{
    if (m_pPrevious != nullptr)
        m_pPrevious->ShowLog();
}

void CLogCapture::AppendGenerateDoc(std::string_view text)
{
    if (m_pPrevious != nullptr)
        m_pPrevious->AppendGenerateDoc(text);
}

void CLogCapture::ClearShowGenerateDoc()
{
    if (m_pPrevious != nullptr)
        m_pPrevious->ClearShowGenerateDoc();
}
