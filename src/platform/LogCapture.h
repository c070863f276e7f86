#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/LogSink.h"

// While it lives, keeps the Log text written, each piece as it was handed
// over, and passes everything on to the sink that was there before: what an
// operation logged can be written again later (Replay), the same way.
class CLogCapture : public ILogSink
{
public:
    CLogCapture();
    ~CLogCapture() override;
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    std::vector<std::string> TakePieces() { return std::move(m_pieces); }
    static void Replay(const std::vector<std::string>& pieces);

    void AppendLog(std::string_view text) override;
    void ShowLog() override;
    void AppendGenerateDoc(std::string_view text) override;
    void ClearShowGenerateDoc() override;

private:
    ILogSink* m_pPrevious;
    std::vector<std::string> m_pieces;
};
