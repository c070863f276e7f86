#pragma once

#include <ostream>
#include <string_view>

#include "platform/LogSink.h"

// Prints the Log and Generate Doc lines on a stream as UTF-8, one line each:
// the line end that every message carries is dropped, and a message that
// holds line breaks of its own ("\r\n" or "\n") becomes several lines.
// Messages that report an error (they start with "Error:") go to `err`.
// Installed for its lifetime; the previous sink comes back afterwards.
class CCliLogSink : public ILogSink
{
public:
    // Everything on `out`.
    explicit CCliLogSink(std::ostream& out);
    CCliLogSink(std::ostream& out, std::ostream& err);
    ~CCliLogSink() override;
    CCliLogSink(const CCliLogSink&) = delete;
    CCliLogSink& operator=(const CCliLogSink&) = delete;

    void AppendLog(std::string_view text) override;
    void ShowLog() override {}
    void AppendGenerateDoc(std::string_view text) override;
    void ClearShowGenerateDoc() override {}

    // Prints one message as the sink does, without one installed.
    static void Print(std::ostream& out, std::ostream& err, std::string_view text);

private:
    std::ostream& m_out;
    std::ostream& m_err;
    ILogSink* m_pPrevious;
};
