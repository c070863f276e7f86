#include <cstring>

#include "VortanParser/VortanParser.h"

CVortanParser::CVortanParser(CContTreeNodeManual& owner) : m_owner(owner)
{
    BuildRules();
    BuildTransitions();
}

void CVortanParser::BuildRules()
{
    // States: 0 between tokens, 1 identifier, 2 decimal number, 3 the digit 0,
    // 4 hexadecimal number, 5 slash, 6 line comment, 7 preprocessor line,
    // 8 block comment, 9 block comment after "*", 10 block comment closed,
    // 11 punctuator, 12-15 character literal (15 closed), 16 string literal,
    // 17 string closed, 18 colon, 19 "::", 20 backslash in a preprocessor line,
    // 21 backslash in a string literal. The order decides which rule wins.
    m_rules = {
        {0, 1, {{0x5F, 0x5F}, {0x41, 0x5A}, {0x61, 0x7A}}},
        {0, 0, {{0x20, 0x20}, {0x09, 0x09}, {0x0A, 0x0A}}},
        {1, 1, {{0x5F, 0x5F}, {0x41, 0x5A}, {0x61, 0x7A}, {0x30, 0x39}}},
        {0, 2, {{0x31, 0x39}}},
        {2, 2, {{0x30, 0x39}}},
        {0, 3, {{0x30, 0x30}}},
        {3, 2, {{0x30, 0x39}}},
        {3, 4, {{0x78, 0x78}}},
        {4, 4, {{0x30, 0x39}, {0x41, 0x5A}, {0x61, 0x7A}}},
        {0, 5, {{0x2F, 0x2F}}},
        {0, 7, {{0x23, 0x23}}},
        {7, 20, {{0x5C, 0x5C}}},
        {20, 7, {{0x01, 0xFF}}},
        {7, 7, {{0x00, 0x09}, {0x0B, 0xFF}}},
        {5, 6, {{0x2F, 0x2F}}},
        {6, 6, {{0x00, 0x09}, {0x0B, 0xFF}}},
        {5, 8, {{0x2A, 0x2A}}},
        {8, 9, {{0x2A, 0x2A}}},
        {8, 8, {{0x00, 0xFF}}},
        {9, 10, {{0x2F, 0x2F}}},
        {9, 9, {{0x2A, 0x2A}}},
        {9, 8, {{0x00, 0xFF}}},
        {0, 18, {{0x3A, 0x3A}}},
        {18, 19, {{0x3A, 0x3A}}},
        {0, 11, {{0x2B, 0x2B}, {0x2D, 0x2D}, {0x2A, 0x2A}, {0x2F, 0x2F}}},
        {0, 11, {{0x3D, 0x3D}, {0x2C, 0x2C}, {0x3B, 0x3B}}},
        {0, 11, {{0x28, 0x29}, {0x7B, 0x7B}, {0x7D, 0x7D}}},
        {0, 11, {{0x5B, 0x5B}, {0x5D, 0x5D}, {0x3C, 0x3C}, {0x3E, 0x3E}}},
        {0, 11, {{0x7E, 0x7E}, {0x26, 0x26}}},
        {0, 12, {{0x27, 0x27}}},
        {12, 13, {{0x5C, 0x5C}}},
        {12, 14, {{0x00, 0xFF}}},
        {13, 14, {{0x00, 0xFF}}},
        {14, 15, {{0x27, 0x27}}},
        {0, 16, {{0x22, 0x22}}},
        {16, 21, {{0x5C, 0x5C}}},
        {21, 16, {{0x01, 0xFF}}},
        {16, 17, {{0x22, 0x22}}},
        {16, 16, {{0x00, 0xFF}}},
    };
}

int CVortanParser::NextState(int state, std::uint8_t byte) const
{
    for (const CScanRule& rule : m_rules) {
        if (rule.m_nFrom == state && rule.Matches(byte))
            return rule.m_nTo;
    }
    return 0;
}

void CVortanParser::BuildTransitions()
{
    // The tables depend only on the rule list, which every parser builds the
    // same way, and a parser is made for every file of an import: derive them
    // once and copy them (a few kilobytes) into each parser.
    struct CTables
    {
        std::uint8_t m_transitions[STATE_COUNT][256];
        int m_nExitByte[STATE_COUNT];
        bool m_bSkipQuietly[256];
    };
    static const CTables s_tables = [this] {
        DeriveTransitions();
        CTables tables;
        std::memcpy(tables.m_transitions, m_transitions, sizeof m_transitions);
        std::memcpy(tables.m_nExitByte, m_nExitByte, sizeof m_nExitByte);
        std::memcpy(tables.m_bSkipQuietly, m_bSkipQuietly, sizeof m_bSkipQuietly);
        return tables;
    }();
    std::memcpy(m_transitions, s_tables.m_transitions, sizeof m_transitions);
    std::memcpy(m_nExitByte, s_tables.m_nExitByte, sizeof m_nExitByte);
    std::memcpy(m_bSkipQuietly, s_tables.m_bSkipQuietly, sizeof m_bSkipQuietly);
}

void CVortanParser::DeriveTransitions()
{
    // Painting the rules from last to first leaves each entry with the first
    // rule that covers it, which is what NextState answers, at a fraction of
    // the cost of asking NextState for all 22 x 256 entries.
    std::memset(m_transitions, 0, sizeof m_transitions);
    for (auto rule = m_rules.rbegin(); rule != m_rules.rend(); ++rule) {
        if (rule->m_nFrom < 0 || rule->m_nFrom >= STATE_COUNT)
            continue;
        for (const CScanRule::CRange& range : rule->m_ranges) {
            if (CScanRule::IsEmpty(range))
                break;
            for (int byte = range.m_nLow; byte <= range.m_nHigh; ++byte)
                m_transitions[rule->m_nFrom][byte] = static_cast<std::uint8_t>(rule->m_nTo);
        }
    }

    for (int state = 0; state < STATE_COUNT; ++state) {
        int exitByte = -1;
        int exits = 0;
        for (int byte = 0; byte < 256; ++byte) {
            if (m_transitions[state][byte] != state) {
                exitByte = byte;
                ++exits;
            }
        }
        m_nExitByte[state] = state != 0 && exits == 1 ? exitByte : -1;
    }
    for (int byte = 0; byte < 256; ++byte)
        m_bSkipQuietly[byte] = m_transitions[0][byte] == 0 && byte != '\n';
}
