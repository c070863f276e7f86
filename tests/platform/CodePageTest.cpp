#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage.h"

namespace {

// 中文(中国) in GB2312 and in UTF-8.
const std::string kGb("\xD6\xD0\xCE\xC4\x28\xD6\xD0\xB9\xFA\x29");
const std::string kUtf8("\xE4\xB8\xAD\xE6\x96\x87(\xE4\xB8\xAD\xE5\x9B\xBD)");

TEST(CodePage, RoundTripIsByteExact)
{
    std::string utf8;
    ASSERT_TRUE(Gb2312ToUtf8(kGb, utf8));
    EXPECT_EQ(utf8, kUtf8);

    std::string gb;
    ASSERT_TRUE(Utf8ToGb2312(utf8, gb));
    EXPECT_EQ(gb, kGb);
}

TEST(CodePage, AsciiAndZeroBytesPassUnchanged)
{
    const std::string text("a\0b\\c/\x7F", 7);
    std::string out;
    ASSERT_TRUE(Gb2312ToUtf8(text, out));
    EXPECT_EQ(out, text);
    ASSERT_TRUE(Utf8ToGb2312(text, out));
    EXPECT_EQ(out, text);
    ASSERT_TRUE(Gb2312ToUtf8("", out));
    EXPECT_EQ(out, "");
}

TEST(CodePage, InvalidGb2312IsRejectedAndOutputKept)
{
    const char* cases[] = {
        "\xFF\xFF",        // no such lead byte
        "\xD6",            // a lead byte at the end
        "ab\xD6\x41",      // a lead byte followed by ASCII
        "\x80",            // outside GB2312
        "\xD6\xD0\xA1\x20" // valid character, then a broken one
    };
    for (const char* input : cases) {
        std::string out = "unchanged";
        EXPECT_FALSE(Gb2312ToUtf8(input, out)) << input;
        EXPECT_EQ(out, "unchanged");
    }
}

TEST(CodePage, Utf8WithoutGb2312FormIsRejectedAndOutputKept)
{
    const char* cases[] = {
        "\xC3\x28",         // broken UTF-8
        "\xE4\xB8",         // cut-off sequence
        "\xF0\x9F\x98\x80", // emoji
        "\xED\x95\x9C",     // Hangul
        "\xE2\x82\xAC",     // euro sign
    };
    for (const char* input : cases) {
        std::string out = "unchanged";
        EXPECT_FALSE(Utf8ToGb2312(input, out)) << input;
        EXPECT_EQ(out, "unchanged");
    }
}

TEST(CodePage, LossyReplacesHighBytesOnlyWhenConversionFails)
{
    EXPECT_EQ(Gb2312ToUtf8Lossy(kGb), kUtf8);
    EXPECT_EQ(Gb2312ToUtf8Lossy("ab\xFF\xFE"
                                "c"),
              "ab??c");
}

TEST(CodePage, CharsetToUtf8ReadsWhatPagesDeclare)
{
    struct SCase
    {
        const char* pszCharset;
        std::string bytes;
        bool bKnown;
        std::string utf8;
        bool bExact;
    } cases[] = {
        {"gb2312", "\xD6\xD0\xCE\xC4", true, "中文", true},
        // GBK characters in a page that says gb2312, in any letter case.
        {"GB2312", "\xE9\x46", true, "镕", true},
        {"x-gbk", "\x81\x40", true, "丂", true},
        {"utf-8", "中文", true, "中文", true},
        {"iso-8859-1", "caf\xE9", true, "café", true},
        // What a set does not hold becomes U+FFFD, the rest still reads; a
        // sequence cut off at the end too.
        {"gbk",
         "a\xFF"
         "b",
         true,
         "a\xEF\xBF\xBD"
         "b",
         false},
        {"gbk", "\xD6\xD0\xD6", true, "中\xEF\xBF\xBD", false},
        {"utf-8", "a\xC3", true, "a\xEF\xBF\xBD", false},
        {"no-such-charset", "\xD6\xD0", false, "", true},
        // Plain ASCII reads in any set that keeps ASCII, known or not.
        {"no-such-charset", "plain", true, "plain", true},
    };
    for (const SCase& c : cases) {
        std::string out = "unchanged";
        bool bExact = true;
        ASSERT_EQ(CharsetToUtf8(c.pszCharset, c.bytes, out, bExact), c.bKnown) << c.pszCharset;
        EXPECT_EQ(out, c.bKnown ? c.utf8 : "unchanged") << c.pszCharset;
        if (c.bKnown) {
            EXPECT_EQ(bExact, c.bExact) << c.pszCharset << " " << c.utf8;
        }
    }
}

} // namespace
