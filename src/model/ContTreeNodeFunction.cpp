#include "model/ContTreeNodeFunction.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "model/PathNames.h"
#include "model/TextRecord.h"
#include "platform/Archive.h"
#include "platform/ByteHash.h"
#include "platform/MarkupText.h"
#include "platform/Trace.h"

namespace {

// The return type without the specifiers a definition leaves out. A view
// into the text: this runs for every recorded declaration at every import.
std::string_view CleanReturnType(std::string_view text)
{
    for (std::string_view word : {std::string_view("virtual"), std::string_view("afx_msg")}) {
        if (text.substr(0, word.size()) == word)
            text.remove_prefix(word.size());
    }
    for (char blank : {' ', '\t'}) {
        const std::size_t nFirst = text.find_first_not_of(blank);
        text.remove_prefix(nFirst == std::string_view::npos ? text.size() : nFirst);
    }
    return text;
}

bool SameParameter(const CFunctionParam& a, const CFunctionParam& b)
{
    if (a.m_strType != b.m_strType)
        return false;
    // With an empty type the parser has read the type word itself as the name
    // ("f(int)"), so only then does the name tell two overloads apart.
    return !a.m_strType.empty() || a.m_strName == b.m_strName;
}

// Smallest sizes of the records, used to refuse counts no data could hold.
constexpr std::size_t MIN_PARAM_BYTES = 3 * 4;
constexpr std::size_t MIN_DECL_BYTES = 3 * 4;

void CheckCount(CArchive& ar, std::int32_t count, std::size_t minBytes, const char* what)
{
    if (count < 0)
        throw CArchiveException(CArchiveException::badIndex, std::string("negative ") + what +
                                                                 " count " + std::to_string(count));
    if (static_cast<std::size_t>(count) > ar.Remaining() / minBytes)
        throw CArchiveException(CArchiveException::badIndex, std::string(what) + " count " +
                                                                 std::to_string(count) +
                                                                 " larger than the data left");
}

} // namespace

CContTreeNodeFunction::CContTreeNodeFunction() : CContTreeNode(NODE_KIND_FUNCTION) {}

CContTreeNodeFunction::~CContTreeNodeFunction() = default;

CContTreeNode::NodePtr CContTreeNodeFunction::Clone(bool bWithoutChildren) const
{
    auto node = std::make_unique<CContTreeNodeFunction>();
    node->CopyFrom(*this, bWithoutChildren);
    return node;
}

void CContTreeNodeFunction::CopyFrom(const CContTreeNode& source, bool bWithoutChildren)
{
    CContTreeNode::CopyFrom(source, bWithoutChildren);
}

void CContTreeNodeFunction::Serialize(CArchive& ar)
{
    CContTreeNode::Serialize(ar);

    if (ar.IsStoring()) {
        ar.WriteI32(static_cast<std::int32_t>(m_decls.size()));
        // A page's time is no input of its text.
        ar.WriteU32(ar.IsHashing() ? m_dwFuncFlags & ~FUNC_PAGE_TIME : m_dwFuncFlags);
        if (IsPageTimeRecorded() && !ar.IsHashing())
            ar.WriteU64(m_pageTime);
        for (const CFunctionDecl& decl : m_decls) {
            WriteArchiveString(ar, decl.m_strQualifiers);
            WriteArchiveString(ar, decl.m_strReturnType);
            ar.WriteI32(static_cast<std::int32_t>(decl.m_params.size()));
            for (const CFunctionParam& param : decl.m_params) {
                WriteArchiveString(ar, param.m_strName);
                WriteArchiveString(ar, param.m_strType);
                WriteArchiveString(ar, param.m_strDefault);
            }
        }
        return;
    }

    const std::int32_t declCount = ar.ReadI32();
    m_dwFuncFlags = ar.ReadU32();
    DropParentPathNames();
    if (IsPageTimeRecorded())
        m_pageTime = ar.ReadU64();
    CheckCount(ar, declCount, MIN_DECL_BYTES, "declaration");
    // The counts are checked against the bytes left, so reserving is safe.
    m_decls.reserve(m_decls.size() + static_cast<std::size_t>(declCount));
    for (std::int32_t d = 0; d < declCount; ++d) {
        CFunctionDecl decl;
        ReadArchiveString(ar, decl.m_strQualifiers);
        ReadArchiveString(ar, decl.m_strReturnType);
        const std::int32_t paramCount = ar.ReadI32();
        CheckCount(ar, paramCount, MIN_PARAM_BYTES, "parameter");
        decl.m_params.reserve(static_cast<std::size_t>(paramCount));
        for (std::int32_t p = 0; p < paramCount; ++p) {
            CFunctionParam param;
            ReadArchiveString(ar, param.m_strName);
            ReadArchiveString(ar, param.m_strType);
            ReadArchiveString(ar, param.m_strDefault);
            decl.m_params.push_back(std::move(param));
        }
        m_decls.push_back(std::move(decl));
    }
}

std::string CContTreeNodeFunction::GetName() const
{
    return IsDestructor() ? "~" + m_strTitle : m_strTitle;
}

std::string CContTreeNodeFunction::GetDocFile() const
{
    return GetFolder() + GetFileName();
}

std::string CContTreeNodeFunction::GetFolder() const
{
    return m_pParent != nullptr ? m_pParent->GetFolder() : std::string();
}

std::string CContTreeNodeFunction::GetPageText() const
{
    const std::string displayName = EscapeMarkup(GetDisplayName());
    const std::string name = EscapeMarkup(GetName());
    const std::string classPage =
        m_pParent != nullptr ? EscapeMarkup(m_pParent->GetFileName()) : std::string();

    std::string page;
    page += "<html><head><title>" + displayName +
            "</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
            "<meta name=\"keywords\" content=\"" +
            name + "\">\n</head>\n";
    page += "<body bgcolor=#FFFFFF>\n<a href=\"" + classPage +
            "\">Class Home</a><h1><font face=\"Verdana, Arial, Helvetica, sans-serif\">" +
            displayName + "</font></h1>\n";
    for (std::size_t i = 0; i < m_decls.size(); ++i) {
        if (i > 0)
            page += "<br>\n";
        page += FormatDeclaration(m_decls[i]);
    }
    page += "<h3>Return Value</h3>##Description of return value<br>\n";
    page += "<table border=1 bordercolorlight=#FFFFFF bgcolor=#CCCCFF>\n"
            "<td>TRUE</td><td>successful</td><tr>\n"
            "<td>FALSE</td><td>failed</td></table>\n";
    const std::vector<std::string> paramNames = CollectParamNames();
    if (!paramNames.empty()) {
        page += "<h3>Parameters</h3>\n<table border=1 bordercolorlight=#FFFFFF bgcolor=#CCCCFF>\n";
        for (std::size_t i = 0; i < paramNames.size(); ++i) {
            if (i > 0)
                page += "<tr>\n";
            page += "<td>" + EscapeMarkup(paramNames[i]) +
                    (i == 0 ? "</td><td>Description here</td>" : "</td><td>&nbsp;</td>");
        }
        page += "</table>\n";
    }
    page += "<h3>Remarks</h3><br>\n";
    page += "<h3>See Also</h3><br><br>\n";
    page += "<br>";
    page += "</html>";
    return page;
}

std::string CContTreeNodeFunction::GetTargetPath(std::string_view docFilesFolder) const
{
    std::string path(docFilesFolder);
    path += GetFolder() + GetFileName();
    return path;
}

std::string CContTreeNodeFunction::GetFileName() const
{
    return GetDistinctPathName(*this) + ".htm";
}

std::string CContTreeNodeFunction::GetDisplayName() const
{
    if (m_pParent == nullptr || (m_pParent->GetFlags() & NODE_GLOBAL) != 0)
        return GetName();
    return m_pParent->GetTitle() + "::" + GetName();
}

void CContTreeNodeFunction::SetConstructor(bool bValue)
{
    const bool bWasDestructor = IsDestructor();
    if (bValue)
        m_dwFuncFlags = (m_dwFuncFlags & ~FUNC_DESTRUCTOR) | FUNC_CONSTRUCTOR;
    else
        m_dwFuncFlags &= ~FUNC_CONSTRUCTOR;
    // A destructor's "~" is part of its page name.
    if (IsDestructor() != bWasDestructor)
        DropParentPathNames();
}

void CContTreeNodeFunction::SetDestructor(bool bValue)
{
    const bool bWasDestructor = IsDestructor();
    if (bValue)
        m_dwFuncFlags = (m_dwFuncFlags & ~FUNC_CONSTRUCTOR) | FUNC_DESTRUCTOR;
    else
        m_dwFuncFlags &= ~FUNC_DESTRUCTOR;
    if (IsDestructor() != bWasDestructor)
        DropParentPathNames();
    QM_TRACE("%s\t%d\n", m_strTitle.c_str(), bValue ? 2 : 0);
}

std::uint32_t CContTreeNodeFunction::GetParsedMarks() const
{
    // The check mark is a bit of the flag word the destructor mark is not.
    return CContTreeNode::GetParsedMarks() | (IsDestructor() ? 1u : 0u);
}

void CContTreeNodeFunction::SetAccess(std::uint32_t access)
{
    m_dwFuncFlags = (m_dwFuncFlags & ~FUNC_ACCESS_MASK) | (access & FUNC_ACCESS_MASK);
}

// A declaration counts as already recorded when some recorded one has the same
// cleaned return type (leading "virtual", "afx_msg" and blanks removed), the
// same number of parameters, and at every position the same parameter type
// and, where that type is empty, the same name. Default values (which a
// definition leaves out) and descriptions (which the project file does not
// keep) take no part, nor do the names of typed parameters, which a
// definition may spell differently from its declaration. A destructor has a
// single signature, and its definition "A::~A()" has no "~" before the class
// name, so for a destructor the return types are not compared.
CFunctionDecl& CContTreeNodeFunction::AddDeclaration(const CFunctionDecl& decl)
{
    const std::string_view cleaned = CleanReturnType(decl.m_strReturnType);
    auto same = [&](const CFunctionDecl& recorded) {
        if (!IsDestructor() && CleanReturnType(recorded.m_strReturnType) != cleaned)
            return false;
        if (recorded.m_params.size() != decl.m_params.size())
            return false;
        for (std::size_t i = 0; i < decl.m_params.size(); ++i) {
            if (!SameParameter(recorded.m_params[i], decl.m_params[i]))
                return false;
        }
        return true;
    };
    // A function met in thousands of places (a macro read as a function in a
    // big chapter) must not compare each declaration with all the earlier
    // ones: beyond a few, equal declarations are found through their hash.
    // A destructor's return types take no part, so it is always compared in
    // full; it has one signature anyway.
    if (IsDestructor() || m_decls.size() < DECL_INDEX_MIN) {
        for (CFunctionDecl& recorded : m_decls) {
            if (same(recorded))
                return recorded;
        }
    } else {
        UpdateDeclIndex();
        const auto [first, last] = m_declIndex.equal_range(HashDeclaration(decl));
        for (auto it = first; it != last; ++it) {
            if (same(m_decls[it->second]))
                return m_decls[it->second];
        }
    }

    CFunctionDecl copy;
    copy.m_strQualifiers = decl.m_strQualifiers;
    copy.m_strReturnType = decl.m_strReturnType;
    copy.m_strComment = decl.m_strComment;
    copy.m_nAccess = decl.m_nAccess;
    for (const CFunctionParam& param : decl.m_params)
        copy.m_params.push_back(param);
    m_decls.push_back(std::move(copy));
    return m_decls.back();
}

void CContTreeNodeFunction::ClearDeclarations()
{
    m_decls.clear();
    m_declIndex.clear();
    m_nIndexedDecls = 0;
}

// What AddDeclaration compares, hashed: equal declarations hash alike.
std::uint64_t CContTreeNodeFunction::HashDeclaration(const CFunctionDecl& decl)
{
    std::uint64_t hash = HashBytes(CleanReturnType(decl.m_strReturnType));
    hash = HashBytes(std::string_view("\0", 1), hash) ^ decl.m_params.size();
    for (const CFunctionParam& param : decl.m_params) {
        hash = HashBytes(param.m_strType, hash * FNV_PRIME);
        if (param.m_strType.empty())
            hash = HashBytes(param.m_strName, hash ^ 1);
        hash = HashBytes(std::string_view("\0", 1), hash);
    }
    return hash;
}

void CContTreeNodeFunction::UpdateDeclIndex()
{
    if (m_nIndexedDecls > m_decls.size()) {
        m_declIndex.clear();
        m_nIndexedDecls = 0;
    }
    for (; m_nIndexedDecls < m_decls.size(); ++m_nIndexedDecls)
        m_declIndex.emplace(HashDeclaration(m_decls[m_nIndexedDecls]), m_nIndexedDecls);
}

std::string CContTreeNodeFunction::FormatDeclaration(const CFunctionDecl& decl) const
{
    std::string text;
    if (const std::uint32_t access = GetDeclarationAccess(decl); access != ACCESS_PUBLIC)
        text = AccessName(access) + ": ";
    const std::string& returnType = decl.m_strReturnType;
    const char* sep = (!returnType.empty() && returnType.back() != '~') ? " " : "";
    text += EscapeMarkup(returnType) + sep + EscapeMarkup(m_strTitle) + "(";
    for (std::size_t i = 0; i < decl.m_params.size(); ++i) {
        const CFunctionParam& param = decl.m_params[i];
        if (i > 0)
            text += ", ";
        text += EscapeMarkup(param.m_strType) + " " + EscapeMarkup(param.m_strName);
        if (!param.m_strDefault.empty())
            text += " = " + EscapeMarkup(param.m_strDefault);
    }
    text += ")" + EscapeMarkup(decl.m_strQualifiers);
    return text;
}

std::string CContTreeNodeFunction::GetAccessName() const
{
    return AccessName(GetAccess());
}

std::string CContTreeNodeFunction::AccessName(std::uint32_t access)
{
    switch (access) {
    case ACCESS_PUBLIC:
        return "public";
    case ACCESS_PROTECTED:
        return "protected";
    case ACCESS_PRIVATE:
        return "private";
    default:
        return "#unknown";
    }
}

std::vector<std::string> CContTreeNodeFunction::CollectParamNames() const
{
    std::vector<std::string> names;
    for (const CFunctionDecl& decl : m_decls) {
        for (const CFunctionParam& param : decl.m_params) {
            bool bKnown = false;
            for (const std::string& name : names)
                bKnown = bKnown || name == param.m_strName;
            if (!bKnown)
                names.push_back(param.m_strName);
        }
    }
    return names;
}
