#include "platform/LogSink.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

ILogSink* g_pLogSink = nullptr;

// Most messages fit the 512-byte buffer; one longer than 511 bytes is not cut
// but formatted again into a buffer of its own size, so that a long path or
// declaration reaches the pane whole.
std::string FormatLine(const char* format, va_list args)
{
    char buffer[512];
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::string line;
    if (n < 0) {
        va_end(again);
        line = "\r\n";
        return line;
    }
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        line.reserve(static_cast<std::size_t>(n) + 2);
        line.assign(buffer, static_cast<std::size_t>(n));
    } else {
        line.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, again);
        line.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    line += "\r\n";
    return line;
}

std::string PlainLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size() + 2);
    line.append(text);
    line += "\r\n";
    return line;
}

} // namespace

ILogSink* SetLogSink(ILogSink* sink)
{
    ILogSink* previous = g_pLogSink;
    g_pLogSink = sink;
    return previous;
}

ILogSink* GetLogSink()
{
    return g_pLogSink;
}

namespace {

// Formats the message and hands it to one of the sink's two panes.
void AppendFormatted(void (ILogSink::*append)(std::string_view), const char* format, va_list args)
{
    if (g_pLogSink == nullptr)
        return;
    const std::string line = FormatLine(format, args);
    (g_pLogSink->*append)(line);
}

} // namespace

void LogLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatted(&ILogSink::AppendLog, format, args);
    va_end(args);
}

void ShowLog()
{
    if (g_pLogSink != nullptr)
        g_pLogSink->ShowLog();
}

void GenerateDocLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatted(&ILogSink::AppendGenerateDoc, format, args);
    va_end(args);
}

void ClearShowGenerateDoc()
{
    if (g_pLogSink != nullptr)
        g_pLogSink->ClearShowGenerateDoc();
}

void LogText(std::string_view text)
{
    if (g_pLogSink != nullptr)
        g_pLogSink->AppendLog(PlainLine(text));
}

void GenerateDocText(std::string_view text)
{
    if (g_pLogSink != nullptr)
        g_pLogSink->AppendGenerateDoc(PlainLine(text));
}
