/*
 * Fixes the stored form of a text record: a four-byte little-endian length, then that many bytes,
 * with no terminator. The same tables drive both implementations, one on CArchive and one on a
 * stdio stream, so the two stay interchangeable byte for byte. Damaged records must leave the
 * caller's string untouched; the archive reports them by exception, the stream by returning false.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/TextRecord.h"
#include "platform/Archive.h"

namespace {

struct RecordCase
{
    std::string text;
    std::string bytes;
};

// The explicit lengths are needed because a std::string built from a bare literal ends at its
// first zero. The length field counts bytes: 300 is 0x012C and is stored as 2C 01 00 00, which
// also proves that more than the lowest byte is written.
std::vector<RecordCase> RecordCases()
{
    const std::string long300(300, 'q');
    return {
        {"", std::string("\0\0\0\0", 4)},
        {"abc", std::string("\x03\0\0\0abc", 7)},
        {long300, std::string("\x2C\x01\0\0", 4) + long300},
        {"\xD6\xD0\xCE\xC4", std::string("\x04\0\0\0\xD6\xD0\xCE\xC4", 8)}, // 中文
    };
}

// A stdio stream over a copy of `bytes`.
class CMemoryStream
{
public:
    explicit CMemoryStream(const std::string& bytes)
        : m_strData(bytes), m_pFile(fmemopen(m_strData.data(), m_strData.size(), "rb"))
    {
    }
    // Closing happens in the destructor body, before m_strData is destroyed, so the stream never
    // outlives its buffer.
    ~CMemoryStream() { std::fclose(m_pFile); }
    std::FILE* Get() const { return m_pFile; }

private:
    // Must stay declared before m_pFile. Members are initialised in declaration order, and
    // fmemopen reads from this string's own buffer.
    std::string m_strData;
    std::FILE* m_pFile;
};

std::string WrittenToFile(const std::string& text)
{
    std::FILE* file = std::tmpfile();
    EXPECT_TRUE(WriteFileString(file, text));
    // A stream opened for update needs a repositioning call between writing and reading; this one
    // also goes back to the first byte.
    std::rewind(file);
    std::string bytes;
    // An int, so that a stored byte 0xFF stays distinct from EOF.
    int c;
    while ((c = std::fgetc(file)) != EOF)
        bytes += static_cast<char>(c);
    std::fclose(file);
    return bytes;
}

TEST(TextRecord, ArchiveRecordsAreByteExactAndReadBack)
{
    for (const RecordCase& c : RecordCases()) {
        CArchive out;
        WriteArchiveString(out, c.text);
        EXPECT_EQ(out.GetBuffer(), c.bytes);

        CArchive in(c.bytes);
        // The old content shows that reading replaces the string and does not append to it, which
        // matters most for the empty record.
        std::string text = "previous";
        ReadArchiveString(in, text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(in.Remaining(), 0U);
    }
}

TEST(TextRecord, FileRecordsAreByteExactAndReadBack)
{
    for (const RecordCase& c : RecordCases()) {
        EXPECT_EQ(WrittenToFile(c.text), c.bytes);

        CMemoryStream in(c.bytes);
        std::string text = "previous";
        ASSERT_TRUE(ReadFileString(in.Get(), text));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(std::fgetc(in.Get()), EOF);
    }
}

TEST(TextRecord, ZeroByteEndsTheText)
{
    const std::string withZero("ab\0cd", 5);
    CArchive out;
    WriteArchiveString(out, withZero);
    EXPECT_EQ(out.GetBuffer(), std::string("\x02\0\0\0ab", 6));
    EXPECT_EQ(WrittenToFile(withZero), std::string("\x02\0\0\0ab", 6));

    // A stored record holding a zero: all of it is consumed, the text stops there.
    const std::string stored("\x05\0\0\0ab\0cdZ", 10);
    // The length field says 5, so 4 + 5 = 9 bytes are consumed and the next read yields Z.
    // Stopping at the zero would leave the reader inside the record and misread whatever follows.
    CArchive in(stored);
    std::string text;
    ReadArchiveString(in, text);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(in.ReadU8(), 'Z');

    CMemoryStream file(stored);
    ASSERT_TRUE(ReadFileString(file.Get(), text));
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(std::fgetc(file.Get()), 'Z');
}

TEST(TextRecord, ConsecutiveRecords)
{
    // The empty record still occupies its four length bytes, so the third text is found at the
    // right place.
    CArchive out;
    WriteArchiveString(out, "one");
    WriteArchiveString(out, "");
    WriteArchiveString(out, "three");
    CArchive in(out.GetBuffer());
    std::string a, b, c;
    ReadArchiveString(in, a);
    ReadArchiveString(in, b);
    ReadArchiveString(in, c);
    EXPECT_EQ(a + "|" + b + "|" + c, "one||three");
}

struct DamagedCase
{
    const char* name;
    std::string bytes;
    // Checked for the archive only; the stream version has just a bool to report failure.
    CArchiveException::Cause cause;
};

std::vector<DamagedCase> DamagedCases()
{
    // The length is read as a signed 32-bit number. FF FF FF 7F is 2147483647, valid but far
    // beyond the data, hence endOfFile; 00 00 00 80 is -2147483648, hence badIndex. Some literals
    // are split before "abc" because those letters are hex digits and would otherwise be taken
    // into the preceding escape.
    return {
        {"length cut short", std::string("\x03\0", 2), CArchiveException::endOfFile},
        {"no length", std::string(), CArchiveException::endOfFile},
        {"text cut short", std::string("\x05\0\0\0abc", 7), CArchiveException::endOfFile},
        {"huge length",
         std::string("\xFF\xFF\xFF\x7F"
                     "abc",
                     7),
         CArchiveException::endOfFile},
        {"negative length",
         std::string("\xFF\xFF\xFF\xFF"
                     "abc",
                     7),
         CArchiveException::badIndex},
        {"most negative", std::string("\0\0\0\x80", 4), CArchiveException::badIndex},
    };
}

TEST(TextRecord, DamagedArchiveRecordThrowsAndKeepsTheText)
{
    for (const DamagedCase& c : DamagedCases()) {
        CArchive in(c.bytes);
        std::string text = "previous";
        try {
            ReadArchiveString(in, text);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.name;
        }
        EXPECT_EQ(text, "previous") << c.name;
    }
}

TEST(TextRecord, DamagedFileRecordFailsAndKeepsTheText)
{
    for (const DamagedCase& c : DamagedCases()) {
        CMemoryStream in(c.bytes);
        std::string text = "previous";
        EXPECT_FALSE(ReadFileString(in.Get(), text)) << c.name;
        EXPECT_EQ(text, "previous") << c.name;
    }
}

} // namespace
