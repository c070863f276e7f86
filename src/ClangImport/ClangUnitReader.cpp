#include "ClangImport/ClangUnitReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "ClangImport/DocCommentParser.h"

namespace {

CXChildVisitResult VisitOne(CXCursor cursor, CXCursor /*parent*/, CXClientData data)
{
    (*static_cast<const CClangUnitReader::Visitor*>(data))(cursor);
    return CXChildVisit_Continue;
}

bool IsClassKind(CXCursorKind kind)
{
    return kind == CXCursor_ClassDecl || kind == CXCursor_StructDecl ||
           kind == CXCursor_UnionDecl || kind == CXCursor_ClassTemplate ||
           kind == CXCursor_ClassTemplatePartialSpecialization;
}

bool IsFunctionKind(CXCursorKind kind)
{
    return kind == CXCursor_FunctionDecl || kind == CXCursor_CXXMethod ||
           kind == CXCursor_Constructor || kind == CXCursor_Destructor ||
           kind == CXCursor_ConversionFunction || kind == CXCursor_FunctionTemplate;
}

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The lines before the one `pos` is on, nearest first.
class CLinesBefore
{
public:
    CLinesBefore(std::string_view text, std::size_t pos) : m_text(text)
    {
        const std::size_t newline = pos == 0 ? std::string_view::npos : text.rfind('\n', pos - 1);
        m_nStart = newline == std::string_view::npos ? 0 : newline + 1;
    }
    bool Next(std::string_view& line)
    {
        if (m_nStart == 0)
            return false;
        const std::size_t end = m_nStart - 1;
        const std::size_t newline = end == 0 ? std::string_view::npos : m_text.rfind('\n', end - 1);
        const std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
        line = m_text.substr(start, end - start);
        m_nStart = start;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_nStart = 0;
};

// The `#ifndef NAME` (or `#if !defined(NAME)`) just before a `#define NAME`
// at `pos` that defines nothing else makes NAME the header's guard when it
// is the header's first directive; elsewhere it is a macro given a default
// (zconf.h's `#ifndef FAR`).
bool IsIncludeGuard(std::string_view text, std::size_t pos, std::string_view name)
{
    CLinesBefore lines(text, pos);
    std::string_view line;
    bool bGuard = false;
    while (lines.Next(line)) {
        line = TrimBlanks(line);
        // Before the #ifndef only its comments (a licence) stand, or another
        // directive makes it no guard.
        if (line.empty() || !line.starts_with("#"))
            continue;
        if (bGuard) {
            if (line.starts_with("#pragma"))
                continue;
            return false;
        }
        line = TrimBlanks(line.substr(1));
        std::string compact;
        for (const char c : line) {
            if (c != ' ' && c != '\t' && c != '(' && c != ')')
                compact += c;
        }
        if (compact != "ifndef" + std::string(name) && compact != "if!defined" + std::string(name))
            return false;
        bGuard = true;
    }
    return bGuard;
}

// A "///" or "//!" line comment that is no banner: four slashes or more are.
bool IsDocLine(std::string_view line)
{
    return (line.starts_with("///") && !line.starts_with("////")) || line.starts_with("//!");
}

// The doc comment on the lines right before `pos`'s line, markers and all.
std::string DocCommentBefore(std::string_view text, std::size_t pos)
{
    CLinesBefore lines(text, pos);
    std::string_view line;
    std::vector<std::string_view> taken;
    bool bBlock = false;
    while (lines.Next(line)) {
        const std::string_view trimmed = TrimBlanks(line);
        if (bBlock) {
            taken.push_back(trimmed);
            if (trimmed.starts_with("/*")) {
                const bool bDoc = (trimmed.starts_with("/**") && !trimmed.starts_with("/***")) ||
                                  trimmed.starts_with("/*!");
                if (!bDoc)
                    taken.clear();
                break;
            }
            continue;
        }
        if (taken.empty() && trimmed.ends_with("*/")) {
            taken.push_back(trimmed);
            if (trimmed.starts_with("/*")) {
                if (!((trimmed.starts_with("/**") && !trimmed.starts_with("/***")) ||
                      trimmed.starts_with("/*!")))
                    taken.clear();
                break;
            }
            bBlock = true;
            continue;
        }
        if (!IsDocLine(trimmed))
            break;
        taken.push_back(trimmed);
    }
    if (bBlock && (taken.empty() || !taken.back().starts_with("/*")))
        taken.clear();
    std::string comment;
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        comment += *it;
        comment += '\n';
    }
    return comment;
}

// A line of separators ("//----", "/*****/", "=====") or of four slashes
// or more: a banner, not documentation.
bool IsBannerLine(std::string_view line)
{
    line = TrimBlanks(line);
    if (line.starts_with("////"))
        return true;
    if (line.size() < 4)
        return false;
    return line.find_first_not_of("/*-=#~_+!<> ") == std::string_view::npos;
}

// The raw comment without its banner lines; empty when nothing else is
// left.
std::string WithoutBanners(std::string_view raw)
{
    std::string kept;
    bool bWords = false;
    std::size_t start = 0;
    while (start < raw.size()) {
        std::size_t end = raw.find('\n', start);
        if (end == std::string_view::npos)
            end = raw.size();
        const std::string_view line = raw.substr(start, end - start);
        // A block's own first or last line keeps its marker for the parser.
        const std::string_view trimmed = TrimBlanks(line);
        const bool bBlockEdge =
            (trimmed == "/**" || trimmed == "/*!" || trimmed == "*/" || trimmed == "**/");
        if (bBlockEdge || !IsBannerLine(line)) {
            kept += line;
            kept += '\n';
            // Letters of any script count: bytes of UTF-8 or GBK above 0x7F.
            for (const char c : line) {
                const auto byte = static_cast<unsigned char>(c);
                bWords = bWords || byte >= 0x80 || std::isalnum(byte) != 0;
            }
        }
        start = end + 1;
    }
    if (!bWords)
        return {};
    if (!kept.empty())
        kept.pop_back();
    return kept;
}

bool IsBlankText(std::string_view text)
{
    return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

std::size_t LineStart(std::string_view text, std::size_t pos)
{
    const std::size_t newline = pos == 0 ? std::string_view::npos : text.rfind('\n', pos - 1);
    return newline == std::string_view::npos ? 0 : newline + 1;
}

std::size_t LineEnd(std::string_view text, std::size_t pos)
{
    const std::size_t newline = text.find('\n', pos);
    return newline == std::string_view::npos ? text.size() : newline;
}

// The "//" lines from the one at `pos` on, or the block comment at `pos`:
// where it ends, or npos.
std::size_t CommentEnd(std::string_view text, std::size_t pos)
{
    if (text.substr(pos).starts_with("/*")) {
        const std::size_t close = text.find("*/", pos + 2);
        return close == std::string_view::npos ? close : close + 2;
    }
    std::size_t end = LineEnd(text, pos);
    while (end < text.size()) {
        const std::size_t next = end + 1;
        const std::string_view line = TrimBlanks(text.substr(next, LineEnd(text, next) - next));
        if (!line.starts_with("//"))
            break;
        end = LineEnd(text, next);
    }
    return end;
}

// The ordinary comment that ends on the line right above the declaration
// at `start` and has a line of its own, or empty.
std::string_view PlainCommentBefore(std::string_view text, std::size_t start)
{
    // A macro's name follows its directive on the line.
    const std::size_t lineStart = LineStart(text, start);
    const std::string_view before = TrimBlanks(text.substr(lineStart, start - lineStart));
    if (lineStart == 0 || !(before.empty() || before.starts_with("#")))
        return {};
    const std::size_t prevStart = LineStart(text, lineStart - 1);
    const std::string_view prev = TrimBlanks(text.substr(prevStart, lineStart - 1 - prevStart));
    std::size_t commentStart = std::string_view::npos;
    if (prev.ends_with("*/")) {
        commentStart = text.rfind("/*", lineStart - 1);
    } else if (prev.starts_with("//")) {
        commentStart = prevStart;
        while (commentStart > 0) {
            const std::size_t above = LineStart(text, commentStart - 1);
            if (!TrimBlanks(text.substr(above, commentStart - 1 - above)).starts_with("//"))
                break;
            commentStart = above;
        }
        commentStart = text.find("//", commentStart);
    }
    if (commentStart == std::string_view::npos)
        return {};
    const std::size_t commentLine = LineStart(text, commentStart);
    if (!IsBlankText(text.substr(commentLine, commentStart - commentLine)))
        return {};
    return text.substr(commentStart, lineStart - 1 - commentStart);
}

// The ordinary comment after the declaration ending at `end`: on its line,
// or starting on the next line with a blank line (or the end of a scope)
// after it, as zlib documents its functions. Empty for none.
std::string_view PlainCommentAfter(std::string_view text, std::size_t end)
{
    // A declaration spelled through a macro (zlib's OF((...))) ends inside
    // the macro's parentheses.
    std::size_t pos = end;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == ';' ||
                                 text[pos] == ',' || text[pos] == ')'))
        ++pos;
    const auto at = [&](std::size_t i) {
        const std::string_view rest = text.substr(i);
        return rest.starts_with("/*") || rest.starts_with("//");
    };
    if (pos < text.size() && at(pos)) {
        const std::size_t stop =
            text.substr(pos).starts_with("//") ? LineEnd(text, pos) : CommentEnd(text, pos);
        return stop == std::string_view::npos ? std::string_view() : text.substr(pos, stop - pos);
    }
    if (pos < text.size() && text[pos] == '\r')
        ++pos;
    if (pos >= text.size() || text[pos] != '\n')
        return {};
    ++pos;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    if (pos >= text.size() || !at(pos))
        return {};
    const std::size_t stop = CommentEnd(text, pos);
    if (stop == std::string_view::npos)
        return {};
    const std::size_t lineEnd = LineEnd(text, stop);
    if (!IsBlankText(text.substr(stop, lineEnd - stop)))
        return {};
    if (lineEnd < text.size()) {
        const std::size_t next = lineEnd + 1;
        const std::string_view line = TrimBlanks(text.substr(next, LineEnd(text, next) - next));
        if (!line.empty() && !line.starts_with("}") && !line.starts_with("#"))
            return {};
    }
    return text.substr(pos, stop - pos);
}

// What is never a declaration's comment: a licence, or code put out of use.
bool IsLicenceOrCode(std::string_view stripped)
{
    std::string lower;
    for (const char c : stripped)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"copyright", "licence", "license", "spdx-",
                             "permission is hereby granted", "all rights reserved"}) {
        if (lower.find(word) != std::string::npos)
            return true;
    }
    int nLines = 0;
    int nCode = 0;
    std::size_t start = 0;
    while (start <= stripped.size()) {
        const std::size_t end = LineEnd(stripped, start);
        const std::string_view line = TrimBlanks(stripped.substr(start, end - start));
        if (!line.empty()) {
            ++nLines;
            if (line.ends_with(";") || line.ends_with("{") || line.ends_with("}") ||
                line.starts_with("#include") || line.starts_with("#define") ||
                line.starts_with("#if") || line.ends_with(");"))
                ++nCode;
        }
        start = end + 1;
    }
    return nCode > 0 && nCode * 2 >= nLines;
}

} // namespace

CClangUnitReader::CClangUnitReader(const CClangLibrary& lib, CXTranslationUnit unit,
                                   std::vector<STarget> targets)
    : m_lib(lib), m_unit(unit), m_targets(std::move(targets))
{
    for (STarget& target : m_targets) {
        if (target.m_file != nullptr)
            m_byFile.emplace(target.m_file, &target);
    }
}

void CClangUnitReader::Run()
{
    VisitScope(m_lib.clang_getTranslationUnitCursor(m_unit), nullptr);
}

void CClangUnitReader::Children(CXCursor cursor, const Visitor& visitor) const
{
    m_lib.clang_visitChildren(cursor, VisitOne, const_cast<Visitor*>(&visitor));
}

std::string CClangUnitReader::Spelling(CXCursor cursor) const
{
    return m_lib.Take(m_lib.clang_getCursorSpelling(cursor));
}

// A class's own name: a specialisation's with its arguments.
std::string CClangUnitReader::ClassName(CXCursor cursor) const
{
    const CXCursorKind kind = m_lib.clang_getCursorKind(cursor);
    const bool bSpecialisation =
        kind == CXCursor_ClassTemplatePartialSpecialization ||
        (kind != CXCursor_ClassTemplate &&
         !m_lib.clang_Cursor_isNull(m_lib.clang_getSpecializedCursorTemplate(cursor)));
    if (bSpecialisation)
        return m_lib.Take(m_lib.clang_getCursorDisplayName(cursor));
    std::string name = Spelling(cursor);
    // `typedef struct { ... } div_t;` names the struct div_t.
    if (name.empty() && m_lib.clang_Cursor_isAnonymous(cursor) == 0)
        name = TypedefName(cursor);
    return name;
}

// Namespaces and classes around the cursor, "ns::Outer::" (inline
// namespaces, such as std::__cxx11, are left out as the reader never
// writes them).
std::string CClangUnitReader::ScopePrefix(CXCursor cursor) const
{
    std::string prefix;
    for (CXCursor parent = m_lib.clang_getCursorSemanticParent(cursor);
         !m_lib.clang_Cursor_isNull(parent); parent = m_lib.clang_getCursorSemanticParent(parent)) {
        const CXCursorKind kind = m_lib.clang_getCursorKind(parent);
        std::string name;
        if (kind == CXCursor_Namespace) {
            if (m_lib.clang_Cursor_isInlineNamespace(parent) != 0)
                continue;
            name = Spelling(parent);
            if (name.empty())
                name = "(anonymous)";
        } else if (IsClassKind(kind)) {
            name = ClassName(parent);
        } else {
            break;
        }
        prefix = name + "::" + prefix;
    }
    return prefix;
}

std::vector<std::string> CClangUnitReader::Tokens(CXSourceRange range) const
{
    CXToken* tokens = nullptr;
    unsigned count = 0;
    m_lib.clang_tokenize(m_unit, range, &tokens, &count);
    std::vector<std::string> texts;
    texts.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // A range across a macro's definition holds its comments too.
        if (m_lib.clang_getTokenKind(tokens[i]) == CXToken_Comment)
            continue;
        texts.push_back(m_lib.Take(m_lib.clang_getTokenSpelling(m_unit, tokens[i])));
    }
    if (tokens != nullptr)
        m_lib.clang_disposeTokens(m_unit, tokens, count);
    return texts;
}

// Tokens as written, a blank only where two words would run together.
std::string CClangUnitReader::Join(const std::vector<std::string>& tokens, std::size_t from,
                                   std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        const std::string& token = tokens[i];
        if (!text.empty() && !token.empty() && IsWordChar(text.back()) && IsWordChar(token.front()))
            text += ' ';
        text += token;
    }
    return text;
}

// "operator" and the type after it as the declaration spells it, with a
// blank before each `*` and `&` as the compiler spells types.
std::string CClangUnitReader::ConversionName(CXCursor cursor, std::string fallback) const
{
    const std::vector<std::string> tokens = Tokens(m_lib.clang_getCursorExtent(cursor));
    std::size_t first = 0;
    while (first < tokens.size() && tokens[first] != "operator")
        ++first;
    std::size_t last = first + 1;
    while (last < tokens.size() && tokens[last] != "(")
        ++last;
    if (last >= tokens.size() || last == first + 1)
        return fallback;
    std::string name = "operator " + Join(tokens, first + 1, last);
    std::string spaced;
    for (const char c : name) {
        if ((c == '*' || c == '&') && spaced.back() != ' ' && spaced.back() != '*' &&
            spaced.back() != '&')
            spaced += ' ';
        spaced += c;
    }
    return spaced;
}

void CClangUnitReader::VisitScope(CXCursor scope, STarget* target)
{
    Children(scope, [this, target](CXCursor cursor) { VisitDeclaration(cursor, target); });
}

// Where a declaration stands as the reader sees it: a class a macro of
// another header makes (WX_DEFINE_ARRAY) belongs to the file that uses it.
CClangUnitReader::STarget* CClangUnitReader::TargetOf(CXCursor cursor) const
{
    CXFile file = nullptr;
    m_lib.clang_getExpansionLocation(m_lib.clang_getCursorLocation(cursor), &file, nullptr, nullptr,
                                     nullptr);
    if (file == nullptr)
        return nullptr;
    const auto found = m_byFile.find(file);
    return found == m_byFile.end() ? nullptr : found->second;
}

// Inside a class only what stands in the class's own file counts, as when
// that file is parsed alone. A namespace or extern "C" block is looked into
// wherever it stands: a header may be included inside one that another
// header opens.
void CClangUnitReader::VisitDeclaration(CXCursor cursor, STarget* classTarget)
{
    const CXCursorKind kind = m_lib.clang_getCursorKind(cursor);
    const bool bScope = kind == CXCursor_Namespace || kind == CXCursor_LinkageSpec ||
                        kind == CXCursor_UnexposedDecl;
    if (bScope && classTarget == nullptr) {
        if (m_bIncludersKnown) {
            CXFile file = nullptr;
            m_lib.clang_getExpansionLocation(m_lib.clang_getCursorLocation(cursor), &file, nullptr,
                                             nullptr, nullptr);
            if (file != nullptr && !m_byFile.contains(file) && !m_includers.contains(file))
                return;
        }
        VisitScope(cursor, nullptr);
        return;
    }
    STarget* target = TargetOf(cursor);
    if (target == nullptr || (classTarget != nullptr && target != classTarget))
        return;
    if (bScope) {
        VisitScope(cursor, target);
    } else if (IsClassKind(kind)) {
        VisitClass(cursor, *target);
    } else if (IsFunctionKind(kind)) {
        AddFunction(cursor, *target);
    } else if (kind == CXCursor_EnumDecl) {
        AddEnum(cursor, *target);
    } else if (kind == CXCursor_TypedefDecl || kind == CXCursor_TypeAliasDecl) {
        AddTypedef(cursor, *target);
    } else if (kind == CXCursor_VarDecl) {
        AddVariable(cursor, *target);
    } else if (kind == CXCursor_FieldDecl) {
        AddField(cursor, *target);
    } else if (kind == CXCursor_MacroDefinition) {
        AddMacro(cursor, *target);
    }
}

void CClangUnitReader::VisitClass(CXCursor cursor, STarget& target)
{
    if (m_lib.clang_isCursorDefinition(cursor) == 0)
        return;
    std::string name = ClassName(cursor);
    // An anonymous struct or union is part of the class around it, and so
    // are its members.
    if (m_lib.clang_Cursor_isAnonymousRecordDecl(cursor) != 0) {
        if (IsClassKind(m_lib.clang_getCursorKind(m_lib.clang_getCursorSemanticParent(cursor))))
            VisitScope(cursor, &target);
        return;
    }
    if (name.empty() || m_lib.clang_Cursor_isAnonymous(cursor) != 0)
        return;
    SImportClass record;
    record.m_strQualified = ScopePrefix(cursor) + name;
    record.m_strName = std::move(name);
    record.m_comment = ClassComment(cursor, target);
    Children(cursor, [&](CXCursor child) {
        if (m_lib.clang_getCursorKind(child) == CXCursor_CXXBaseSpecifier)
            record.m_bases.push_back(BaseName(child));
    });
    target.m_records->m_classes.push_back(std::move(record));
    VisitScope(cursor, &target);
}

void CClangUnitReader::AddFunction(CXCursor cursor, STarget& target)
{
    CXCursorKind kind = m_lib.clang_getCursorKind(cursor);
    const bool bTemplate = kind == CXCursor_FunctionTemplate;
    if (bTemplate)
        kind = m_lib.clang_getTemplateCursorKind(cursor);

    SImportFunction record;
    const CXCursor parent = m_lib.clang_getCursorSemanticParent(cursor);
    const bool bMember = IsClassKind(m_lib.clang_getCursorKind(parent));
    std::string name = Spelling(cursor);
    // A deduction guide tells the compiler how to read a constructor
    // call; it is not a function a reader can call.
    if (name.starts_with("<deduction guide"))
        return;
    if (bMember) {
        record.m_strClassQualified = ScopePrefix(parent) + ClassName(parent);
        record.m_nAccess = AccessOf(cursor);
    } else {
        record.m_nAccess = RECORD_ACCESS_PUBLIC;
    }
    record.m_bConstructor = kind == CXCursor_Constructor;
    record.m_bDestructor = kind == CXCursor_Destructor;
    if (record.m_bDestructor && !name.empty() && name.front() == '~')
        name.erase(0, 1);
    // A constructor template is spelled with its class's arguments.
    if ((record.m_bConstructor || record.m_bDestructor) && bMember)
        name = Spelling(parent);
    // A conversion to a template parameter is named after the canonical
    // type ("operator type-parameter-0-0 *"); the reader wrote `operator T*`.
    if (kind == CXCursor_ConversionFunction && name.find("type-parameter-") != std::string::npos)
        name = ConversionName(cursor, std::move(name));
    record.m_strQualified = ScopePrefix(cursor) + name;
    record.m_strName = std::move(name);
    record.m_comment = Comment(cursor);
    if (record.m_comment.m_strText.empty())
        record.m_comment = OrPlain(TrailingComment(cursor, target), cursor, target);

    std::string templateParams;
    Children(cursor, [&](CXCursor child) {
        const CXCursorKind childKind = m_lib.clang_getCursorKind(child);
        if (childKind == CXCursor_ParmDecl) {
            record.m_params.push_back(ReadParam(child));
        } else if (childKind == CXCursor_TemplateTypeParameter ||
                   childKind == CXCursor_NonTypeTemplateParameter ||
                   childKind == CXCursor_TemplateTemplateParameter) {
            if (!templateParams.empty())
                templateParams += ", ";
            // A template a macro makes (WX_DEFINE_ARRAY's constructors) has
            // no parameter text of its own in the file: it is written from
            // what the compiler knows of it.
            const std::vector<std::string> tokens = Tokens(m_lib.clang_getCursorExtent(child));
            std::string text = Join(tokens, 0, tokens.size());
            const std::string written = SourceText(child);
            if (written.empty() || text.size() > 2 * written.size() + 16)
                text = childKind == CXCursor_TemplateTypeParameter
                           ? "class " + Spelling(child)
                           : m_lib.Take(
                                 m_lib.clang_getTypeSpelling(m_lib.clang_getCursorType(child))) +
                                 " " + Spelling(child);
            templateParams += text;
        } else if (childKind == CXCursor_CXXOverrideAttr) {
            record.m_strQualifiers += " override";
        } else if (childKind == CXCursor_CXXFinalAttr) {
            record.m_strQualifiers += " final";
        }
    });
    if (m_lib.clang_Cursor_isVariadic(cursor) != 0 ||
        m_lib.clang_isFunctionTypeVariadic(m_lib.clang_getCursorType(cursor)) != 0) {
        SImportParam ellipsis;
        ellipsis.m_strType = "...";
        record.m_params.push_back(std::move(ellipsis));
    }

    std::string prefix;
    if (bTemplate)
        prefix = "template<" + templateParams + "> ";
    if (m_lib.clang_CXXMethod_isStatic(cursor) != 0 ||
        (!bMember && m_lib.clang_Cursor_getStorageClass(cursor) == CX_SC_Static))
        prefix += "static ";
    if (m_lib.clang_CXXMethod_isVirtual(cursor) != 0)
        prefix += "virtual ";
    if (record.m_bDestructor) {
        record.m_strReturnType = prefix + "~";
    } else if (record.m_bConstructor || kind == CXCursor_ConversionFunction) {
        record.m_strReturnType = prefix;
        while (!record.m_strReturnType.empty() && record.m_strReturnType.back() == ' ')
            record.m_strReturnType.pop_back();
    } else {
        record.m_strReturnType =
            prefix +
            m_lib.Take(m_lib.clang_getTypeSpelling(m_lib.clang_getCursorResultType(cursor)));
    }

    std::string qualifiers;
    if (m_lib.clang_CXXMethod_isConst(cursor) != 0)
        qualifiers += " const";
    switch (m_lib.clang_Type_getCXXRefQualifier(m_lib.clang_getCursorType(cursor))) {
    case CXRefQualifier_LValue:
        qualifiers += " &";
        break;
    case CXRefQualifier_RValue:
        qualifiers += " &&";
        break;
    default:
        break;
    }
    switch (m_lib.GetExceptionKind(cursor)) {
    case CClangLibrary::EXCEPTION_NOEXCEPT:
        // The language makes destructors, defaulted members and operator
        // delete noexcept by itself, and the compiler says so once something
        // has needed to know; the declaration shows what its author wrote.
        if ((!record.m_bDestructor && m_lib.clang_CXXMethod_isDefaulted(cursor) == 0 &&
             !record.m_strName.starts_with("operator delete")) ||
            WritesNoexcept(cursor))
            qualifiers += " noexcept";
        break;
    case CClangLibrary::EXCEPTION_THROW_NONE:
        qualifiers += " throw()";
        break;
    default:
        break;
    }
    qualifiers += record.m_strQualifiers;
    if (m_lib.clang_CXXMethod_isPureVirtual(cursor) != 0)
        qualifiers += " = 0";
    else if (m_lib.clang_CXXMethod_isDefaulted(cursor) != 0)
        qualifiers += " = default";
    else if (m_lib.clang_getCursorAvailability(cursor) == CXAvailability_NotAvailable)
        qualifiers += " = delete";
    record.m_strQualifiers = std::move(qualifiers);
    target.m_records->m_functions.push_back(std::move(record));
}

// The documentation comment the compiler attaches to the declaration
// (doc comments only: "///", "/**", ... before it, "///<" after it).
bool CClangUnitReader::WritesNoexcept(CXCursor cursor) const
{
    for (const std::string& token : Tokens(m_lib.clang_getCursorExtent(cursor))) {
        // wxNOEXCEPT, Q_DECL_NOEXCEPT, ...
        if (token == "noexcept" || token.find("NOEXCEPT") != std::string::npos)
            return true;
    }
    return false;
}

SImportComment CClangUnitReader::Comment(CXCursor cursor) const
{
    SImportComment comment;
    const std::string raw =
        WithoutBanners(m_lib.Take(m_lib.clang_Cursor_getRawCommentText(cursor)));
    if (!raw.empty())
        comment.m_strText = CDocCommentParser::ToModelText(CDocCommentParser::StripMarkers(raw));
    return comment;
}

// The compiler gives a definition without a comment of its own the comment
// of another declaration of it, such as a forward declaration in another
// header; a class's comment is only one that stands right before its
// definition, nothing but blanks, attributes and its template head between.
SImportComment CClangUnitReader::OwnComment(CXCursor cursor, const STarget& target) const
{
    const CXSourceRange range = m_lib.clang_Cursor_getCommentRange(cursor);
    CXFile commentFile = nullptr;
    unsigned commentEnd = 0;
    m_lib.clang_getSpellingLocation(m_lib.clang_getRangeEnd(range), &commentFile, nullptr, nullptr,
                                    &commentEnd);
    std::size_t start = 0;
    std::size_t end = 0;
    if (commentFile == nullptr || commentFile != target.m_file ||
        !ExtentOffsets(cursor, target, start, end) || commentEnd > start)
        return {};
    const std::string_view between = target.m_text.substr(commentEnd, start - commentEnd);
    if (between.find_first_of(";{}") != std::string_view::npos)
        return {};
    return Comment(cursor);
}

SImportComment CClangUnitReader::ClassComment(CXCursor cursor, const STarget& target) const
{
    return OrPlain(OwnComment(cursor, target), cursor, target);
}

// The "///<" comment after a function's declaration on the same line,
// which the compiler leaves unattached (it attaches trailing comments to
// data members only).
SImportComment CClangUnitReader::TrailingComment(CXCursor cursor, const STarget& target) const
{
    SImportComment comment;
    CXFile file = nullptr;
    unsigned offset = 0;
    m_lib.clang_getExpansionLocation(m_lib.clang_getRangeEnd(m_lib.clang_getCursorExtent(cursor)),
                                     &file, nullptr, nullptr, &offset);
    const std::string_view text = target.m_text;
    if (file == nullptr || file != target.m_file || offset > text.size())
        return comment;
    std::size_t pos = offset;
    // What may stand between the declaration and its comment.
    while (pos < text.size() &&
           (text[pos] == ' ' || text[pos] == '\t' || text[pos] == ';' || text[pos] == ','))
        ++pos;
    const std::string_view rest = text.substr(pos);
    std::size_t end = std::string_view::npos;
    if (rest.starts_with("///<") || rest.starts_with("//!<")) {
        end = rest.find('\n');
        if (end == std::string_view::npos)
            end = rest.size();
    } else if (rest.starts_with("/**<") || rest.starts_with("/*!<")) {
        end = rest.find("*/");
        if (end != std::string_view::npos)
            end += 2;
    }
    if (end != std::string_view::npos)
        comment.m_strText =
            CDocCommentParser::ToModelText(CDocCommentParser::StripMarkers(rest.substr(0, end)));
    return comment;
}

// A base class by the qualified name its own record has; as written
// when the compiler does not know it (a missing header).
std::string CClangUnitReader::BaseName(CXCursor base) const
{
    const CXType type = m_lib.clang_getCursorType(base);
    CXCursor declaration = m_lib.clang_getTypeDeclaration(type);
    if (!m_lib.clang_Cursor_isNull(declaration) &&
        IsClassKind(m_lib.clang_getCursorKind(declaration))) {
        // A base named with template arguments is an instance: its
        // template is the class the project documents.
        const CXCursor from = m_lib.clang_getSpecializedCursorTemplate(declaration);
        if (!m_lib.clang_Cursor_isNull(from) &&
            m_lib.clang_getCursorKind(declaration) != CXCursor_ClassTemplatePartialSpecialization)
            declaration = from;
        const std::string name = ClassName(declaration);
        if (!name.empty())
            return ScopePrefix(declaration) + name;
    }
    return m_lib.Take(m_lib.clang_getTypeSpelling(type));
}

SImportParam CClangUnitReader::ReadParam(CXCursor param) const
{
    SImportParam record;
    record.m_strName = Spelling(param);
    record.m_strType = m_lib.Take(m_lib.clang_getTypeSpelling(m_lib.clang_getCursorType(param)));
    // A default argument is the parameter's expression child; it is kept
    // as written.
    Children(param, [&](CXCursor child) {
        if (m_lib.clang_isExpression(m_lib.clang_getCursorKind(child)) == 0)
            return;
        record.m_strDefault = SourceText(child);
    });
    return record;
}

// An expression or declaration as the file writes it: the bytes of its
// extent where the file is one the reader has (a macro's use shows as the
// macro's name, as written), else its tokens. A range of tokens across a
// macro's definition would hold the whole definition.
std::string CClangUnitReader::SourceText(CXCursor cursor) const
{
    const CXSourceRange range = m_lib.clang_getCursorExtent(cursor);
    CXFile startFile = nullptr;
    CXFile endFile = nullptr;
    unsigned start = 0;
    unsigned end = 0;
    m_lib.clang_getSpellingLocation(m_lib.clang_getRangeStart(range), &startFile, nullptr, nullptr,
                                    &start);
    m_lib.clang_getSpellingLocation(m_lib.clang_getRangeEnd(range), &endFile, nullptr, nullptr,
                                    &end);
    const auto found = m_byFile.find(startFile);
    if (found != m_byFile.end() && startFile == endFile && start < end &&
        end <= found->second->m_text.size()) {
        std::string text;
        // Continuation lines joined, runs of blanks made one.
        for (const char c : TrimBlanks(found->second->m_text.substr(start, end - start))) {
            const char blank = c == '\n' || c == '\r' || c == '\t' || c == '\\' ? ' ' : c;
            if (blank == ' ' && !text.empty() && text.back() == ' ')
                continue;
            text += blank;
        }
        return text;
    }
    const std::vector<std::string> tokens = Tokens(range);
    return Join(tokens, 0, tokens.size());
}

// The name a typedef gives an unnamed struct, union or enum, which the
// compiler spells the type with; empty for none.
std::string CClangUnitReader::TypedefName(CXCursor tag) const
{
    std::string name = m_lib.Take(m_lib.clang_getTypeSpelling(m_lib.clang_getCursorType(tag)));
    if (const std::size_t scope = name.rfind("::"); scope != std::string::npos)
        name.erase(0, scope + 2);
    for (const char c : name) {
        if (!IsWordChar(c))
            return {};
    }
    return name;
}

std::uint32_t CClangUnitReader::AccessOf(CXCursor cursor) const
{
    switch (m_lib.clang_getCXXAccessSpecifier(cursor)) {
    case CX_CXXProtected:
        return RECORD_ACCESS_PROTECTED;
    case CX_CXXPrivate:
        return RECORD_ACCESS_PRIVATE;
    default:
        return RECORD_ACCESS_PUBLIC;
    }
}

std::string CClangUnitReader::OwnerClass(CXCursor cursor) const
{
    CXCursor parent = m_lib.clang_getCursorSemanticParent(cursor);
    while (IsClassKind(m_lib.clang_getCursorKind(parent)) &&
           m_lib.clang_Cursor_isAnonymousRecordDecl(parent) != 0)
        parent = m_lib.clang_getCursorSemanticParent(parent);
    if (!IsClassKind(m_lib.clang_getCursorKind(parent)))
        return {};
    return ScopePrefix(parent) + ClassName(parent);
}

// A type as the compiler spells it, except an unnamed struct's, which it
// spells with its place in the source.
std::string CClangUnitReader::TypeText(CXType type) const
{
    std::string text = m_lib.Take(m_lib.clang_getTypeSpelling(type));
    for (const char* unnamed : {"(unnamed ", "(anonymous "}) {
        std::size_t pos = 0;
        while ((pos = text.find(unnamed, pos)) != std::string::npos) {
            const std::size_t end = text.find(')', pos);
            if (end == std::string::npos)
                break;
            // "(unnamed struct at a.h:3:5)" -> "struct {...}"
            const std::size_t kindStart = pos + std::strlen(unnamed);
            const std::size_t kindEnd = text.find(' ', kindStart);
            std::string kind = text.substr(kindStart, std::min(kindEnd, end) - kindStart);
            text.replace(pos, end + 1 - pos, kind + " {...}");
            // "struct struct {...}" where the spelling had the key already.
            const std::string doubled = kind + " " + kind + " ";
            if (pos >= kind.size() + 1 &&
                text.compare(pos - kind.size() - 1, doubled.size(), doubled) == 0)
                text.erase(pos - kind.size() - 1, kind.size() + 1);
            pos = 0;
        }
    }
    return text;
}

bool CClangUnitReader::ExtentOffsets(CXCursor cursor, const STarget& target, std::size_t& start,
                                     std::size_t& end) const
{
    const CXSourceRange range = m_lib.clang_getCursorExtent(cursor);
    CXFile startFile = nullptr;
    CXFile endFile = nullptr;
    unsigned startOffset = 0;
    unsigned endOffset = 0;
    m_lib.clang_getSpellingLocation(m_lib.clang_getRangeStart(range), &startFile, nullptr, nullptr,
                                    &startOffset);
    m_lib.clang_getSpellingLocation(m_lib.clang_getRangeEnd(range), &endFile, nullptr, nullptr,
                                    &endOffset);
    if (startFile != target.m_file || endFile != target.m_file || startOffset > endOffset ||
        endOffset > target.m_text.size())
        return false;
    start = startOffset;
    end = endOffset;
    return true;
}

// With plain comments on: the ordinary comment right before the
// declaration, else the one right after it.
SImportComment CClangUnitReader::PlainComment(CXCursor cursor, const STarget& target) const
{
    SImportComment comment;
    std::size_t start = 0;
    std::size_t end = 0;
    if (!m_bPlainComments || !ExtentOffsets(cursor, target, start, end))
        return comment;
    for (const std::string_view raw :
         {PlainCommentBefore(target.m_text, start), PlainCommentAfter(target.m_text, end)}) {
        const std::string kept = WithoutBanners(raw);
        if (kept.empty())
            continue;
        const std::string stripped = CDocCommentParser::StripMarkers(kept);
        if (stripped.empty() || IsLicenceOrCode(stripped))
            continue;
        comment.m_strText = CDocCommentParser::ToModelText(stripped);
        break;
    }
    return comment;
}

SImportComment CClangUnitReader::OrPlain(SImportComment comment, CXCursor cursor,
                                         const STarget& target) const
{
    if (comment.m_strText.empty())
        return PlainComment(cursor, target);
    return comment;
}

// The doc comment before the member, or the "///<" one after it. The
// compiler gives a "///<" to the first of two declarations on its line; it
// belongs to the one it stands right after.
SImportComment CClangUnitReader::MemberComment(CXCursor cursor, const STarget& target) const
{
    const std::string raw = m_lib.Take(m_lib.clang_Cursor_getRawCommentText(cursor));
    const bool bTrailing = raw.starts_with("///<") || raw.starts_with("//!<") ||
                           raw.starts_with("/**<") || raw.starts_with("/*!<");
    if (raw.empty() || bTrailing)
        return OrPlain(TrailingComment(cursor, target), cursor, target);
    SImportComment comment;
    comment.m_strText = CDocCommentParser::ToModelText(CDocCommentParser::StripMarkers(raw));
    return comment;
}

// An expression as its source has it.
std::string CClangUnitReader::WrittenText(CXCursor cursor) const
{
    return SourceText(cursor);
}

void CClangUnitReader::AddEnum(CXCursor cursor, STarget& target)
{
    if (m_lib.clang_isCursorDefinition(cursor) == 0)
        return;
    SImportEnum record;
    std::string name = Spelling(cursor);
    // Newer libraries spell an anonymous enum "(unnamed enum at ...)".
    if (m_lib.clang_Cursor_isAnonymous(cursor) != 0 || name.find('(') != std::string::npos)
        name.clear();
    else if (name.empty())
        name = TypedefName(cursor);
    record.m_strClassQualified = OwnerClass(cursor);
    record.m_strQualified = name.empty() ? std::string() : ScopePrefix(cursor) + name;
    record.m_strName = std::move(name);
    record.m_bScoped = m_lib.clang_EnumDecl_isScoped(cursor) != 0;
    if (!record.m_strClassQualified.empty())
        record.m_nAccess = AccessOf(cursor);
    record.m_comment = OrPlain(Comment(cursor), cursor, target);

    // The underlying type as written: what stands between ":" and "{".
    const std::vector<std::string> tokens = Tokens(m_lib.clang_getCursorExtent(cursor));
    std::size_t colon = tokens.size();
    for (std::size_t i = 0; i < tokens.size() && tokens[i] != "{"; ++i) {
        if (tokens[i] == ":" && colon == tokens.size())
            colon = i;
    }
    if (colon < tokens.size()) {
        std::size_t brace = colon + 1;
        while (brace < tokens.size() && tokens[brace] != "{")
            ++brace;
        record.m_strUnderlying = Join(tokens, colon + 1, brace);
    }

    const CXType integer = m_lib.clang_getCanonicalType(m_lib.clang_getEnumDeclIntegerType(cursor));
    const bool bUnsigned = integer.kind == CXType_UInt || integer.kind == CXType_ULong ||
                           integer.kind == CXType_ULongLong || integer.kind == CXType_UShort ||
                           integer.kind == CXType_UChar || integer.kind == CXType_Char_U ||
                           integer.kind == CXType_Bool || integer.kind == CXType_UInt128;
    Children(cursor, [&](CXCursor child) {
        if (m_lib.clang_getCursorKind(child) != CXCursor_EnumConstantDecl)
            return;
        SImportEnumerator enumerator;
        enumerator.m_strName = Spelling(child);
        enumerator.m_strComputed =
            bUnsigned ? std::to_string(m_lib.clang_getEnumConstantDeclUnsignedValue(child))
                      : std::to_string(m_lib.clang_getEnumConstantDeclValue(child));
        Children(child, [&](CXCursor value) {
            if (m_lib.clang_isExpression(m_lib.clang_getCursorKind(value)) == 0)
                return;
            enumerator.m_strValue = WrittenText(value);
        });
        enumerator.m_comment = MemberComment(child, target);
        record.m_enumerators.push_back(std::move(enumerator));
    });
    target.m_records->m_enums.push_back(std::move(record));
}

void CClangUnitReader::AddTypedef(CXCursor cursor, STarget& target)
{
    SImportTypedef record;
    record.m_strName = Spelling(cursor);
    const CXType underlying = m_lib.clang_getTypedefDeclUnderlyingType(cursor);
    // `typedef struct s s;` only repeats the tag.
    const CXCursor named = m_lib.clang_getTypeDeclaration(underlying);
    if (!m_lib.clang_Cursor_isNull(named)) {
        const CXCursorKind namedKind = m_lib.clang_getCursorKind(named);
        // Of the same scope: `typedef std::reverse_iterator<iterator>
        // reverse_iterator;` in a class names a type of its own.
        const bool bSameScope =
            m_lib.clang_equalCursors(m_lib.clang_getCursorSemanticParent(named),
                                     m_lib.clang_getCursorSemanticParent(cursor)) != 0;
        if ((IsClassKind(namedKind) || namedKind == CXCursor_EnumDecl) && bSameScope &&
            (Spelling(named) == record.m_strName ||
             (Spelling(named).empty() && TypedefName(named) == record.m_strName)))
            return;
    }
    record.m_strClassQualified = OwnerClass(cursor);
    record.m_strQualified = ScopePrefix(cursor) + record.m_strName;
    record.m_strType = TypeText(underlying);
    record.m_bAlias = m_lib.clang_getCursorKind(cursor) == CXCursor_TypeAliasDecl;
    if (!record.m_strClassQualified.empty())
        record.m_nAccess = AccessOf(cursor);
    record.m_comment = MemberComment(cursor, target);
    target.m_records->m_typedefs.push_back(std::move(record));
}

void CClangUnitReader::AddVariable(CXCursor cursor, STarget& target)
{
    SImportVariable record;
    record.m_strName = Spelling(cursor);
    record.m_strClassQualified = OwnerClass(cursor);
    record.m_strQualified = ScopePrefix(cursor) + record.m_strName;
    record.m_strType = TypeText(m_lib.clang_getCursorType(cursor));
    if (!record.m_strClassQualified.empty())
        record.m_nAccess = AccessOf(cursor);
    const std::vector<std::string> tokens = Tokens(m_lib.clang_getCursorExtent(cursor));
    for (const std::string& token : tokens) {
        if (token == record.m_strName || token == "=")
            break;
        if (token == "extern" || token == "static" || token == "constexpr" || token == "inline" ||
            token == "thread_local" || token == "constinit") {
            if (!record.m_strSpecifiers.empty())
                record.m_strSpecifiers += ' ';
            record.m_strSpecifiers += token;
        }
    }
    Children(cursor, [&](CXCursor child) {
        if (m_lib.clang_isExpression(m_lib.clang_getCursorKind(child)) == 0)
            return;
        record.m_strValue = WrittenText(child);
    });
    record.m_comment = MemberComment(cursor, target);
    target.m_records->m_variables.push_back(std::move(record));
}

void CClangUnitReader::AddField(CXCursor cursor, STarget& target)
{
    SImportField record;
    record.m_strName = Spelling(cursor);
    record.m_strClassQualified = OwnerClass(cursor);
    if (record.m_strName.empty() || record.m_strClassQualified.empty())
        return;
    record.m_strType = TypeText(m_lib.clang_getCursorType(cursor));
    record.m_nAccess = AccessOf(cursor);
    if (m_lib.clang_Cursor_isBitField(cursor) != 0) {
        Children(cursor, [&](CXCursor child) {
            if (m_lib.clang_isExpression(m_lib.clang_getCursorKind(child)) == 0)
                return;
            record.m_strBits = WrittenText(child);
        });
    }
    record.m_comment = MemberComment(cursor, target);
    target.m_records->m_fields.push_back(std::move(record));
}

void CClangUnitReader::AddMacro(CXCursor cursor, STarget& target)
{
    if (m_lib.clang_Cursor_isMacroBuiltin(cursor) != 0)
        return;
    SImportMacro record;
    record.m_strName = Spelling(cursor);
    record.m_bFunctionLike = m_lib.clang_Cursor_isMacroFunctionLike(cursor) != 0;
    const std::vector<std::string> tokens = Tokens(m_lib.clang_getCursorExtent(cursor));
    std::size_t body = tokens.empty() ? 0 : 1;
    if (record.m_bFunctionLike) {
        for (body = 2; body < tokens.size() && tokens[body] != ")"; ++body) {
            if (tokens[body] == ",")
                continue;
            record.m_params.push_back(tokens[body]);
        }
        ++body;
    }
    std::size_t start = 0;
    std::size_t end = 0;
    if (ExtentOffsets(cursor, target, start, end)) {
        // The replacement as written: after the name and parameter list,
        // continuation lines joined by a blank.
        std::string_view text = target.m_text.substr(start, end - start);
        std::size_t from = record.m_strName.size();
        if (record.m_bFunctionLike) {
            const std::size_t close = text.find(')', from);
            from = close == std::string_view::npos ? text.size() : close + 1;
        }
        std::string replacement;
        for (std::size_t i = std::min(from, text.size()); i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size() &&
                (text[i + 1] == '\n' || text[i + 1] == '\r')) {
                while (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r'))
                    ++i;
                replacement += ' ';
                continue;
            }
            replacement += text[i] == '\t' ? ' ' : text[i];
        }
        std::string collapsed;
        for (const char c : TrimBlanks(replacement)) {
            if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ')
                continue;
            collapsed += c;
        }
        record.m_strReplacement = std::move(collapsed);
        if (!record.m_bFunctionLike &&
            (record.m_strReplacement.empty() || record.m_strReplacement == "1") &&
            IsIncludeGuard(target.m_text, start, record.m_strName))
            return;
        const std::string raw = DocCommentBefore(target.m_text, start);
        if (!raw.empty())
            record.m_comment.m_strText =
                CDocCommentParser::ToModelText(CDocCommentParser::StripMarkers(raw));
    } else {
        record.m_strReplacement = Join(tokens, std::min(body, tokens.size()), tokens.size());
    }
    if (record.m_comment.m_strText.empty())
        record.m_comment = OrPlain(TrailingComment(cursor, target), cursor, target);
    target.m_records->m_macros.push_back(std::move(record));
}
