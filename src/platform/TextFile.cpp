/*
 * Turns "\n" into CR LF on the way to one of four targets: a stdio stream, memory, a sink fed from
 * memory, or a bare byte count. Each opening call first closes the previous target, and Write then
 * picks the branch from the flags that call set. Failures gather in m_bGood, which stays false
 * until the next opening, so a caller may write freely and ask once at Close.
 */
#include "platform/TextFile.h"

#include <cstdarg>
#include <cstring>

#include "platform/FileSystem.h"

CTextFile::~CTextFile()
{
    Close();
}

bool CTextFile::Open(std::string_view winPath)
{
    Close();
    m_bGood = true;
    m_pFile = OpenFile(winPath, "wb");
    if (m_pFile == nullptr)
        return false;
    m_bOwned = true;
    // Pages and help files are written in many small pieces.
    std::setvbuf(m_pFile, nullptr, _IOFBF, 64 * 1024);
    return true;
}

void CTextFile::Attach(std::FILE* stream)
{
    Close();
    m_bGood = true;
    m_pFile = stream;
    m_bOwned = false;
}

void CTextFile::OpenMemory(std::size_t nReserve)
{
    Close();
    m_bGood = true;
    m_bMemory = true;
    m_memory.clear();
    m_memory.reserve(nReserve);
}

void CTextFile::OpenSink(std::function<bool(std::string_view)> sink)
{
    // The room beyond one piece lets a write of up to 4096 bytes cross the limit without the
    // buffer growing.
    OpenMemory(SINK_PIECE_SIZE + 4096);
    m_sink = std::move(sink);
}

void CTextFile::FlushSink()
{
    // After a refused piece the sink is not called again. The buffer is emptied even so, which
    // keeps its size bounded.
    if (m_bGood && !m_memory.empty() && !m_sink(m_memory))
        m_bGood = false;
    m_memory.clear();
}

void CTextFile::OpenCounter()
{
    OpenMemory();
    m_bCountOnly = true;
    m_nCount = 0;
}

void CTextFile::Write(std::string_view text)
{
    if (m_bCountOnly) {
        m_nCount += text.size();
        // One more byte for the CR of each line end: "a\nb\n" has 4 bytes and counts as 6.
        for (std::size_t nl = text.find('\n'); nl != std::string_view::npos;
             nl = text.find('\n', nl + 1))
            ++m_nCount;
        return;
    }
    if (m_bMemory) {
        // The same CR LF as below, without a stdio call per line.
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos) {
                m_memory.append(text.substr(pos));
                break;
            }
            m_memory.append(text.substr(pos, nl - pos));
            m_memory.append("\r\n", 2);
            pos = nl + 1;
        }
        // Checked after the whole text is appended, so a piece can be longer than SINK_PIECE_SIZE.
        if (m_sink && m_memory.size() >= SINK_PIECE_SIZE)
            FlushSink();
        return;
    }
    if (m_pFile == nullptr) {
        m_bGood = false;
        return;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', left));
        std::size_t chunk = nl != nullptr ? static_cast<std::size_t>(nl - p) : left;
        if (chunk > 0 && std::fwrite(p, 1, chunk, m_pFile) != chunk)
            m_bGood = false;
        if (nl == nullptr)
            break;
        if (std::fwrite("\r\n", 1, 2, m_pFile) != 2)
            m_bGood = false;
        p += chunk + 1;
        left -= chunk + 1;
    }
}

void CTextFile::WriteFormat(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args; a second pass needs its own copy.
    va_copy(again, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        m_bGood = false;
        return;
    }
    // n leaves out the closing zero: 511 characters fit the buffer, 512 take the second pass.
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        va_end(again);
        Write(std::string_view(buffer, static_cast<std::size_t>(n)));
        return;
    }
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(static_cast<std::size_t>(n));
    Write(text);
}

bool CTextFile::Close()
{
    // The last piece must go out before the sink is dropped; a sink left in place would also
    // receive what a later OpenMemory collects.
    if (m_sink) {
        FlushSink();
        m_sink = nullptr;
    }
    // Memory stays readable after closing.
    m_bMemory = false;
    m_bCountOnly = false;
    if (m_pFile == nullptr)
        return m_bGood;
    if (m_bOwned) {
        if (std::fclose(m_pFile) != 0)
            m_bGood = false;
    } else if (std::fflush(m_pFile) != 0) {
        m_bGood = false;
    }
    m_pFile = nullptr;
    m_bOwned = false;
    return m_bGood;
}
