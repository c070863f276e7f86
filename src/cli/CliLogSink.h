#pragma once

#include <ostream>
#include <string_view>

#include "platform/LogSink.h"

// Prints the Log and Generate Doc lines on a stream as UTF-8, one line each:
// the line end that every message carries is dropped, and a message that
// holds line breaks of its own ("\r\n" or "\n") becomes several lines.
// Installed for its lifetime; the previous sink comes back afterwards.
class CCliLogSink : public ILogSink
{
public:
    explicit CCliLogSink(std::ostream& out);
    ~CCliLogSink() override;
    CCliLogSink(const CCliLogSink&) = delete;
    CCliLogSink& operator=(const CCliLogSink&) = delete;

    void AppendLog(std::string_view text) override;
    void ShowLog() override {}
    void AppendGenerateDoc(std::string_view text) override;
    void ClearShowGenerateDoc() override {}

private:
    void Print(std::string_view text);

    std::ostream& m_out;
    ILogSink* m_pPrevious;
};
