#include "platform/HeldOutput.h"

CHeldOutput::~CHeldOutput()
{
    Uninstall();
}

void CHeldOutput::Install()
{
    if (m_bInstalled)
        return;
    m_pSink = SetLogSink(this);
    m_bInstalled = true;
}

void CHeldOutput::Uninstall()
{
    if (!m_bInstalled)
        return;
    m_nPoints = 0;
    PassLines();
    if (GetLogSink() == this)
        SetLogSink(m_pSink);
    m_bInstalled = false;
}

bool CHeldOutput::CountsHeld() const
{
    return m_pRecorder != nullptr && m_pSink != nullptr &&
           dynamic_cast<ILogSink*>(m_pRecorder) == m_pSink;
}

void CHeldOutput::AddPoint()
{
    Install();
    m_held.push_back({HELD_POINT, std::string(), false});
    ++m_nPoints;
}

void CHeldOutput::PassPoint(const std::function<void()>& settle)
{
    PassLines();
    ++m_nThrough;
    try {
        settle();
    } catch (...) {
        --m_nThrough;
        throw;
    }
    --m_nThrough;
    if (!m_held.empty() && m_held.front().nKind == HELD_POINT) {
        m_held.pop_front();
        --m_nPoints;
    }
    PassLines();
}

void CHeldOutput::PassLines()
{
    while (!m_held.empty() && (m_nPoints == 0 || m_held.front().nKind != HELD_POINT)) {
        const SHeld held = std::move(m_held.front());
        m_held.pop_front();
        if (held.nKind == HELD_POINT)
            continue;
        if (held.bRecorded)
            m_nHeldBytes -= held.strText.size();
        PassOn(held);
    }
}

void CHeldOutput::PassOn(const SHeld& held)
{
    if (m_pSink == nullptr)
        return;
    const bool bUnrecorded = !held.bRecorded && CountsHeld();
    const std::size_t nFrom = bUnrecorded ? m_pRecorder->Position() : 0;
    switch (held.nKind) {
    case HELD_LOG:
        m_pSink->AppendLog(held.strText);
        break;
    case HELD_GENERATE_DOC:
        m_pSink->AppendGenerateDoc(held.strText);
        break;
    case HELD_SHOW_LOG:
        m_pSink->ShowLog();
        break;
    case HELD_CLEAR_SHOW:
        m_pSink->ClearShowGenerateDoc();
        break;
    case HELD_POINT:
        break;
    }
    if (bUnrecorded)
        m_pRecorder->DropFrom(nFrom);
}

void CHeldOutput::Hold(EKind nKind, std::string_view text)
{
    if (m_held.empty() || m_nThrough > 0) {
        PassOn({nKind, std::string(text), true, 0});
        return;
    }
    m_held.push_back({nKind, std::string(text), true, Position()});
    m_nHeldBytes += text.size();
}

void CHeldOutput::AppendLog(std::string_view text)
{
    Hold(HELD_LOG, text);
}

void CHeldOutput::ShowLog()
{
    Hold(HELD_SHOW_LOG, {});
}

void CHeldOutput::AppendGenerateDoc(std::string_view text)
{
    Hold(HELD_GENERATE_DOC, text);
}

void CHeldOutput::ClearShowGenerateDoc()
{
    Hold(HELD_CLEAR_SHOW, {});
}

std::size_t CHeldOutput::Position() const
{
    if (m_pRecorder == nullptr)
        return 0;
    if (!CountsHeld())
        return m_pRecorder->Position();
    return m_pRecorder->Position() + m_nDropped + m_nHeldBytes;
}

std::size_t CHeldOutput::DroppedBefore(std::size_t position) const
{
    std::size_t nBytes = 0;
    for (auto it = m_dropped.begin(); it != m_dropped.end() && it->first < position; ++it)
        nBytes += it->second;
    return nBytes;
}

void CHeldOutput::DropFrom(std::size_t position)
{
    if (m_pRecorder == nullptr)
        return;
    if (!CountsHeld()) {
        m_pRecorder->DropFrom(position);
        return;
    }
    const std::size_t nRecorded = m_pRecorder->Position();
    // What was passed on from `position` on: the scope's own lines, since
    // passing a point is its moment in the output and lines held after it
    // come later.
    if (position < nRecorded + m_nDropped) {
        const std::size_t nBefore = DroppedBefore(position);
        if (position - std::min(position, nBefore) < nRecorded) {
            m_pRecorder->DropFrom(position - nBefore);
            const std::size_t nGone = nRecorded - m_pRecorder->Position();
            if (nGone > 0) {
                m_dropped[position] += nGone;
                m_nDropped += nGone;
            }
        }
    }
    if (m_nThrough > 0)
        return;
    // Made at once while lines wait: its own lines are held.
    for (SHeld& held : m_held) {
        if (!held.bRecorded || held.nKind == HELD_POINT || held.nAt < position)
            continue;
        held.bRecorded = false;
        m_nHeldBytes -= held.strText.size();
        m_dropped[held.nAt] += held.strText.size();
        m_nDropped += held.strText.size();
    }
}
