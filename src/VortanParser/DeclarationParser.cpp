#include <algorithm>
#include <cstdio>
#include <cstring>

#include "VortanParser/VortanParser.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"
#include "model/FunctionDecl.h"
#include "platform/FileSystem.h"
#include "platform/Trace.h"

void CVortanParser::Parse(std::string_view path)
{
    std::string text;
    EReadFailure failure = EReadFailure::none;
    m_strReadError.clear();
    if (!ReadTextFile(path, text, MAX_SOURCE_BYTES, &failure)) {
        m_strReadError = DescribeReadFailure(failure, MAX_SOURCE_BYTES);
        return;
    }
    ParseBuffer(text, path);
}

// The scanner. Every byte is examined once in the state it arrives in, and once
// more from state 0 when it ends the token being read. A token's text is taken
// straight from the buffer when the token ends, so nothing is copied for
// comments and preprocessor lines and nothing is allocated per byte.
//
// Tokens that end in an intermediate state (an unterminated block comment,
// string or character literal at the end of the text, a character literal
// with more than one byte such as 'ab' or '\x41', a NUL byte after a backslash
// in a string or preprocessor line) yield nothing: the slot stays current and
// the byte that ended them is examined again from state 0. A text longer than
// MAX_TEXT keeps its first MAX_TEXT bytes; the scan goes on to the token's
// real end. NUL bytes are kept in texts like any other byte.
void CVortanParser::ParseBuffer(std::string_view text, std::string_view path)
{
    m_strFilePath.assign(path);
    m_loop.Reset();
    m_pCurrentClass = nullptr;
    m_nDepth = 0;
    m_nClassKind = CLASS_KIND_NONE;
    m_nBodyDepth = 0;
    m_nPending = PENDING_NONE;
    m_bInitialiserSeen = false;
    m_dwFlags = 0;
    m_strName.clear();
    m_strClassName.clear();

    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t size = text.size();
    m_loop.ResetCurrent();

    int state = 0;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t c = data[i];
        const int next = m_transitions[state][c];
        if (next != 0) {
            if (state == 0)
                start = i;
            state = next;
            ++i;
            // Consume the bytes that keep the state in one go: comments and
            // literals are long runs of them.
            const int exitByte = m_nExitByte[state];
            if (exitByte >= 0) {
                const void* found = std::memchr(data + i, exitByte, size - i);
                i = found != nullptr
                        ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data)
                        : size;
            } else {
                const std::uint8_t* row = m_transitions[state];
                while (i < size && row[data[i]] == state)
                    ++i;
            }
        } else if (state != 0) {
            CompleteToken(state, data + start, i - start);
            state = 0;
        } else {
            // Only the first newline of a run marks the line start: blank lines
            // count once, and so does a newline right after a continued
            // preprocessor line.
            if (c == '\n' && (i == 0 || data[i - 1] != '\n'))
                m_loop.GetCurrent().m_bStartsLine = true;
            ++i;
            while (i < size && m_bSkipQuietly[data[i]])
                ++i;
        }
    }
    if (state != 0)
        CompleteToken(state, data + start, size - start);
}

void CVortanParser::CompleteToken(int state, const std::uint8_t* text, std::size_t length)
{
    CToken& slot = m_loop.GetCurrent();
    const char* chars = reinterpret_cast<const char*>(text);
    switch (state) {
    case 1:
        slot.m_nKind = TOKEN_IDENTIFIER;
        slot.m_strText.assign(chars, std::min(length, MAX_TEXT));
        slot.m_ch = 0;
        break;
    case 2:
    case 3:
    case 4:
        slot.m_nKind = TOKEN_NUMBER;
        slot.m_strText.assign(chars, std::min(length, MAX_TEXT));
        break;
    case 5:
    case 11:
    case 18:
        slot.m_nKind = TOKEN_PUNCTUATOR;
        slot.m_ch = text[0];
        slot.m_strText.assign(1, chars[0]);
        break;
    case 15:
        // Exactly three bytes: the apostrophes and the one between them.
        slot.m_nKind = TOKEN_CHAR;
        slot.m_ch = text[1];
        slot.m_strText.assign(1, chars[1]);
        break;
    case 17:
        slot.m_nKind = TOKEN_STRING;
        slot.m_strText.assign(chars, std::min(length, MAX_TEXT));
        break;
    case 19:
        slot.m_nKind = TOKEN_SCOPE;
        slot.m_strText.assign("::");
        break;
    default:
        // Comments, preprocessor lines and malformed tokens: the slot stays
        // current with its line-start flag.
        return;
    }
    m_loop.Advance();
    OnToken();
}

void CVortanParser::OnToken()
{
    const CToken& token = Back(0);
    // Every step below acts on punctuators only.
    if (!token.IsPunctuator())
        return;

    if (m_nClassKind == CLASS_KIND_NONE) {
        m_nClassKind = DetectClass();
        if (m_nClassKind != CLASS_KIND_NONE)
            m_dwFlags = (m_dwFlags & ~PARSE_ACCESS_MASK) | m_nClassKind;
    }

    if (token.IsPunctuator(':')) {
        const std::uint32_t access = DetectAccess();
        if (access != 0) {
            QM_TRACE("get access flag %d\n", static_cast<int>(access));
            m_dwFlags = (m_dwFlags & ~PARSE_ACCESS_MASK) | access;
        }
    }

    if (token.IsPunctuator('{')) {
        ++m_nDepth;
        if (m_nBodyDepth > 0)
            ++m_nBodyDepth;
    } else if (token.IsPunctuator('}')) {
        --m_nDepth;
        if (m_nDepth == 0 && m_nClassKind != CLASS_KIND_NONE) {
            m_nClassKind = CLASS_KIND_NONE;
            m_pCurrentClass = nullptr;
        }
        if (m_nBodyDepth > 0)
            --m_nBodyDepth;
    }

    if (m_nPending != PENDING_NONE && token.IsPunctuator()) {
        if (token.IsPunctuator(';') || token.IsPunctuator('{')) {
            CContTreeNodeFunction* function = PrepareFunction();
            if (function != nullptr) {
                ExtractDeclaration(*function, m_nPending, m_bInitialiserSeen);
                function->SetFound(true);
            }
            m_nPending = PENDING_NONE;
            m_bInitialiserSeen = false;
            if (token.IsPunctuator('{'))
                m_nBodyDepth = 1;
        }
        if (token.IsPunctuator(':'))
            m_bInitialiserSeen = true;
    }

    if (m_nPending == PENDING_NONE && m_nBodyDepth == 0)
        m_nPending = DetectFunction();
}

std::uint32_t CVortanParser::DetectClass()
{
    const int n = m_loop.GetCount();
    if (n <= 2 || !Back(0).IsPunctuator('{'))
        return CLASS_KIND_NONE;

    // Back over a base-class list: pairs of an access keyword (after an
    // optional "virtual") and a name, separated by punctuators, up to the ":".
    int k = 1;
    std::string_view name;
    for (;;) {
        if (k >= n)
            break;
        const CToken& base = Back(k++);
        if (!base.IsIdentifier())
            return CLASS_KIND_NONE;
        name = base.m_strText;
        if (k >= n)
            return CLASS_KIND_NONE;
        const CToken& access = Back(k);
        if (!access.IsIdentifier("public") && !access.IsIdentifier("private") &&
            !access.IsIdentifier("protected"))
            break;
        ++k;
        name = {};
        if (k >= n)
            return CLASS_KIND_NONE;
        if (Back(k).IsIdentifier("virtual"))
            ++k;
        if (k >= n)
            return CLASS_KIND_NONE;
        const CToken& separator = Back(k++);
        if (!separator.IsPunctuator())
            return CLASS_KIND_NONE;
        if (separator.IsPunctuator(':'))
            break;
    }

    if (name.empty()) {
        if (k >= n || !Back(k).IsIdentifier())
            return CLASS_KIND_NONE;
        name = Back(k).m_strText;
        ++k;
    }

    // The keyword may stand up to six tokens before the name (an export macro
    // between them), or an interface macro's "(" may.
    std::uint32_t result = CLASS_KIND_NONE;
    bool bParenthesis = false;
    bool bStopped = false;
    for (int examined = 0; examined < 6 && k < n; ++examined) {
        const CToken& token = Back(k);
        if (token.IsIdentifier("class")) {
            result = CLASS_KIND_CLASS;
            bStopped = true;
            break;
        }
        if (token.IsIdentifier("struct") || token.IsIdentifier("interface")) {
            result = CLASS_KIND_STRUCT;
            bStopped = true;
            break;
        }
        if (token.IsPunctuator('(')) {
            bParenthesis = true;
            bStopped = true;
            break;
        }
        ++k;
    }
    if (!bStopped)
        return CLASS_KIND_NONE;
    if (bParenthesis) {
        ++k;
        if (k >= n)
            return CLASS_KIND_NONE;
        result = Back(k).IsIdentifier("ZQX_INTERFACE") ? CLASS_KIND_STRUCT : CLASS_KIND_NONE;
    }

    if (result != CLASS_KIND_NONE)
        m_pCurrentClass = m_owner.FindOrAddClass(m_strFilePath, name);
    return result;
}

std::uint32_t CVortanParser::DetectAccess() const
{
    if (m_loop.GetCount() < 2)
        return 0;
    const std::string& text = Back(1).m_strText;
    if (text == "public")
        return 0x04;
    if (text == "protected")
        return 0x08;
    if (text == "private")
        return 0x10;
    return 0;
}

int CVortanParser::DetectFunction()
{
    m_strClassName.clear();
    const int n = m_loop.GetCount();
    if (n < 2 || !Back(0).IsPunctuator('(') || !Back(1).IsIdentifier())
        return PENDING_NONE;

    m_strName = Back(1).m_strText;
    // A name without a lower-case letter is taken for a macro.
    if (std::none_of(m_strName.begin(), m_strName.end(),
                     [](char c) { return c >= 'a' && c <= 'z'; }))
        return PENDING_NONE;

    int result = m_nClassKind != CLASS_KIND_NONE ? PENDING_MEMBER : PENDING_FREE;
    m_dwFlags &= ~PARSE_DESTRUCTOR;
    int k = 2;
    if (n > 2 && Back(2).IsPunctuator('~')) {
        m_dwFlags |= PARSE_DESTRUCTOR;
        k = 3;
    }
    if (n > k + 1 && Back(k).m_nKind == TOKEN_SCOPE && Back(k + 1).IsIdentifier()) {
        result = PENDING_QUALIFIED;
        m_strClassName = Back(k + 1).m_strText;
    }
    return result;
}

CContTreeNodeFunction* CVortanParser::PrepareFunction()
{
    QM_TRACE("prepare function %d\n", static_cast<int>(m_dwFlags));
    CContTreeNodeClass* cls = nullptr;
    if (m_nPending == PENDING_QUALIFIED)
        cls = m_owner.FindOrAddClass({}, m_strClassName);
    else if (m_nClassKind != CLASS_KIND_NONE && m_pCurrentClass != nullptr)
        cls = m_pCurrentClass;
    else
        cls = m_owner.GetGlobalNode();
    if (cls == nullptr)
        return nullptr;

    QM_TRACE("preparing %s, %d\n", m_strName.c_str(),
             static_cast<int>(m_dwFlags & PARSE_ACCESS_MASK));
    CContTreeNodeFunction* function =
        cls->FindOrAddFunction(m_strName, (m_dwFlags & PARSE_DESTRUCTOR) != 0);
    if (function == nullptr)
        return nullptr;
    if (m_strName == cls->GetTitle())
        function->SetConstructor(true);
    if ((m_dwFlags & PARSE_ACCESS_MASK) != 0)
        function->SetAccess(m_dwFlags & PARSE_ACCESS_MASK);
    return function;
}

int CVortanParser::FindPunctuator(int from, char ch) const
{
    const int n = m_loop.GetCount();
    for (int k = from; k < n; ++k) {
        if (Back(k).IsPunctuator(ch))
            return k;
    }
    return -1;
}

std::string CVortanParser::Join(int a, int b) const
{
    std::string text;
    for (int k = a; k >= b; --k) {
        if (k < a && Back(k).IsIdentifier() && Back(k + 1).IsIdentifier())
            text += ' ';
        text += Back(k).m_strText;
    }
    return text;
}

// Reads the declaration that ends at token 0 back out of the ring. Every walk
// stops at the oldest token the ring holds: a declaration whose parameter list
// does not close within the ring records nothing.
void CVortanParser::ExtractDeclaration(CContTreeNodeFunction& function, int pending,
                                       bool bInitialiserSeen)
{
    const int n = m_loop.GetCount();
    int e = 0;
    if (bInitialiserSeen) {
        e = FindPunctuator(0, ':');
        if (e < 0)
            return;
    }
    const int p = FindPunctuator(e + 1, ')');
    if (p < 0)
        return;

    CFunctionDecl decl;
    decl.m_strQualifiers = Join(p - 1, e + 1);

    // Parameters from the last to the first, up to the "(" of the list.
    int k = p;
    for (;;) {
        ++k;
        if (k >= n)
            return;
        CFunctionParam param;

        int j = k;
        while (j < n && !Back(j).IsPunctuator())
            ++j;
        if (j >= n)
            return;
        if (Back(j).IsPunctuator('=')) {
            param.m_strDefault = Join(j - 1, k);
            k = j + 1;
            if (k >= n)
                return;
        }

        int m = k - 1;
        if (Back(k).IsIdentifier()) {
            param.m_strName = Back(k).m_strText;
            m = k;
            ++k;
        }

        // Commas inside parentheses or angle brackets belong to the type.
        int nParen = 0;
        int nAngle = 0;
        for (;;) {
            if (k >= n)
                return;
            const CToken& token = Back(k);
            if (nParen == 0 && nAngle == 0 && (token.IsPunctuator('(') || token.IsPunctuator(',')))
                break;
            if (token.IsPunctuator('>'))
                ++nAngle;
            else if (token.IsPunctuator('<'))
                --nAngle;
            else if (token.IsPunctuator(')'))
                ++nParen;
            else if (token.IsPunctuator('('))
                --nParen;
            ++k;
        }
        param.m_strType = Join(k - 1, m + 1);

        if (!param.m_strName.empty() || !param.m_strType.empty())
            decl.m_params.push_back(std::move(param));
        if (Back(k).IsPunctuator('('))
            break;
    }
    std::reverse(decl.m_params.begin(), decl.m_params.end());

    ++k;
    if (k >= n || !Back(k).IsIdentifier())
        return;
    if (pending == PENDING_QUALIFIED) {
        ++k;
        if (k >= n)
            return;
        if (Back(k).IsPunctuator('~')) {
            function.SetDestructor(true);
            function.SetImportCheck(false);
            ++k;
        }
        // k is at the "::"; the class name comes before it.
        ++k;
        if (k >= n)
            return;
    }
    const int m = k;

    // The return type is what precedes the name on its line, back to the end
    // of the previous declaration.
    int last = m;
    if (!Back(m).m_bStartsLine) {
        for (int i = m + 1; i < n; ++i) {
            const CToken& token = Back(i);
            if (token.IsPunctuator(';') || token.IsPunctuator('{') || token.IsPunctuator(':') ||
                token.IsPunctuator('}'))
                break;
            last = i;
            if (token.IsPunctuator('~')) {
                function.SetDestructor(true);
                function.SetImportCheck(false);
            }
            if (token.m_bStartsLine)
                break;
        }
    }
    decl.m_strReturnType = Join(last, m + 1);

    if (pending == PENDING_MEMBER && !function.IsDestructor()) {
        const std::uint32_t access = function.GetAccess();
        if (access == ACCESS_PUBLIC)
            function.SetImportCheck(true);
        else if (access == ACCESS_PROTECTED || access == ACCESS_PRIVATE)
            function.SetImportCheck(false);
    }

    function.AddDeclaration(decl);
}
