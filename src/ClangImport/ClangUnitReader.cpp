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
    return bSpecialisation ? m_lib.Take(m_lib.clang_getCursorDisplayName(cursor))
                           : Spelling(cursor);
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
    for (unsigned i = 0; i < count; ++i)
        texts.push_back(m_lib.Take(m_lib.clang_getTokenSpelling(m_unit, tokens[i])));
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
    }
    // Friends, enums, typedefs, variables, fields and aliases declare no
    // function of the scope they stand in.
}

void CClangUnitReader::VisitClass(CXCursor cursor, STarget& target)
{
    if (m_lib.clang_isCursorDefinition(cursor) == 0)
        return;
    std::string name = ClassName(cursor);
    // An anonymous struct or union is part of the class around it.
    if (name.empty() || m_lib.clang_Cursor_isAnonymous(cursor) != 0)
        return;
    SImportClass record;
    record.m_strQualified = ScopePrefix(cursor) + name;
    record.m_strName = std::move(name);
    record.m_comment = Comment(cursor);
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
        switch (m_lib.clang_getCXXAccessSpecifier(cursor)) {
        case CX_CXXProtected:
            record.m_nAccess = RECORD_ACCESS_PROTECTED;
            break;
        case CX_CXXPrivate:
            record.m_nAccess = RECORD_ACCESS_PRIVATE;
            break;
        default:
            record.m_nAccess = RECORD_ACCESS_PUBLIC;
            break;
        }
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
        record.m_comment = TrailingComment(cursor, target);

    std::string templateParams;
    Children(cursor, [&](CXCursor child) {
        const CXCursorKind childKind = m_lib.clang_getCursorKind(child);
        if (childKind == CXCursor_ParmDecl) {
            record.m_params.push_back(ReadParam(child));
        } else if (childKind == CXCursor_TemplateTypeParameter ||
                   childKind == CXCursor_NonTypeTemplateParameter ||
                   childKind == CXCursor_TemplateTemplateParameter) {
            const std::vector<std::string> tokens = Tokens(m_lib.clang_getCursorExtent(child));
            if (!templateParams.empty())
                templateParams += ", ";
            templateParams += Join(tokens, 0, tokens.size());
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
    const std::string raw = m_lib.Take(m_lib.clang_Cursor_getRawCommentText(cursor));
    if (!raw.empty())
        comment.m_strText = CDocCommentParser::ToModelText(CDocCommentParser::StripMarkers(raw));
    return comment;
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
        const std::vector<std::string> tokens = Tokens(m_lib.clang_getCursorExtent(child));
        record.m_strDefault = Join(tokens, 0, tokens.size());
    });
    return record;
}
