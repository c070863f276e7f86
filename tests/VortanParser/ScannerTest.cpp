/*
 * Checks the scanner stage of CVortanParser, from its rule list up to the tokens it leaves in the
 * CLoop ring. ScanToString runs a parse and writes the ring as text, which the table rows compare
 * with expected tokens. ReferenceScan produces the same text by stepping through NextState one
 * byte at a time, and random inputs are run through both to show that they agree. The last tests
 * use CScanRule and CLoop on their own, covering range lists, clearing of slots and wrap-around.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "VortanParser/Loop.h"
#include "VortanParser/VortanParser.h"
#include "model/ContTreeNodeManual.h"

namespace {

// The tokens the ring holds after scanning `text`, oldest first, each written
// as kind letter and text, with "^" in front when it starts a line:
// I identifier, P punctuator, N number, S string, O scope operator, C character.
std::string ScanToString(std::string_view text)
{
    CContTreeNodeManual chapter;
    CVortanParser parser(chapter);
    parser.ParseBuffer(text, "t.h");
    const CLoop& loop = parser.GetLoop();
    std::string out;
    // GetBack(0) is the newest token, so counting down gives reading order. This suits inputs of
    // fewer than 128 tokens; beyond that the earliest ones have been overwritten and position 127
    // is the slot being filled.
    for (int k = loop.GetCount() - 1; k >= 0; --k) {
        const CToken& token = loop.GetBack(k);
        char letter = '?';
        // 0xFF stands for number, string and scope tokens, which have no single character.
        // Identifiers carry 0, while punctuators and character literals carry their own byte.
        std::uint8_t expectedCh = 0xFF;
        switch (token.m_nKind) {
        case TOKEN_IDENTIFIER:
            letter = 'I';
            expectedCh = 0;
            break;
        case TOKEN_PUNCTUATOR:
            letter = 'P';
            // at() throws on an empty text, so a punctuator without its byte fails the test
            // instead of reading out of range.
            expectedCh = static_cast<std::uint8_t>(token.m_strText.at(0));
            break;
        case TOKEN_NUMBER:
            letter = 'N';
            break;
        case TOKEN_STRING:
            letter = 'S';
            break;
        case TOKEN_SCOPE:
            letter = 'O';
            break;
        case TOKEN_CHAR:
            letter = 'C';
            expectedCh = static_cast<std::uint8_t>(token.m_strText.at(0));
            break;
        }
        // Checked on the side, so a wrong m_ch is reported although it does not appear in the
        // returned text.
        EXPECT_EQ(token.m_ch, expectedCh) << "token " << token.m_strText;
        if (!out.empty())
            out += ' ';
        if (token.m_bStartsLine)
            out += '^';
        out += letter;
        out += '\'';
        out += token.m_strText;
        out += '\'';
    }
    return out;
}

// The texts are views with a length because some rows contain NUL bytes. A view made from a bare
// literal would end at the first NUL, so those rows pass the size explicitly, for example 3 for
// "a", NUL, "b".
struct ScanCase
{
    const char* name;
    std::string_view text;
    std::string_view tokens;
};

// In the expected text the quotes around a token are only delimiters and are not escaped, so C'\'
// is a character token holding one backslash. For 'ab' the literal breaks off at b, which is
// scanned again as an identifier; the second apostrophe and the blank then break off at x in the
// same way.
const ScanCase kScanCases[] = {
    {"hex number", "0x1F", "N'0x1F'"},
    {"upper-case X is no hex prefix", "0X1F", "N'0' I'X1F'"},
    {"leading zero continues as decimal", "0123 7", "N'0123' N'7'"},
    {"scope operator", "a::b", "I'a' O'::' I'b'"},
    {"single colon", "a:b", "I'a' P':' I'b'"},
    {"triple colon", "a:::b", "I'a' O'::' P':' I'b'"},
    {"arrow and equality", "p->q==r", "I'p' P'-' P'>' I'q' P'=' P'=' I'r'"},
    {"full stop skipped", "a.b", "I'a' I'b'"},
    {"division", "x/y", "I'x' P'/' I'y'"},
    {"line comment", "x//y\nz", "I'x' ^I'z'"},
    {"line comment ignores backslash", "a // b \\\nc", "I'a' ^I'c'"},
    {"newline in block comment", "int /* a\nb */ f();", "I'int' I'f' P'(' P')' P';'"},
    {"block comment with stars", "a /*** x **/ b", "I'a' I'b'"},
    {"character literal", "'a'", "C'a'"},
    {"escaped character literal", "'\\n'", "C'\\'"},
    {"escaped apostrophe", "'\\''", "C'\\'"},
    {"string with escaped quote", "\"a\\\"b\" c", "S'\"a\\\"b\"' I'c'"},
    {"string over two lines", "\"a\nb\" c", "S'\"a\nb\"' I'c'"},
    {"leading space", " int", "I'int'"},
    {"leading newline", "\nint", "^I'int'"},
    {"blank lines", "a\n\n\nb", "I'a' ^I'b'"},
    {"preprocessor line", "#include <a.h>\nint", "^I'int'"},
    {"continued preprocessor line", "#define M(x) \\\n  f(x)\nint", "^I'int'"},
    {"newline right after continuation", "#define M \\\n\nint", "I'int'"},
    {"carriage return skipped", "a\r\nb", "I'a' ^I'b'"},
    {"bytes that start nothing", "a!%?|^$@`b", "I'a' I'b'"},
    {"all punctuators", "+-*=,;(){}[]<>~&",
     "P'+' P'-' P'*' P'=' P',' P';' P'(' P')' P'{' P'}' P'[' P']' P'<' P'>' P'~' P'&'"},
    {"terminator is the last byte", "void f();", "I'void' I'f' P'(' P')' P';'"},
    {"empty text", "", ""},
    {"only white space", " \t\n\n", ""},
    {"GB2312 in a comment", "// \xD6\xD0\xCE\xC4\nx /* \xD6\xD0 */ y", "^I'x' I'y'"},
    {"GB2312 in literals", "\"\xD6\xD0\" '\xCE'", "S'\"\xD6\xD0\"' C'\xCE'"},
    {"GB2312 outside literals", "a\xD6\xD0z", "I'a' I'z'"},
    // The cases below end in an intermediate state: they yield nothing and the
    // byte that ended them is scanned again from the start state.
    {"two-byte character literal", "'ab' x", "I'b' I'x'"},
    {"unterminated string", "int \"abc", "I'int'"},
    {"unterminated block comment", "a /* b", "I'a'"},
    {"unterminated character literal", "a '", "I'a'"},
    {"backslash at end of preprocessor line", "a\n#define M \\", "I'a'"},
    {"string with NUL after backslash", std::string_view("\"a\\\0b\" c", 8), "I'b'"},
    {"NUL between tokens", std::string_view("a\0b", 3), "I'a' I'b'"},
    {"NUL inside a string", std::string_view("\"a\0b\"", 5), std::string_view("S'\"a\0b\"'", 8)},
};

class ScanTest : public testing::TestWithParam<ScanCase>
{
};

TEST_P(ScanTest, YieldsTokens)
{
    EXPECT_EQ(ScanToString(GetParam().text), GetParam().tokens);
}

// The lambda turns characters that googletest does not accept in a test name into "_", so row
// names must still differ after that replacement.
INSTANTIATE_TEST_SUITE_P(Scanner, ScanTest, testing::ValuesIn(kScanCases),
                         [](const testing::TestParamInfo<ScanCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(ScannerTable, DerivedTableAnswersLikeTheRules)
{
    CContTreeNodeManual chapter;
    CVortanParser parser(chapter);
    // Compares the two lookups for each state and byte value. The byte counter is an int because a
    // std::uint8_t would wrap from 255 to 0 and the loop would not end. ASSERT stops at the first
    // difference instead of reporting thousands.
    for (int state = 0; state < CVortanParser::STATE_COUNT; ++state) {
        for (int byte = 0; byte < 256; ++byte) {
            ASSERT_EQ(parser.LookUpState(state, static_cast<std::uint8_t>(byte)),
                      parser.NextState(state, static_cast<std::uint8_t>(byte)))
                << "state " << state << " byte " << byte;
        }
    }
}

TEST(ScannerTable, FirstMatchingRuleWins)
{
    CContTreeNodeManual chapter;
    CVortanParser parser(chapter);
    // The expectations below depend on the order of the rules, so adding or removing one trips
    // this count first and prompts a look at them.
    ASSERT_EQ(parser.GetRules().size(), 39u);
    // Rule 10 shadows the slash of rule 25.
    EXPECT_EQ(parser.NextState(0, '/'), 5);
    // In the comment and string states the specific rules beat the catch-alls.
    EXPECT_EQ(parser.NextState(8, '*'), 9);
    EXPECT_EQ(parser.NextState(9, '*'), 9);
    EXPECT_EQ(parser.NextState(9, '/'), 10);
    EXPECT_EQ(parser.NextState(9, 'x'), 8);
    EXPECT_EQ(parser.NextState(16, '\\'), 21);
    EXPECT_EQ(parser.NextState(16, '"'), 17);
    // A NUL after a backslash abandons the string, which is why the row with that input yields
    // only the b behind it.
    EXPECT_EQ(parser.NextState(21, 0), 0);
    EXPECT_EQ(parser.NextState(7, '\n'), 0);
    // After a backslash the newline leads back to 7 instead of ending the line, so a continued
    // directive is skipped as one piece.
    EXPECT_EQ(parser.NextState(20, '\n'), 7);
    // Accepting states without outgoing rules.
    EXPECT_EQ(parser.NextState(10, 'a'), 0);
    // This is what splits ":::" into "::" and a single ":".
    EXPECT_EQ(parser.NextState(19, ':'), 0);
    // No rule starts a token on ! % . ? | ^ $, CR or bytes from 0x80 up.
    for (int byte : {0x21, 0x25, 0x2E, 0x3F, 0x7C, 0x5E, 0x24, 0x0D, 0x80, 0xD6, 0xFF})
        EXPECT_EQ(parser.NextState(0, static_cast<std::uint8_t>(byte)), 0) << byte;
}

// The scanning loop written plainly, one byte per step through NextState,
// giving the same text as ScanToString.
std::string ReferenceScan(const CVortanParser& rules, std::string_view text)
{
    std::string out;
    std::string buffer;
    bool bStartsLine = false;
    // Called when a state ends. A state not listed, such as an open string or a comment, adds
    // nothing and leaves bStartsLine set, so the mark passes on to the next real token.
    const auto complete = [&](int state) {
        char letter = 0;
        std::string tokenText = buffer;
        switch (state) {
        case 1:
            letter = 'I';
            break;
        case 2:
        case 3:
        case 4:
            letter = 'N';
            break;
        case 5:
        case 11:
        case 18:
            letter = 'P';
            tokenText = buffer.substr(0, 1);
            break;
        case 15:
            letter = 'C';
            // Index 1 is the byte after the opening apostrophe. For 'a' that is a; for an escape
            // such as '\n' it is the backslash.
            tokenText = buffer.substr(1, 1);
            break;
        case 17:
            letter = 'S';
            break;
        case 19:
            letter = 'O';
            break;
        default:
            return;
        }
        if (!out.empty())
            out += ' ';
        if (bStartsLine)
            out += '^';
        out += letter;
        out += '\'';
        out += tokenText;
        out += '\'';
        // Only the first token of a line carries the mark.
        bStartsLine = false;
    };
    int state = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        const int next = rules.NextState(state, c);
        // The byte that ends a state is not consumed: i stays put and the byte is looked up again
        // from state 0. In "a:b" the colon first completes the identifier and then starts its own
        // token. The loop cannot hang, because from state 0 both other branches advance i.
        if (next == 0 && state != 0) {
            complete(state);
            buffer.clear();
            state = 0;
        } else if (next == 0) {
            // Only a newline that does not follow another one sets the mark. After a directive
            // ending in backslash and newline, a second newline ends the directive but has a
            // newline before it, so the next token gets no "^".
            if (c == '\n' && (i == 0 || text[i - 1] != '\n'))
                bStartsLine = true;
            ++i;
        } else {
            buffer += static_cast<char>(c);
            state = next;
            ++i;
        }
    }
    // A token that reaches the end of the text has no following byte to end it, so it is completed
    // here. An unterminated literal or comment falls to the default case and is dropped.
    complete(state);
    return out;
}

TEST(ScannerTable, FastScanAgreesWithByteByByteScan)
{
    CContTreeNodeManual chapter;
    // Used only for its rules through NextState; it parses nothing itself.
    CVortanParser rules(chapter);
    // Bytes that matter to some state, a few that matter to none.
    static const char kAlphabet[] = "aZ_09x/*#\\\n'\":;{}()<>~=,- \t\r\0\xD6.";
    // The length comes from sizeof because the alphabet contains a NUL. Subtracting 1 drops only
    // the terminator; a length found by searching for NUL would lose the two bytes after it.
    const std::string_view alphabet(kAlphabet, sizeof kAlphabet - 1);
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    for (int round = 0; round < 5000; ++round) {
        // Lengths run from 0 to 99. As a token takes at least one byte, the ring cannot overflow
        // and ScanToString sees them all.
        std::string text(random() % 100, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        ASSERT_EQ(ScanToString(text), ReferenceScan(rules, text)) << testing::PrintToString(text);
    }
    for (const ScanCase& scanCase : kScanCases) {
        // ReferenceScan knows neither the ring's size nor the MAX_TEXT cut, so only short rows can
        // be compared.
        if (scanCase.text.size() < 1000) {
            EXPECT_EQ(ScanToString(scanCase.text), ReferenceScan(rules, scanCase.text))
                << scanCase.name;
        }
    }
}

TEST(ScanRule, FreshRuleMatchesNothing)
{
    CScanRule rule;
    // -1 is outside the state numbers, which start at 0, so an unset rule cannot be mistaken for
    // one that belongs to a state.
    EXPECT_EQ(rule.m_nFrom, -1);
    EXPECT_EQ(rule.m_nTo, -1);
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_FALSE(rule.Matches(static_cast<std::uint8_t>(byte)));
}

TEST(ScanRule, FirstEmptyRangeEndsTheList)
{
    CScanRule rule(0, 1, {{'a', 'c'}});
    // Index 1 stays empty, so the range at index 2 is not reached and 'y' does not match. A rule's
    // ranges must therefore be filled from the front without gaps.
    rule.m_ranges[2] = {'x', 'z'};
    EXPECT_TRUE(rule.Matches('b'));
    EXPECT_FALSE(rule.Matches('y'));
}

TEST(ScannerText, OverLongTextIsCutAndScanningGoesOn)
{
    // Both long texts exceed the limit: the identifier by 10 bytes, the literal by 3 once its
    // quotes are counted.
    std::string text(CVortanParser::MAX_TEXT + 10, 'a');
    text += " b \"";
    text.append(CVortanParser::MAX_TEXT + 1, 'x');
    text += "\" c";
    CContTreeNodeManual chapter;
    CVortanParser parser(chapter);
    parser.ParseBuffer(text, "t.h");
    const CLoop& loop = parser.GetLoop();
    // Four tokens show that the surplus bytes are swallowed with their token and do not start
    // another. The scan also still finds the closing quote, or c would be missing.
    ASSERT_EQ(loop.GetCount(), 4);
    EXPECT_EQ(loop.GetBack(3).m_strText, std::string(CVortanParser::MAX_TEXT, 'a'));
    EXPECT_EQ(loop.GetBack(2).m_strText, "b");
    EXPECT_EQ(loop.GetBack(1).m_nKind, TOKEN_STRING);
    EXPECT_EQ(loop.GetBack(1).m_strText.size(), CVortanParser::MAX_TEXT);
    EXPECT_EQ(loop.GetBack(0).m_strText, "c");
}

TEST(Loop, NewRingIsEmpty)
{
    CLoop loop;
    EXPECT_EQ(loop.GetCount(), 0);
    EXPECT_EQ(loop.GetCurrent().m_nKind, TOKEN_EMPTY);
    EXPECT_EQ(loop.GetCurrent().m_ch, 0xFF);
    EXPECT_FALSE(loop.GetCurrent().m_bStartsLine);
}

TEST(Loop, WrapsAroundAfter128Tokens)
{
    CLoop loop;
    loop.ResetCurrent();
    // Two tokens more than the ring has slots. Each is filled in place and completed by Advance,
    // as a scanner would do it.
    for (int i = 1; i <= 130; ++i) {
        CToken& slot = loop.GetCurrent();
        slot.m_nKind = TOKEN_NUMBER;
        slot.m_strText = std::to_string(i);
        slot.m_bStartsLine = (i % 2) == 0;
        loop.Advance();
    }
    EXPECT_EQ(loop.GetCount(), 128);
    EXPECT_EQ(loop.GetBack(0).m_strText, "130");
    EXPECT_TRUE(loop.GetBack(0).m_bStartsLine);
    EXPECT_EQ(loop.GetBack(1).m_strText, "129");
    // 130 - 126 = 4, so tokens 1 to 3 are gone. Although the count says 128, only 127 completed
    // tokens can be read back.
    EXPECT_EQ(loop.GetBack(126).m_strText, "4");
    // The oldest position is the slot being filled: cleared, matching nothing.
    EXPECT_EQ(&loop.GetBack(127), &loop.GetCurrent());
    EXPECT_EQ(loop.GetBack(127).m_nKind, TOKEN_EMPTY);
    EXPECT_TRUE(loop.GetBack(127).m_strText.empty());
}

TEST(Loop, AdvanceClearsTheNewCurrentSlotOnly)
{
    CLoop loop;
    loop.GetCurrent().m_bStartsLine = true;
    loop.GetCurrent().m_nKind = TOKEN_IDENTIFIER;
    loop.GetCurrent().m_strText = "a";
    loop.GetCurrent().m_ch = 0;
    // Advance completes the filled slot and returns the next one, already cleared. Without the
    // clearing, kind, text or line mark of an older token would leak into the new one after a
    // wrap.
    CToken& next = loop.Advance();
    EXPECT_EQ(&next, &loop.GetCurrent());
    EXPECT_EQ(loop.GetCount(), 1);
    EXPECT_EQ(loop.GetBack(0).m_strText, "a");
    EXPECT_TRUE(loop.GetBack(0).m_bStartsLine);
    EXPECT_EQ(next.m_nKind, TOKEN_EMPTY);
    EXPECT_FALSE(next.m_bStartsLine);
}

TEST(Loop, ResetCurrentKeepsCompletedTokens)
{
    CLoop loop;
    loop.GetCurrent().m_strText = "a";
    loop.Advance();
    loop.GetCurrent().m_strText = "partial";
    loop.GetCurrent().m_bStartsLine = true;
    // Discards a half-built token together with its line mark. The count does not change and "a"
    // remains the newest completed token.
    CToken& slot = loop.ResetCurrent();
    EXPECT_TRUE(slot.m_strText.empty());
    EXPECT_FALSE(slot.m_bStartsLine);
    EXPECT_EQ(loop.GetCount(), 1);
    EXPECT_EQ(loop.GetBack(0).m_strText, "a");
}

} // namespace
