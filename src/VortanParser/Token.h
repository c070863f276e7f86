#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Token kinds. The scanner knows no keywords: they are identifiers.
enum : std::int32_t
{
    TOKEN_EMPTY = -1,
    TOKEN_IDENTIFIER = 0,
    TOKEN_PUNCTUATOR = 1,
    TOKEN_NUMBER = 3,
    TOKEN_STRING = 4,
    TOKEN_SCOPE = 5,
    TOKEN_CHAR = 6,
};

// One slot of the token ring. The slot owns its text, whose storage is kept
// when the slot is cleared so that refilling it does not allocate.
class CToken
{
public:
    void Clear()
    {
        m_nKind = TOKEN_EMPTY;
        m_strText.clear();
        m_ch = 0xFF;
        m_bStartsLine = false;
    }

    bool IsIdentifier() const { return m_nKind == TOKEN_IDENTIFIER; }
    bool IsIdentifier(std::string_view text) const
    {
        return m_nKind == TOKEN_IDENTIFIER && m_strText == text;
    }
    bool IsPunctuator() const { return m_nKind == TOKEN_PUNCTUATOR; }
    bool IsPunctuator(char ch) const
    {
        return m_nKind == TOKEN_PUNCTUATOR && m_ch == static_cast<std::uint8_t>(ch);
    }

    std::int32_t m_nKind = TOKEN_EMPTY;
    std::string m_strText;
    // Punctuator: its byte; character literal: the byte after the opening
    // apostrophe; identifier: 0; anything else 0xFF.
    std::uint8_t m_ch = 0xFF;
    // A newline came between the previous token and this one.
    bool m_bStartsLine = false;
};
