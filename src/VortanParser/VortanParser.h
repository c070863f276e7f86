#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "VortanParser/Loop.h"
#include "VortanParser/ScanRule.h"

class CContTreeNodeManual;
class CContTreeNodeClass;
class CContTreeNodeFunction;

// Pending kinds: a function declaration that has been detected and waits for
// its ";" or "{".
enum
{
    PENDING_NONE = 0,
    PENDING_MEMBER = 1,    // declared in a class body
    PENDING_QUALIFIED = 2, // X::f
    PENDING_FREE = 3,
};

// Class kinds; each is also the default access of the class body.
enum : std::uint32_t
{
    CLASS_KIND_NONE = 0,
    CLASS_KIND_STRUCT = 0x04,
    CLASS_KIND_CLASS = 0x10,
};

// Bits of the parser's flag word.
enum : std::uint32_t
{
    PARSE_DESTRUCTOR = 0x02,
    PARSE_ACCESS_MASK = 0x1C,
};

// Cuts one C/C++ file into tokens with a table-driven scanner and records the
// classes and functions it recognises below the chapter node it was made for.
// It keeps no syntax tree: each construct is recognised by looking back over
// the last tokens from the one just completed. One object parses one file.
class CVortanParser
{
public:
    static constexpr int STATE_COUNT = 22;
    // Longest token text kept; longer texts are cut to this length.
    static constexpr std::size_t MAX_TEXT = 1048575;

    explicit CVortanParser(CContTreeNodeManual& owner);
    CVortanParser(const CVortanParser&) = delete;
    CVortanParser& operator=(const CVortanParser&) = delete;

    // Largest source file read: far above any real header or source, it only
    // keeps a link to a device or a runaway generated file from filling the
    // memory.
    static constexpr std::size_t MAX_SOURCE_BYTES = std::size_t{64} << 20;

    // Parses the file at the model path. A file that cannot be read (missing,
    // not a regular file, larger than MAX_SOURCE_BYTES) changes nothing;
    // GetReadError then holds the reason.
    void Parse(std::string_view path);
    // Why the last Parse read nothing (GB2312, naming the bound for a file
    // too large); empty after a successful read.
    const std::string& GetReadError() const { return m_strReadError; }
    // Parses text as if it were the content of the file at `path` (text-mode
    // bytes: newlines are single "\n").
    void ParseBuffer(std::string_view text, std::string_view path);

    // The scanner's transition: the first rule in table order that applies.
    int NextState(int state, std::uint8_t byte) const;
    // The same answer, from the table derived from the rules at construction.
    int LookUpState(int state, std::uint8_t byte) const { return m_transitions[state][byte]; }

    const std::vector<CScanRule>& GetRules() const { return m_rules; }
    // The ring as the last parse left it.
    const CLoop& GetLoop() const { return m_loop; }

private:
    void BuildRules();
    void BuildTransitions();
    void DeriveTransitions();

    // Fills the current slot from a finished token of the given state and, if
    // it is a token the parser sees, advances the ring and runs OnToken.
    void CompleteToken(int state, const std::uint8_t* text, std::size_t length);

    void OnToken();
    std::uint32_t DetectClass();
    std::uint32_t DetectAccess() const;
    int DetectFunction();
    CContTreeNodeFunction* PrepareFunction();
    void ExtractDeclaration(CContTreeNodeFunction& function, int pending, bool bInitialiserSeen);
    // Texts of tokens a down to b (source order); one space between two
    // identifiers. Empty when a < b.
    std::string Join(int a, int b) const;
    // The nearest punctuator ch at k >= from, or -1 within the ring's tokens.
    int FindPunctuator(int from, char ch) const;

    const CToken& Back(int n) const { return m_loop.GetBack(n); }

    std::vector<CScanRule> m_rules;
    std::uint8_t m_transitions[STATE_COUNT][256];
    // For a state that every byte but one keeps (a line comment keeps all
    // but the newline), that byte, so the scanner can search for it; else -1.
    int m_nExitByte[STATE_COUNT];
    // Bytes that start no token and are no newline: between tokens they are
    // passed over without any effect.
    bool m_bSkipQuietly[256];
    CLoop m_loop;
    std::string m_strFilePath;
    std::string m_strReadError;
    CContTreeNodeClass* m_pCurrentClass = nullptr;
    CContTreeNodeManual& m_owner;

    // State of one parse run.
    int m_nDepth = 0;
    std::uint32_t m_nClassKind = CLASS_KIND_NONE;
    int m_nBodyDepth = 0;
    int m_nPending = PENDING_NONE;
    bool m_bInitialiserSeen = false;
    std::uint32_t m_dwFlags = 0;
    std::string m_strName;
    std::string m_strClassName;
};
