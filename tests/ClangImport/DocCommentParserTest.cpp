/*
 * Checks how the raw text of a documentation comment becomes structured parts. StripMarkers()
 * removes the comment signs, Parse() sorts the remaining text into brief, details, parameters and
 * the other fields of SDocComment, and ToModelText() converts source bytes to the encoding of the
 * model. Each step is tested by itself, so the Parse() cases start from text that has no markers.
 * The tests work on strings in memory and need neither files nor libclang.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClangImport/DocCommentParser.h"

// GoogleTest finds this through argument-dependent lookup, so it stands beside SDocBlock's own
// scope and not in the unnamed namespace below. A failed comparison then shows whether a block is
// code or text, and what it holds.
void PrintTo(const SDocBlock& block, std::ostream* out)
{
    *out << (block.m_bCode ? "code{" : "text{") << block.m_strText << "}";
}

namespace {

struct SStripCase
{
    const char* name;
    const char* raw;
    const char* text;
};

// Only the marker and one space after it go, so "//!   Indented." keeps two of its three spaces. A
// block without stars loses the indentation its lines share. Lines made up of marker characters
// alone vanish at the start and end, while a lone star between paragraphs leaves an empty line,
// which Parse() needs to tell them apart.
const SStripCase STRIP_CASES[] = {
    {"triple slash", "/// First.\n/// Second.", "First.\nSecond."},
    {"bang lines", "//! First.\n//!   Indented.", "First.\n  Indented."},
    {"javadoc block", "/**\n * First.\n *\n * Second.\n */", "First.\n\nSecond."},
    {"qt block on one line", "/*! First. */", "First."},
    {"block without stars", "/**\n   First.\n   Second.\n*/", "First.\nSecond."},
    {"decorated block", "/********\n * First.\n ********/", "First."},
    {"trailing", "///< After the member.", "After the member."},
    {"trailing block", "/**< After the member. */", "After the member."},
    {"slash rule", "///////\n/// First.\n///////", "First."},
    {"CR LF source", "/// First.\r\n/// Second.\r", "First.\nSecond."},
};

class StripTest : public testing::TestWithParam<SStripCase>
{
};

TEST_P(StripTest, LeavesTheTextWithoutMarkers)
{
    EXPECT_EQ(CDocCommentParser::StripMarkers(GetParam().raw), GetParam().text);
}

// GoogleTest allows only letters, digits and underscores in these names and requires them to be
// unique. "triple slash" becomes triple_slash, so two case names must not differ in punctuation
// alone.
INSTANTIATE_TEST_SUITE_P(Styles, StripTest, testing::ValuesIn(STRIP_CASES), [](const auto& info) {
    std::string name = info.param.name;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(DocCommentParserTest, ReadsEveryCommandIntoItsPart)
{
    // Covers continuation lines, both command signs, repeated commands and a code block between
    // two pieces of text, all in one comment, so that a command that fails to end the part before
    // it shows up as well.
    const SDocComment comment = CDocCommentParser::Parse("\\brief Changes the size.\n"
                                                         "\n"
                                                         "More about it,\non two lines.\n"
                                                         "\n"
                                                         "\\param[in] width The new\n   width.\n"
                                                         "@param[in,out] height The height.\n"
                                                         "\\tparam T The type.\n"
                                                         "\\returns Whether it changed.\n"
                                                         "\\retval true Changed.\n"
                                                         "\\retval false Refused.\n"
                                                         "\\sa Move(), Base::Name and Other\n"
                                                         "\\see Last\n"
                                                         "\\note One.\n"
                                                         "\\note Two.\n"
                                                         "\\warning Careful.\n"
                                                         "\\deprecated Use Other.\n"
                                                         "\\since 2.1\n"
                                                         "\\code{.cpp}\n"
                                                         "  if (a)\n"
                                                         "      b();\n"
                                                         "\\endcode\n"
                                                         "After the code.");
    SDocComment expected;
    expected.m_strBrief = "Changes the size.";
    // Line breaks in running text become spaces, but those in code stay. The code lines are
    // indented by two and six spaces; the shared two are removed, which leaves zero and four. The
    // block also splits the text, so the details keep their order as three blocks.
    expected.m_details = {{false, "More about it, on two lines."},
                          {true, "if (a)\n    b();"},
                          {false, "After the code."}};
    // The direction is kept without its brackets, and the wrapped description of width is joined
    // with a single space.
    expected.m_params = {{"width", "in", "The new width."}, {"height", "in,out", "The height."}};
    expected.m_tparams = {{"T", "", "The type."}};
    expected.m_strReturn = "Whether it changed.";
    expected.m_retvals = {{"true", "Changed."}, {"false", "Refused."}};
    // Commas and the word "and" separate the names, and the later \see adds to the list instead of
    // replacing it.
    expected.m_seeAlso = {"Move()", "Base::Name", "Other", "Last"};
    expected.m_notes = {"One.", "Two."};
    expected.m_warnings = {"Careful."};
    expected.m_bDeprecated = true;
    expected.m_strDeprecated = "Use Other.";
    expected.m_strSince = "2.1";
    const SDocComment& c = comment;
    // The fields are compared one by one so that a failure points to the part that is wrong. The
    // comparison of the whole at the end also covers what is not listed, such as m_bDeprecated.
    EXPECT_EQ(c.m_strBrief, expected.m_strBrief);
    EXPECT_EQ(c.m_details, expected.m_details);
    EXPECT_EQ(c.m_params, expected.m_params);
    EXPECT_EQ(c.m_tparams, expected.m_tparams);
    EXPECT_EQ(c.m_strReturn, expected.m_strReturn);
    EXPECT_EQ(c.m_retvals, expected.m_retvals);
    EXPECT_EQ(c.m_seeAlso, expected.m_seeAlso);
    EXPECT_EQ(c.m_notes, expected.m_notes);
    EXPECT_EQ(c.m_warnings, expected.m_warnings);
    EXPECT_EQ(c.m_strDeprecated, expected.m_strDeprecated);
    EXPECT_EQ(c.m_strSince, expected.m_strSince);
    EXPECT_EQ(comment, expected);
}

struct SBriefCase
{
    const char* text;
    const char* brief;
    std::vector<SDocBlock> details;
};

TEST(DocCommentParserTest, TheFirstParagraphIsTheBriefUnlessOneIsNamed)
{
    // A named brief moves the paragraph before it to the details. \p and \c disappear and leave
    // their word, while an unknown command keeps its backslash. In the case that starts with
    // \param the brief stays empty, because a parameter's text is not taken as the first
    // paragraph.
    const SBriefCase cases[] = {
        {"One line.", "One line.", {}},
        {"First\nparagraph.\n\nSecond.", "First paragraph.", {{false, "Second."}}},
        {"Details first.\n\\brief The brief.", "The brief.", {{false, "Details first."}}},
        {"Text with \\p name and \\c code.", "Text with name and code.", {}},
        {"Unknown \\foo stays.", "Unknown \\foo stays.", {}},
        {"\\param x Only a parameter.", "", {}},
        {"Brief.\n\\param x X.\nMore details.", "Brief.", {}},
        {"", "", {}},
    };
    for (const SBriefCase& c : cases) {
        const SDocComment comment = CDocCommentParser::Parse(c.text);
        EXPECT_EQ(comment.m_strBrief, c.brief) << c.text;
        EXPECT_EQ(comment.m_details, c.details) << c.text;
    }
    // Text after a parameter belongs to it until a blank line.
    EXPECT_EQ(CDocCommentParser::Parse("Brief.\n\\param x X.\nMore.").m_params.front().m_strText,
              "X. More.");
    EXPECT_TRUE(CDocCommentParser::Parse("").IsEmpty());
}

TEST(DocCommentParserTest, AnUnclosedCodeBlockEndsWithTheComment)
{
    const SDocComment comment = CDocCommentParser::Parse("Brief.\n\\code\nx();");
    // Stops the test if the code was lost, since the next line reads the first block.
    ASSERT_EQ(comment.m_details.size(), 1u);
    EXPECT_EQ(comment.m_details[0], (SDocBlock{true, "x();"}));
}

// The literal is cut into pieces because a hex escape takes in every hex digit that follows:
// joined, the b of brief would become part of \x40.
TEST(DocCommentParserTest, AGbkTrailByteIsNoCommand)
{
    // 0x95 0x5C is one GBK character whose second byte is a backslash; so is
    // 0x81 0x40 with an '@'.
    const std::string text = "\x95\x5C"
                             "param x \x81\x40"
                             "brief";
    const SDocComment comment = CDocCommentParser::Parse(text);
    // A scan byte by byte would see \param and @brief here. Read as two-byte characters, the text
    // holds no command and comes back whole as the brief.
    EXPECT_TRUE(comment.m_params.empty());
    EXPECT_EQ(comment.m_strBrief, text);
}

// UTF-8 input is converted to GB2312, and a character without a place there becomes a decimal
// reference: the euro sign is U+20AC, and hexadecimal 20AC is 8364. The last input starts with
// 0xBC, which cannot begin a UTF-8 sequence, so those bytes are kept and not converted a second
// time.
TEST(DocCommentParserTest, SourceBytesBecomeModelText)
{
    // UTF-8 "计算 €": the euro sign is not in GB2312.
    EXPECT_EQ(CDocCommentParser::ToModelText("\xE8\xAE\xA1\xE7\xAE\x97 \xE2\x82\xAC"),
              "\xBC\xC6\xCB\xE3 &#8364;");
    EXPECT_EQ(CDocCommentParser::ToModelText("plain"), "plain");
    // Not UTF-8: GB2312 bytes as they are.
    EXPECT_EQ(CDocCommentParser::ToModelText("\xBC\xC6\xCB\xE3"), "\xBC\xC6\xCB\xE3");
}

} // namespace
