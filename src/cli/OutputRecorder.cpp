/*
 * Copies a command's output while passing it on: each write to Out or Err reaches a CBuffer, which
 * gives the bytes to Keep and then to the real stream. Both buffers fill one chunk list, which
 * preserves the order between the streams. Positions count recorded bytes, handed over plus still
 * kept. Recorders must end in reverse order of creation, since each destructor reinstalls the one
 * found at construction.
 */
#include "OutputRecorder.h"

#include <algorithm>
#include <utility>

#include "platform/UnrepeatedOutput.h"

COutputRecorder::COutputRecorder(std::ostream& out, std::ostream& err)
    : m_outBuffer(*this, out, false), m_errBuffer(*this, err, true), m_out(&m_outBuffer),
      m_err(&m_errBuffer), m_pPrevious(CUnrepeatedOutput::SetRecorder(this))
{
}

COutputRecorder::~COutputRecorder()
{
    CUnrepeatedOutput::SetRecorder(m_pPrevious);
}

void COutputRecorder::DropFrom(std::size_t position)
{
    // What was handed over already stays with its taker.
    while (m_nTaken + m_nKept > position && !m_chunks.empty()) {
        std::string& bytes = m_chunks.back().bytes;
        // Cuts from the end: with chunks of 5 and 4 bytes and none taken, DropFrom(3) removes the
        // second whole, then trims the first to 3.
        const std::size_t excess = std::min(m_nTaken + m_nKept - position, bytes.size());
        bytes.resize(bytes.size() - excess);
        m_nKept -= excess;
        if (bytes.empty())
            m_chunks.pop_back();
    }
}

void COutputRecorder::Keep(bool bError, const char* s, std::size_t n)
{
    if (!m_bRecording || n == 0)
        return;
    // A new chunk starts only when the stream changes; neighbouring writes to the same stream
    // merge.
    if (m_chunks.empty() || m_chunks.back().bError != bError)
        m_chunks.push_back({bError, {}});
    m_chunks.back().bytes.append(s, n);
    m_nKept += n;
}

std::vector<CBuildMark::SChunk> COutputRecorder::Take()
{
    // Moving the count over keeps Position the same before and after, so positions noted earlier
    // still hold.
    m_nTaken += std::exchange(m_nKept, 0);
    return std::exchange(m_chunks, {});
}

void COutputRecorder::Replay(const std::vector<CBuildMark::SChunk>& chunks, std::ostream& out,
                             std::ostream& err)
{
    for (const CBuildMark::SChunk& chunk : chunks) {
        // An error goes out after the progress before it, as it did.
        if (chunk.bError)
            out.flush();
        (chunk.bError ? err : out) << chunk.bytes;
        if (chunk.bError)
            err.flush();
    }
}

COutputRecorder::CBuffer::int_type COutputRecorder::CBuffer::overflow(int_type ch)
{
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    // The buffer sets no put area, so single characters arrive here at once.
    m_owner.Keep(m_bError, &c, 1);
    m_target.put(c);
    return m_target ? ch : traits_type::eof();
}

std::streamsize COutputRecorder::CBuffer::xsputn(const char* s, std::streamsize n)
{
    m_owner.Keep(m_bError, s, static_cast<std::size_t>(n));
    m_target.write(s, n);
    return m_target ? n : 0;
}

int COutputRecorder::CBuffer::sync()
{
    m_target.flush();
    return m_target ? 0 : -1;
}
