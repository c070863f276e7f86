#include "model/ContTreeNodeClass.h"

#include <string>

#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "model/TextRecord.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/LogSink.h"
#include "platform/MarkupText.h"

namespace {

// Every class page has this same name, so only the folder tells two class pages apart.
const char CLASS_PAGE_NAME[] = "index.htm";

} // namespace

CContTreeNodeClass::CContTreeNodeClass() : CContTreeNode(NODE_KIND_CLASS) {}

CContTreeNodeClass::~CContTreeNodeClass() = default;

CContTreeNode::NodePtr CContTreeNodeClass::Clone(bool bWithoutChildren) const
{
    auto node = std::make_unique<CContTreeNodeClass>();
    node->CopyFrom(*this, bWithoutChildren);
    return node;
}

void CContTreeNodeClass::CopyFrom(const CContTreeNode& source, bool bWithoutChildren)
{
    CContTreeNode::CopyFrom(source, bWithoutChildren);
    if (source.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(source);
        m_strSourceFile = cls.m_strSourceFile;
        m_strComment = cls.m_strComment;
        m_bases = cls.m_bases;
        m_fields = cls.m_fields;
        m_constants = cls.m_constants;
    }
}

void CContTreeNodeClass::Serialize(CArchive& ar)
{
    CContTreeNode::Serialize(ar);

    if (ar.IsStoring()) {
        WriteArchiveString(ar, m_strSourceFile);
        const std::uint32_t flags =
            HasMembers() ? m_dwPageFlags | CLASS_PAGE_MEMBERS : m_dwPageFlags & ~CLASS_PAGE_MEMBERS;
        // A page's time is no input of its text.
        ar.WriteU32(ar.IsHashing() ? flags & ~CLASS_PAGE_TIME : flags);
        if (IsPageTimeRecorded() && !ar.IsHashing())
            ar.WriteU64(m_pageTime);
        if (HasMembers()) {
            ar.WriteI32(static_cast<std::int32_t>(m_fields.size()));
            for (const SFieldRow& field : m_fields) {
                WriteArchiveString(ar, field.m_strName);
                WriteArchiveString(ar, field.m_strType);
                WriteArchiveString(ar, field.m_strBits);
                ar.WriteU32(field.m_nAccess);
                WriteArchiveString(ar, field.m_strComment);
            }
            ar.WriteI32(static_cast<std::int32_t>(m_constants.size()));
            for (const SEnumeratorRow& row : m_constants) {
                WriteArchiveString(ar, row.m_strName);
                WriteArchiveString(ar, row.m_strValue);
                WriteArchiveString(ar, row.m_strComputed);
                WriteArchiveString(ar, row.m_strComment);
            }
        }
        return;
    }

    ReadArchiveString(ar, m_strSourceFile);
    m_dwPageFlags = ar.ReadU32();
    if (IsPageTimeRecorded())
        m_pageTime = ar.ReadU64();
    m_fields.clear();
    m_constants.clear();
    if ((m_dwPageFlags & CLASS_PAGE_MEMBERS) == 0)
        return;
    m_dwPageFlags &= ~CLASS_PAGE_MEMBERS;
    // Counts are checked against the bytes left: a field takes at least 20.
    const auto count = [&ar](std::size_t minBytes) {
        const std::int32_t n = ar.ReadI32();
        if (n < 0 || static_cast<std::size_t>(n) > ar.Remaining() / minBytes)
            throw CArchiveException(CArchiveException::badIndex,
                                    "member count " + std::to_string(n) + " out of range");
        return static_cast<std::size_t>(n);
    };
    m_fields.resize(count(20));
    for (SFieldRow& field : m_fields) {
        ReadArchiveString(ar, field.m_strName);
        ReadArchiveString(ar, field.m_strType);
        ReadArchiveString(ar, field.m_strBits);
        field.m_nAccess = ar.ReadU32();
        ReadArchiveString(ar, field.m_strComment);
    }
    m_constants.resize(count(16));
    for (SEnumeratorRow& row : m_constants) {
        ReadArchiveString(ar, row.m_strName);
        ReadArchiveString(ar, row.m_strValue);
        ReadArchiveString(ar, row.m_strComputed);
        ReadArchiveString(ar, row.m_strComment);
    }
}

std::string CContTreeNodeClass::GetDocFile() const
{
    return GetFolder() + CLASS_PAGE_NAME;
}

std::string CContTreeNodeClass::GetPageText() const
{
    const bool bGlobal = IsGlobal();

    const std::string title = EscapeMarkup(m_strTitle);
    std::string page;
    page += "<html><head><title>" + title +
            "</title><meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=gb2312\"><meta name=\"keywords\" content=\"" +
            title + "\"></head>\n";
    page += "<body bgcolor=#FFFFFF><h1><font face=\"Verdana, Arial, Helvetica, sans-serif\">" +
            (bGlobal ? std::string("Global Functions") : title) + "</font></h1>\n";
    page += bGlobal ? "<p>##Description of the class.</p>\n<h3>Functions</h3>\n"
                    : "<p>##Description of the class.</p>\n<h3>Member Functions</h3>\n";
    page += "<table border=1 bordercolorlight=#FFFFFF bgcolor=#CCCCFF>\n";
    // Unchecked children get no row. A bare file name works as the link because a function's
    // folder is its parent's folder.
    for (const NodePtr& child : m_children) {
        if (child->GetCheck())
            page += "\t<td><a href=\"" + EscapeMarkup(child->GetFileName()) + "\">" +
                    EscapeMarkup(child->GetName()) + "</a></td><tr>\n";
    }
    page += "</table>\n";
    page += "<h3>Quick Info</h3><table border=1 bordercolorlight=#FFFFFF bgcolor=#CCCCFF>\n";
    page += "<td>Header File</td><td>" + EscapeMarkup(m_strSourceFile) + "</td><tr>\n";
    page += "<td>Import Library</td><td>&nbsp;</td></table>\n";
    page += "<h3>See Also</h3><br></body></html>\n";
    return page;
}

std::string CContTreeNodeClass::GetTargetPath(std::string_view docFilesFolder) const
{
    std::string path(docFilesFolder);
    path += GetFolder() + CLASS_PAGE_NAME;
    return path;
}

std::string CContTreeNodeClass::GetFileName() const
{
    return CLASS_PAGE_NAME;
}

void CContTreeNodeClass::SetGlobal(bool bGlobal)
{
    m_dwFlags = bGlobal ? (m_dwFlags | NODE_GLOBAL) : (m_dwFlags & ~NODE_GLOBAL);
    // The parent's child index also answers which child is the global one, so a flag change makes
    // it stale.
    DropParentIndex();
}

CContTreeNodeFunction* CContTreeNodeClass::FindOrAddFunction(std::string_view name,
                                                             bool bDestructor)
{
    // A constructor and destructor share a title: with only constructor "A" present, asking for
    // "A" with bDestructor true skips it and appends a second "A".
    if (const auto* titled = FindChildrenTitled(name)) {
        for (CContTreeNode* child : *titled) {
            if (child->GetKind() != NODE_KIND_FUNCTION)
                continue;
            auto* function = static_cast<CContTreeNodeFunction*>(child);
            if (function->IsDestructor() == bDestructor)
                return function;
        }
    }
    // The new node carries no destructor mark; until the caller sets it, another search with
    // bDestructor true would miss this node and add one more.
    auto function = std::make_unique<CContTreeNodeFunction>();
    function->SetTitle(name);
    function->SetParent(this);
    return static_cast<CContTreeNodeFunction*>(AddChild(std::move(function)));
}

CContTreeNodeEntity* CContTreeNodeClass::FindOrAddEntity(std::string_view name,
                                                         std::uint32_t entityKind)
{
    if (const auto* titled = FindChildrenTitled(name)) {
        for (CContTreeNode* child : *titled) {
            if (child->GetKind() != NODE_KIND_ENTITY)
                continue;
            auto* entity = static_cast<CContTreeNodeEntity*>(child);
            if (entity->GetEntityKind() == entityKind)
                return entity;
        }
    }
    auto entity = std::make_unique<CContTreeNodeEntity>();
    entity->SetTitle(name);
    entity->SetEntityFlags(entityKind);
    entity->SetParent(this);
    return static_cast<CContTreeNodeEntity*>(AddChild(std::move(entity)));
}

std::vector<std::string> CContTreeNodeClass::CollectMemberSources() const
{
    std::vector<std::string> lines;
    for (const SFieldRow& field : m_fields)
        lines.push_back("M " + field.m_strName + '\t' + field.m_strType + '\t' + field.m_strBits +
                        '\t' + std::to_string(field.m_nAccess) + '\t' + field.m_strComment);
    for (const SEnumeratorRow& row : m_constants)
        lines.push_back("E " + row.m_strName + '\t' + row.m_strValue + '\t' + row.m_strComputed +
                        '\t' + row.m_strComment);
    return lines;
}
