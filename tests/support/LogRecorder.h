#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/LogSink.h"

// Records everything the log operations send. Each line is kept twice: as
// handed over (ending with "\r\n") and with that ending removed. The two pane
// texts behave like the panes: the Generate Doc text is emptied by
// ClearShowGenerateDoc, the Log text never.
class CLogRecorder : public ILogSink
{
public:
    void AppendLog(std::string_view text) override
    {
        m_vecLogRaw.emplace_back(text);
        m_vecLogLines.push_back(StripLineEnd(text));
        m_strLogPane.append(text);
    }

    void ShowLog() override { ++m_nShowLogCount; }

    void AppendGenerateDoc(std::string_view text) override
    {
        m_vecGenerateDocRaw.emplace_back(text);
        m_vecGenerateDocLines.push_back(StripLineEnd(text));
        m_strGenerateDocPane.append(text);
    }

    void ClearShowGenerateDoc() override
    {
        ++m_nClearShowGenerateDocCount;
        m_strGenerateDocPane.clear();
    }

    // Forgets everything recorded so far.
    void Reset()
    {
        m_vecLogRaw.clear();
        m_vecLogLines.clear();
        m_vecGenerateDocRaw.clear();
        m_vecGenerateDocLines.clear();
        m_strLogPane.clear();
        m_strGenerateDocPane.clear();
        m_nShowLogCount = 0;
        m_nClearShowGenerateDocCount = 0;
    }

    static std::string StripLineEnd(std::string_view text)
    {
        if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n")
            text.remove_suffix(2);
        return std::string(text);
    }

    std::vector<std::string> m_vecLogRaw;
    std::vector<std::string> m_vecLogLines;
    std::vector<std::string> m_vecGenerateDocRaw;
    std::vector<std::string> m_vecGenerateDocLines;
    std::string m_strLogPane;
    std::string m_strGenerateDocPane;
    int m_nShowLogCount = 0;
    int m_nClearShowGenerateDocCount = 0;
};

// Installs a sink for the lifetime of the object and puts the previous one
// back afterwards.
class CLogSinkInstaller
{
public:
    explicit CLogSinkInstaller(ILogSink* sink) : m_pPrevious(SetLogSink(sink)) {}
    ~CLogSinkInstaller() { SetLogSink(m_pPrevious); }
    CLogSinkInstaller(const CLogSinkInstaller&) = delete;
    CLogSinkInstaller& operator=(const CLogSinkInstaller&) = delete;

private:
    ILogSink* m_pPrevious;
};

// The usual case in one object: a recorder that is installed while it lives.
//   CScopedLogRecorder log;
//   ... code under test ...
//   EXPECT_EQ(log.m_vecGenerateDocLines, expected);
class CScopedLogRecorder : public CLogRecorder
{
public:
    CScopedLogRecorder() : m_installer(this) {}

private:
    CLogSinkInstaller m_installer;
};
