#include "CliLogSink.h"

#include <string>

#include "CliSupport.h"

CCliLogSink::CCliLogSink(std::ostream& out) : CCliLogSink(out, out) {}

CCliLogSink::CCliLogSink(std::ostream& out, std::ostream& err)
    : m_out(out), m_err(err), m_pPrevious(SetLogSink(this))
{
}

CCliLogSink::~CCliLogSink()
{
    m_out.flush();
    SetLogSink(m_pPrevious);
}

void CCliLogSink::AppendLog(std::string_view text)
{
    Print(m_out, m_err, text);
}

void CCliLogSink::AppendGenerateDoc(std::string_view text)
{
    Print(m_out, m_err, text);
}

void CCliLogSink::Print(std::ostream& out, std::ostream& err, std::string_view text)
{
    const bool bError = text.starts_with("Error:");
    std::ostream& stream = bError ? err : out;
    // Progress goes out as the stream's own buffering lets it (line by line
    // to a terminal, in blocks to a file: a build prints a line per class);
    // an error goes out at once, after the progress before it.
    if (bError)
        out.flush();
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n")
        text.remove_suffix(2);
    std::string utf8 = ToUtf8(text);
    std::size_t start = 0;
    while (true) {
        std::size_t end = utf8.find('\n', start);
        std::string_view line(utf8.data() + start,
                              (end == std::string::npos ? utf8.size() : end) - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        stream << line << '\n';
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (bError)
        stream.flush();
}
