/*
 * Checks the free logging functions by installing a recorder as the sink and reading back what
 * reached it. There are two channels, the log and the document generation pane, each with a
 * formatting and a plain text function. The installers work by scope: the sink that was current
 * before comes back when one is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogRecorder.h"
#include "platform/LogSink.h"

namespace {

TEST(LogSink, LinesGetCrLfAppended)
{
    CScopedLogRecorder log;
    LogLine("Parsing %s (%d)", "a.h", 3);
    GenerateDocLine("%s, %s", "\\Docs\\x.htm", "OK");
    EXPECT_EQ(log.m_vecLogRaw, std::vector<std::string>{"Parsing a.h (3)\r\n"});
    EXPECT_EQ(log.m_vecGenerateDocRaw, std::vector<std::string>{"\\Docs\\x.htm, OK\r\n"});
}

TEST(LogSink, LongMessagesArePassedWhole)
{
    CScopedLogRecorder log;
    // Lengths just below, at and above 512, and one far beyond, would show a message cut at a
    // fixed buffer size.
    for (std::size_t length : {511u, 512u, 600u, 5000u}) {
        const std::string message(length, 'm');
        LogLine("%s", message.c_str());
        GenerateDocLine("<%s>", message.c_str());
        EXPECT_EQ(log.m_vecLogRaw.back(), message + "\r\n");
        EXPECT_EQ(log.m_vecGenerateDocLines.back(), "<" + message + ">");
    }
}

TEST(LogSink, TextIsNotTakenAsAFormat)
{
    CScopedLogRecorder log;
    // If this text were used as a format, "%s" and "%d" would read arguments that nobody passed.
    LogText("\\Docs\\100%s\\%d.htm");
    GenerateDocText("50% done");
    EXPECT_EQ(log.m_vecLogRaw, std::vector<std::string>{"\\Docs\\100%s\\%d.htm\r\n"});
    EXPECT_EQ(log.m_vecGenerateDocRaw, std::vector<std::string>{"50% done\r\n"});
}

TEST(LogSink, ShowAndClearReachTheSink)
{
    CScopedLogRecorder log;
    GenerateDocText("first run");
    ShowLog();
    ClearShowGenerateDoc();
    GenerateDocText("second run");
    EXPECT_EQ(log.m_nShowLogCount, 1);
    EXPECT_EQ(log.m_nClearShowGenerateDocCount, 1);
    // Clearing empties the pane, so only the text sent afterwards is left in it.
    EXPECT_EQ(log.m_strGenerateDocPane, "second run\r\n");
    // Neither showing the log nor writing to the other channel adds a log line.
    EXPECT_TRUE(log.m_vecLogRaw.empty());
}

TEST(LogSink, InstallingRestoresThePreviousSink)
{
    CLogRecorder outer;
    CLogSinkInstaller installOuter(&outer);
    {
        // The inner recorder replaces the outer one only up to the closing brace; "inner" must
        // therefore be missing from the outer recorder's lines at the end.
        CScopedLogRecorder inner;
        EXPECT_EQ(GetLogSink(), &inner);
        LogText("inner");
    }
    EXPECT_EQ(GetLogSink(), &outer);
    LogText("outer");
    EXPECT_EQ(outer.m_vecLogLines, std::vector<std::string>{"outer"});
}

TEST(LogSink, WithoutASinkEverythingIsDiscarded)
{
    // A null sink is a valid state: each function called below must return without using it.
    CLogSinkInstaller none(nullptr);
    LogLine("%s", "dropped");
    LogText("dropped");
    GenerateDocLine("%d", 1);
    GenerateDocText("dropped");
    ShowLog();
    ClearShowGenerateDoc();
    EXPECT_EQ(GetLogSink(), nullptr);
}

} // namespace
