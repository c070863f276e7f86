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
    m_marks.clear();
}

bool CHeldOutput::CountsHeld() const
{
    return m_pRecorder != nullptr && m_pSink != nullptr &&
           dynamic_cast<ILogSink*>(m_pRecorder) == m_pSink;
}

void CHeldOutput::AddPoint()
{
    Install();
    m_held.push_back({HELD_POINT, std::string(), false, 0});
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
        PassOn(held);
    }
}

void CHeldOutput::PassOn(const SHeld& held)
{
    if (held.nKind == HELD_MARK) {
        m_marks[held.nMark] = m_pRecorder != nullptr ? m_pRecorder->Position() : 0;
        return;
    }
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
    case HELD_MARK:
        break;
    }
    if (bUnrecorded)
        m_pRecorder->DropFrom(nFrom);
}

void CHeldOutput::Hold(EKind nKind, std::string_view text)
{
    SHeld held{nKind, std::string(text), true, 0};
    if (m_held.empty() || m_nThrough > 0) {
        PassOn(held);
        return;
    }
    m_held.push_back(std::move(held));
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
    if (m_held.empty() || m_nThrough > 0)
        return m_pRecorder->Position();
    // What comes before the lines logged from now on is not all known: the
    // place is taken when this mark is passed on.
    m_marks.push_back(UNPASSED);
    m_held.push_back({HELD_MARK, std::string(), false, m_marks.size() - 1});
    return MARK_BIT | (m_marks.size() - 1);
}

void CHeldOutput::DropFrom(std::size_t position)
{
    if (m_pRecorder == nullptr)
        return;
    auto held = m_held.begin();
    if ((position & MARK_BIT) != 0) {
        const std::size_t nMark = position & ~MARK_BIT;
        if (nMark >= m_marks.size())
            return;
        if (m_marks[nMark] == UNPASSED) {
            // Its lines are all held still: they go on unrecorded.
            while (held != m_held.end() && !(held->nKind == HELD_MARK && held->nMark == nMark))
                ++held;
        } else {
            position = m_marks[nMark];
        }
    }
    if ((position & MARK_BIT) == 0)
        m_pRecorder->DropFrom(position);
    // Passing a point is its moment in the output: what is held after it
    // comes later. Otherwise the scope's lines logged since are held.
    if (m_nThrough > 0 || !CountsHeld())
        return;
    for (; held != m_held.end(); ++held)
        held->bRecorded = false;
}
