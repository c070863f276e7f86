#include <gtest/gtest.h>

#include <string>

#include "model/ShellErrorText.h"
#include "model/SourceKinds.h"
#include "model/TextMatch.h"
#include "platform/MarkupText.h"

namespace {

// The ampersand stays as it is, so the result cannot be turned back without loss: the inputs "<"
// and "&lt;" both come out as "&lt;". Use EscapeMarkup where that difference matters.
TEST(TextHelpers, EscapeHtmlTouchesOnlyAngleBrackets)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CArray<int, int>&", "CArray&lt;int, int&gt;&"},
        {"a && b", "a && b"},
        {"\"q\" 'x'", "\"q\" 'x'"},
        {"<<>>", "&lt;&lt;&gt;&gt;"},
        {"\xD6\xD0<\xCE\xC4>", "\xD6\xD0&lt;\xCE\xC4&gt;"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(EscapeHtml(text), escaped) << text;
}

// Each input character must be escaped exactly once. The row "&lt;" gives "&amp;lt;", while
// replacing "<" first and "&" afterwards would damage the "<" rows by giving "&amp;lt;" there too.
// Single quotes are kept, so an attribute holding this text has to be delimited by double quotes.
TEST(TextHelpers, EscapeMarkupKeepsTextTextInElementsAndAttributes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CArray<int, int>&", "CArray&lt;int, int&gt;&amp;"},
        {"a && b", "a &amp;&amp; b"},
        {"\"q\" 'x'", "&quot;q&quot; 'x'"},
        {"&lt;", "&amp;lt;"},
        {"\xD6\xD0<\xCE\xC4>", "\xD6\xD0&lt;\xCE\xC4&gt;"},
        {"CFoo::Bar", "CFoo::Bar"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(EscapeMarkup(text), escaped) << text;
}

// The match is a plain, case-sensitive prefix test at position 0. "virtualize" loses its first
// seven bytes and becomes "ize", and the blank after a removed word stays in the result. An empty
// word removes nothing.
TEST(TextHelpers, StripLeadingWordHasNoWordBoundary)
{
    const struct
    {
        const char* text;
        const char* word;
        const char* result;
    } cases[] = {
        {"virtual void", "virtual", " void"},
        {"virtualize", "virtual", "ize"},
        {"virtual", "virtual", ""},
        {"virt", "virtual", "virt"},
        {"Virtual void", "virtual", "Virtual void"},
        {" virtual", "virtual", " virtual"},
        {"abc", "", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripLeadingWord(c.text, c.word), c.result) << c.text << " / " << c.word;
}

// A path equal to the prefix is refused, because stripping it would leave an empty name. Slash and
// backslash count as different bytes, so "C:/Src/a.h" does not match "C:\Src\". An empty prefix
// matches and still returns true, with the path unchanged.
TEST(TextHelpers, StripPathPrefixIgnoresAsciiCaseOnly)
{
    const struct
    {
        const char* prefix;
        const char* path;
        bool stripped;
        const char* result;
    } cases[] = {
        {"C:\\Src\\", "c:\\src\\app\\main.cpp", true, "app\\main.cpp"},
        {"C:\\Src\\", "C:\\Src\\", false, "C:\\Src\\"},
        {"C:\\Src\\", "C:\\Sr", false, "C:\\Sr"},
        {"C:\\Src\\", "D:\\Src\\a.h", false, "D:\\Src\\a.h"},
        {"C:\\Src\\", "C:/Src/a.h", false, "C:/Src/a.h"},
        {"", "a.h", true, "a.h"},
        // Bytes above ASCII must be equal: D6 D0 is not a case variant of F6 F0.
        {"\xD6\xD0\\", "\xD6\xD0\\a.h", true, "a.h"},
        {"\xD6\xD0\\", "\xF6\xF0\\a.h", false, "\xF6\xF0\\a.h"},
    };
    for (const auto& c : cases) {
        // StripPathPrefix edits its argument in place, so every row needs its own modifiable copy.
        // On a false return the copy must still equal the input.
        std::string path = c.path;
        EXPECT_EQ(StripPathPrefix(c.prefix, path), c.stripped) << c.prefix << " / " << c.path;
        EXPECT_EQ(path, c.result);
    }
}

// The extension runs from the last dot of the last path component and keeps its dot and its case.
// A dot in a folder name does not count, with either separator: "old.dir\Makefile" and
// "src.d/readme" have none. The kind ignores case and is 1 for .c and .cpp, 2 for .h and 0 for
// everything else in the table, .hpp and .cxx included.
TEST(TextHelpers, SourceFileKindAndExtension)
{
    const struct
    {
        const char* path;
        const char* extension;
        int kind;
    } cases[] = {
        {"a.CPP", ".CPP", 1},    {"x.c", ".c", 1},         {"old.dir\\b.H", ".H", 2},
        {"Makefile", "", 0},     {"a.cpp.bak", ".bak", 0}, {"a.hpp", ".hpp", 0},
        {"a.cxx", ".cxx", 0},    {"a.inl", ".inl", 0},     {"old.dir\\Makefile", "", 0},
        {"src.d/readme", "", 0}, {"trail.", ".", 0},       {"", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPathExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(GetSourceFileKind(c.path), c.kind) << c.path;
    }
}

TEST(TextHelpers, ShellErrorTexts)
{
    // 未知的错误代码。
    const char* unknown = "\xCE\xB4\xD6\xAA\xB5\xC4\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB\xA1\xA3";
    const std::pair<int, const char*> cases[] = {
        {2, "\xCE\xC4\xBC\xFE\xCE\xB4\xD5\xD2\xB5\xBD ERROR_FILE_NOT_FOUND\xA1\xA3"},
        {3, "\xC2\xB7\xBE\xB6\xCE\xB4\xD5\xD2\xB5\xBD ERROR_PATH_NOT_FOUND\xA1\xA3"},
        {5, "\xCE\xC4\xBC\xFE\xBE\xDC\xBE\xF8\xB7\xC3\xCE\xCA SE_ERR_ACCESSDENIED\xA1\xA3"},
        {8, "\xC4\xDA\xB4\xE6\xB2\xBB\xD7\xE3\xA3\xAC\xCE\xDE\xB7\xA8\xCD\xEA\xB3\xC9\xB2\xD9\xD7"
            "\xF7 SE_ERR_OOM\xA1\xA3"},
        {11, "exe\xCE\xC4\xBC\xFE\xB7\xC7\xB7\xA8\xA3\xAC\xBF\xC9\xC4\xDC\xB2\xBB\xCA\xC7Win32\xB8"
             "\xF1\xCA\xBD ERROR_BAD_FORMAT\xA1\xA3"},
        {26, "\xB9\xB2\xCF\xED\xB3\xE5\xCD\xBB SE_ERR_SHARE\xA1\xA3"},
        {27, "\xCE\xC4\xBC\xFE\xB9\xD8\xC1\xAA\xB4\xED\xCE\xF3 SE_ERR_ASSOCINCOMPLETE\xA1\xA3"},
        {28, "DDE\xB3\xAC\xCA\xB1 SE_ERR_DDETIMEOUT\xA1\xA3"},
        {29, "DDE\xCA\xC2\xCE\xF1\xCA\xA7\xB0\xDC SE_ERR_DDEFAIL\xA1\xA3"},
        {31, "\xC3\xBB\xD3\xD0\xD3\xA6\xD3\xC3\xB3\xCC\xD0\xF2\xBA\xCD\xD5\xE2\xD6\xD6\xCE\xC4\xBC"
             "\xFE\xB9\xD8\xC1\xAA SE_ERR_NOASSOC\xA1\xA3"},
        {32, "\xB6\xAF\xCC\xAC\xC1\xB4\xBD\xD3\xBF\xE2\xC3\xBB\xD5\xD2\xB5\xBD SE_ERR_DLLNOTFOUND"
             "\xA1\xA3"},
        {0, unknown},
        {30, unknown},
        {1, unknown},
        {33, unknown},
        {-1, unknown},
    };
    // EXPECT_STREQ compares the characters; comparing the two pointers would say nothing about the
    // text. The rows 0, 1, 30, 33 and -1 cover the gap and the edges around the known codes, which
    // share one fallback text.
    for (const auto& [code, text] : cases)
        EXPECT_STREQ(GetShellErrorText(code), text) << code;
}

// "[" and "{" are 0x5B and 0x7B, which differ by 0x20 just as "A" and "a" do, and so do 0xC4 and
// 0xE4. Folding by setting that bit without first checking for a letter would make both pairs
// equal.
TEST(TextHelpers, EqualNoCase)
{
    EXPECT_TRUE(EqualNoCase("Main.CPP", "main.cpp"));
    EXPECT_TRUE(EqualNoCase("", ""));
    EXPECT_FALSE(EqualNoCase("main.cpp", "main.cp"));
    EXPECT_FALSE(EqualNoCase("\xC4", "\xE4")); // not letters
    EXPECT_FALSE(EqualNoCase("[", "{"));
}

} // namespace
