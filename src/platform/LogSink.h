#pragma once

#include <string_view>

// Where the process-wide log output goes: the desktop application's two panes,
// the command line's standard output, or a test's recorder. Every line handed
// to AppendLog/AppendGenerateDoc already ends with "\r\n"; the text is GB2312.
class ILogSink
{
public:
    virtual ~ILogSink() = default;
    virtual void AppendLog(std::string_view text) = 0;
    virtual void ShowLog() = 0;
    virtual void AppendGenerateDoc(std::string_view text) = 0;
    virtual void ClearShowGenerateDoc() = 0;
};

// Installs the sink (not owned); null discards all output. Returns the
// previous one.
ILogSink* SetLogSink(ILogSink* sink);
ILogSink* GetLogSink();

// The four log operations. A formatted message of any length is passed on
// whole (the buffer grows), followed by "\r\n".
void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ShowLog();
void GenerateDocLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ClearShowGenerateDoc();

// A line taken as plain text, not as a format (a path may contain '%').
void LogText(std::string_view text);
void GenerateDocText(std::string_view text);
