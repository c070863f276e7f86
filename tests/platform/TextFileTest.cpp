/*
 * Checks the text writer that turns each LF into CR LF and sends the result to one of several
 * targets: a file it opens, a stream it is attached to, a byte counter, memory, or a callback
 * taking pieces. Text goes in through Write and WriteFormat, and errors are kept until Good or
 * Close is asked. The tests therefore compare the bytes only after the target was closed or
 * flushed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"
#include "platform/TextFile.h"

namespace {

TEST(TextFile, NewlinesReachTheFileAsCrLf)
{
    CTempDir tmp;
    // Each LF gets a CR without a look at the byte before it, so callers must pass plain LF text:
    // "already\r\n" ends with two CRs. Other bytes, GB2312 characters included, pass unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"already\r\n", "already\r\r\n"}, // CR is written as it is
        {"no end", "no end"},
        {"\xD6\xD0\n", "\xD6\xD0\r\n"},
        {"", ""},
    };
    for (const auto& [text, bytes] : cases) {
        CTextFile file;
        ASSERT_TRUE(file.Open(tmp.Model("out.txt")));
        file.Write(text);
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(ReadFileBytes(tmp.Native("out.txt")), bytes);
    }
}

TEST(TextFile, OpenReplacesAnExistingFile)
{
    CTempDir tmp;
    ASSERT_TRUE(WriteFileBytes(tmp.Native("out.txt"), "old content that is long"));
    {
        CTextFile file;
        ASSERT_TRUE(file.Open(tmp.Model("out.txt")));
        file.Write("new\n");
    } // the destructor closes
    // The old content is longer than the new five bytes, so a file that was overwritten but not
    // cut would show a leftover tail.
    EXPECT_EQ(ReadFileBytes(tmp.Native("out.txt")), "new\r\n");
}

TEST(TextFile, WriteFormatOfAnyLength)
{
    CTempDir tmp;
    CTextFile file;
    ASSERT_TRUE(file.Open(tmp.Model("out.txt")));
    // Much longer than a typical small format buffer, so a cut value would show in the comparison.
    const std::string longValue(1000, 'v');
    file.WriteFormat("<%s %d>\n", "x", 5);
    file.WriteFormat("%s\n", longValue.c_str());
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFileBytes(tmp.Native("out.txt")), "<x 5>\r\n" + longValue + "\r\n");
}

TEST(TextFile, ManyLinesAreAllWritten)
{
    CTempDir tmp;
    CTextFile file;
    ASSERT_TRUE(file.Open(tmp.Model("out.txt")));
    std::string expected;
    // 20000 lines make 120000 bytes on disk, enough for text lost or doubled between partial
    // writes to show.
    for (int i = 0; i < 20000; ++i) {
        file.Write("line\n");
        expected += "line\r\n";
    }
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFileBytes(tmp.Native("out.txt")), expected);
}

TEST(TextFile, FailuresAreReported)
{
    CTempDir tmp;
    CTextFile file;
    // Open makes the file but not the folder it belongs in.
    EXPECT_FALSE(file.Open(tmp.Model("missing\\out.txt")));
    EXPECT_FALSE(file.IsOpen());
    // Writing without an open file is allowed. The text is lost, but the failure is remembered, so
    // a caller may write everything and check just once at the end.
    file.Write("lost\n");
    EXPECT_FALSE(file.Good());
    EXPECT_FALSE(file.Close());

    // A full device: the failure shows at the latest when the file is closed.
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr)
        GTEST_SKIP() << "no /dev/full";
    CTextFile onFull;
    onFull.Attach(full);
    // /dev/full refuses each write with "no space left". A stream may buffer the data first, which
    // is why the result of Close, not of Write, is checked.
    onFull.Write(std::string(200000, 'x'));
    EXPECT_FALSE(onFull.Close());
    // The writer never owns an attached stream, so the test closes it itself.
    std::fclose(full);
}

TEST(TextFile, AttachedStreamIsFlushedButNotClosed)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    // The buffer pointer and size of a memory stream are only valid after a flush or close.
    // Reading them right after file.Close() below therefore shows that Close flushed the stream.
    std::FILE* stream = open_memstream(&buffer, &size);
    ASSERT_NE(stream, nullptr);
    {
        CTextFile file;
        file.Attach(stream);
        file.Write("a\n");
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(std::string(buffer, size), "a\r\n");
    }
    // Still usable after the text file is gone.
    std::fputs("b", stream);
    std::fclose(stream);
    EXPECT_EQ(std::string(buffer, size), "a\r\nb");
    // Closing a memory stream leaves its buffer to the caller, who must free it.
    std::free(buffer);
}

} // namespace

// A file counted, kept in memory or handed out in pieces gets the same
// bytes: the count is exact, and the pieces make the text.
TEST(TextFile, CountedMemoryAndPiecesAgree)
{
    // The same text goes to each target, through both writing functions and with a last line that
    // has no newline, so a missed end piece would show.
    const auto fill = [](CTextFile& file) {
        for (int i = 0; i < 5000; ++i) {
            file.Write("<LI> <OBJECT type=\"text/sitemap\">\n");
            file.WriteFormat("\t<param name=\"Name\" value=\"Entry %d\">\n", i);
        }
        file.Write("no newline at the end");
    };
    CTextFile counter;
    counter.OpenCounter();
    fill(counter);
    CTextFile memory;
    memory.OpenMemory();
    fill(memory);
    ASSERT_TRUE(memory.Close());
    // The count is of bytes written, not of characters passed in: each newline counts as two.
    EXPECT_EQ(counter.GetCount(), memory.GetMemory().size());

    std::vector<std::string> pieces;
    CTextFile sink;
    sink.OpenSink([&pieces](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    });
    fill(sink);
    ASSERT_TRUE(sink.Close());
    // Were everything handed over in one piece, the test would not show that text is joined
    // correctly across piece borders.
    EXPECT_GT(pieces.size(), 1u);
    std::string joined;
    for (const std::string& piece : pieces)
        joined += piece;
    EXPECT_EQ(joined, memory.GetMemory());

    // A sink that refuses fails the file.
    CTextFile refused;
    // A sink returning false works like a full disk: the writing calls go on, and Close reports
    // the failure.
    refused.OpenSink([](std::string_view) { return false; });
    fill(refused);
    EXPECT_FALSE(refused.Close());
}
