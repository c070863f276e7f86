/*
 * Tests the byte archive that other records are built on. An archive either stores into its own
 * buffer, loads from given bytes, or passes what is stored to a callback in pieces. Numbers are
 * little-endian with a fixed width, and nothing marks their type or the length of raw bytes, so a
 * reader must make the matching calls in the same order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Archive.h"

namespace {

// There is no padding and WriteBytes adds no length: 1 + 2 + 4 + 4 + 8 + 3 = 22 bytes. -2 is
// stored in two's complement as FE FF FF FF.
TEST(Archive, StoresLittleEndian)
{
    CArchive ar;
    EXPECT_TRUE(ar.IsStoring());
    ar.WriteU8(0xAB);
    ar.WriteU16(0x1234);
    ar.WriteU32(0x12345678);
    ar.WriteI32(-2);
    ar.WriteU64(0x0102030405060708ULL);
    ar.WriteBytes(std::string("x\0y", 3));
    EXPECT_EQ(ar.GetBuffer(), std::string("\xAB"
                                          "\x34\x12"
                                          "\x78\x56\x34\x12"
                                          "\xFE\xFF\xFF\xFF"
                                          "\x08\x07\x06\x05\x04\x03\x02\x01"
                                          "x\0y",
                                          22));
}

TEST(Archive, LoadsWhatWasStored)
{
    CArchive out;
    out.WriteU8(7);
    // Several values have their top bit set, so a load that sign-extends single bytes while
    // joining them would show up.
    out.WriteU16(0xFFFE);
    out.WriteU32(0xDEADBEEF);
    out.WriteI32(-123456);
    out.WriteU64(0xFFFFFFFF00000001ULL);
    out.WriteBytes("tail");
    const std::string data = out.GetBuffer();

    CArchive in(data);
    EXPECT_TRUE(in.IsLoading());
    EXPECT_EQ(in.ReadU8(), 7);
    EXPECT_EQ(in.ReadU16(), 0xFFFE);
    EXPECT_EQ(in.ReadU32(), 0xDEADBEEFU);
    EXPECT_EQ(in.ReadI32(), -123456);
    EXPECT_EQ(in.ReadU64(), 0xFFFFFFFF00000001ULL);
    EXPECT_EQ(in.Remaining(), 4U);
    EXPECT_EQ(in.ReadBytes(4), "tail");
    EXPECT_EQ(in.Remaining(), 0U);
}

// Three bytes are one short for a 32-bit read and for ReadBytes(4). The size has to be checked
// before the position moves, so that Remaining is still 3 after the exception.
TEST(Archive, ReadingPastTheEndThrowsEndOfFileAndConsumesNothing)
{
    const std::string data("\x01\x02\x03", 3);
    struct Read
    {
        const char* name;
        void (*read)(CArchive&);
    };
    const Read reads[] = {
        {"U32", [](CArchive& ar) { ar.ReadU32(); }},
        {"I32", [](CArchive& ar) { ar.ReadI32(); }},
        {"U64", [](CArchive& ar) { ar.ReadU64(); }},
        {"Bytes", [](CArchive& ar) { ar.ReadBytes(4); }},
    };
    for (const Read& r : reads) {
        CArchive ar(data);
        try {
            r.read(ar);
            ADD_FAILURE() << r.name << " did not throw";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << r.name;
        }
        EXPECT_EQ(ar.Remaining(), 3U) << r.name;
    }

    CArchive ar(std::string_view("\x01", 1));
    EXPECT_THROW(ar.ReadU16(), CArchiveException);
    // The failed 16-bit read did not use up the single byte, so it can still be read here; the
    // next read then finds nothing.
    EXPECT_EQ(ar.ReadU8(), 1);
    EXPECT_THROW(ar.ReadU8(), CArchiveException);
}

// Unlike the other reads, a short count is a normal result here: asking for 3, 8 and 8 bytes out
// of five gives 3, 2 and 0, without an exception.
TEST(Archive, ReadAtMostStopsAtTheEnd)
{
    CArchive ar(std::string_view("abcde"));
    char buf[8] = {};
    EXPECT_EQ(ar.ReadAtMost(buf, 3), 3U);
    EXPECT_EQ(std::string(buf, 3), "abc");
    EXPECT_EQ(ar.ReadAtMost(buf, 8), 2U);
    EXPECT_EQ(std::string(buf, 2), "de");
    EXPECT_EQ(ar.ReadAtMost(buf, 8), 0U);
}

} // namespace

// An archive that hands its bytes out in pieces gives the bytes a storing
// archive keeps, and says so when the sink refused one.
TEST(Archive, PiecesHandedOutMakeTheStoredBytes)
{
    const auto store = [](CArchive& ar) {
        // Each round stores 4 + 9 bytes, 520000 in all, enough for the sink to be called more than
        // once.
        for (std::uint32_t i = 0; i < 40000; ++i) {
            ar.WriteU32(i);
            ar.WriteBytes("some text");
        }
    };
    CArchive whole;
    store(whole);
    std::string joined;
    int nPieces = 0;
    CArchive pieces([&](std::string_view piece) {
        joined.append(piece);
        ++nPieces;
        return true;
    });
    store(pieces);
    // Flush comes before the comparison because bytes may still be waiting in the archive until
    // then.
    EXPECT_TRUE(pieces.Flush());
    EXPECT_GT(nPieces, 1);
    EXPECT_EQ(joined, whole.GetBuffer());

    CArchive refused([](std::string_view) { return false; });
    // Storing into a refusing sink runs to its end without an exception. The refusal is reported
    // by Flush, so a caller that ignores its result would miss the loss.
    store(refused);
    EXPECT_FALSE(refused.Flush());
}
