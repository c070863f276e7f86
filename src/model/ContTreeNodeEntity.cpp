#include "model/ContTreeNodeEntity.h"

#include "model/PathNames.h"
#include "model/TextRecord.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"

namespace {

// The smallest records, used to refuse counts no data could hold.
constexpr std::size_t MIN_TEXT_BYTES = 4;
constexpr std::size_t MIN_ENUMERATOR_BYTES = 4 * MIN_TEXT_BYTES;

std::int32_t ReadCount(CArchive& ar, std::size_t minBytes, const char* what)
{
    const std::int32_t count = ar.ReadI32();
    if (count < 0 || static_cast<std::size_t>(count) > ar.Remaining() / minBytes)
        throw CArchiveException(CArchiveException::badIndex, std::string(what) + " count " +
                                                                 std::to_string(count) +
                                                                 " out of range");
    return count;
}

} // namespace

std::string CContTreeNodeEntity::Declarator(std::string_view type, std::string_view name)
{
    // A pointer to a function or an array names itself inside the type:
    // "int (*)(void *)" gives "int (*name)(void *)", "char [16]" "char name[16]".
    for (const std::string_view inner : {"(*)", "(&)", "(*const)"}) {
        if (const std::size_t at = type.find(inner); at != std::string_view::npos)
            return std::string(type.substr(0, at + inner.size() - 1)) + std::string(name) +
                   std::string(type.substr(at + inner.size() - 1));
    }
    if (type.ends_with("]")) {
        if (const std::size_t at = type.find(" ["); at != std::string_view::npos)
            return std::string(type.substr(0, at)) + " " + std::string(name) +
                   std::string(type.substr(at + 1));
    }
    return std::string(type) + " " + std::string(name);
}

CContTreeNodeEntity::CContTreeNodeEntity() : CContTreeNode(NODE_KIND_ENTITY) {}

CContTreeNodeEntity::~CContTreeNodeEntity() = default;

CContTreeNode::NodePtr CContTreeNodeEntity::Clone(bool bWithoutChildren) const
{
    auto node = std::make_unique<CContTreeNodeEntity>();
    node->CopyFrom(*this, bWithoutChildren);
    return node;
}

void CContTreeNodeEntity::CopyFrom(const CContTreeNode& source, bool bWithoutChildren)
{
    CContTreeNode::CopyFrom(source, bWithoutChildren);
    if (source.GetKind() != NODE_KIND_ENTITY)
        return;
    const auto& entity = static_cast<const CContTreeNodeEntity&>(source);
    m_dwEntityFlags = entity.m_dwEntityFlags;
    m_strQualified = entity.m_strQualified;
    m_strType = entity.m_strType;
    m_strValue = entity.m_strValue;
    m_strSpecifiers = entity.m_strSpecifiers;
    m_params = entity.m_params;
    m_enumerators = entity.m_enumerators;
    m_strComment = entity.m_strComment;
    m_strSourceFile = entity.m_strSourceFile;
    m_pageTime = entity.m_pageTime;
}

void CContTreeNodeEntity::Serialize(CArchive& ar)
{
    CContTreeNode::Serialize(ar);

    if (ar.IsStoring()) {
        // A page's time is no input of its text.
        ar.WriteU32(ar.IsHashing() ? m_dwEntityFlags & ~ENTITY_PAGE_TIME : m_dwEntityFlags);
        if (IsPageTimeRecorded() && !ar.IsHashing())
            ar.WriteU64(m_pageTime);
        WriteArchiveString(ar, m_strQualified);
        WriteArchiveString(ar, m_strType);
        WriteArchiveString(ar, m_strValue);
        WriteArchiveString(ar, m_strSpecifiers);
        WriteArchiveString(ar, m_strComment);
        WriteArchiveString(ar, m_strSourceFile);
        ar.WriteI32(static_cast<std::int32_t>(m_params.size()));
        for (const std::string& param : m_params)
            WriteArchiveString(ar, param);
        ar.WriteI32(static_cast<std::int32_t>(m_enumerators.size()));
        for (const SEnumeratorRow& row : m_enumerators) {
            WriteArchiveString(ar, row.m_strName);
            WriteArchiveString(ar, row.m_strValue);
            WriteArchiveString(ar, row.m_strComputed);
            WriteArchiveString(ar, row.m_strComment);
        }
        return;
    }

    m_dwEntityFlags = ar.ReadU32();
    const std::uint32_t kind = m_dwEntityFlags & ENTITY_KIND_MASK;
    if ((m_dwEntityFlags & ~ENTITY_KNOWN_FLAGS) != 0 || kind < ENTITY_ENUM ||
        kind > ENTITY_VARIABLE)
        throw CArchiveException(CArchiveException::badIndex,
                                "unknown entity flags " + std::to_string(m_dwEntityFlags));
    if (IsPageTimeRecorded())
        m_pageTime = ar.ReadU64();
    ReadArchiveString(ar, m_strQualified);
    ReadArchiveString(ar, m_strType);
    ReadArchiveString(ar, m_strValue);
    ReadArchiveString(ar, m_strSpecifiers);
    ReadArchiveString(ar, m_strComment);
    ReadArchiveString(ar, m_strSourceFile);
    m_params.assign(static_cast<std::size_t>(ReadCount(ar, MIN_TEXT_BYTES, "parameter")), {});
    for (std::string& param : m_params)
        ReadArchiveString(ar, param);
    m_enumerators.assign(
        static_cast<std::size_t>(ReadCount(ar, MIN_ENUMERATOR_BYTES, "enumerator")), {});
    for (SEnumeratorRow& row : m_enumerators) {
        ReadArchiveString(ar, row.m_strName);
        ReadArchiveString(ar, row.m_strValue);
        ReadArchiveString(ar, row.m_strComputed);
        ReadArchiveString(ar, row.m_strComment);
    }
}

std::string CContTreeNodeEntity::GetDocFile() const
{
    return GetFolder() + GetFileName();
}

std::string CContTreeNodeEntity::GetFolder() const
{
    return m_pParent != nullptr ? m_pParent->GetFolder() : std::string();
}

std::string CContTreeNodeEntity::GetTargetPath(std::string_view docFilesFolder) const
{
    std::string path(docFilesFolder);
    path += GetDocFile();
    return path;
}

std::string CContTreeNodeEntity::GetFileName() const
{
    return GetDistinctPathName(*this) + ".htm";
}

std::string CContTreeNodeEntity::GetDisplayName() const
{
    if (m_pParent == nullptr || (m_pParent->GetFlags() & NODE_GLOBAL) != 0)
        return m_strTitle;
    return m_pParent->GetTitle() + "::" + m_strTitle;
}

void CContTreeNodeEntity::SetEntityFlags(std::uint32_t flags)
{
    m_dwEntityFlags = (flags & ~ENTITY_PAGE_TIME) | (m_dwEntityFlags & ENTITY_PAGE_TIME);
}

const char* CContTreeNodeEntity::KindName(std::uint32_t entityKind)
{
    switch (entityKind) {
    case ENTITY_ENUM:
        return "enum";
    case ENTITY_TYPEDEF:
        return "typedef";
    case ENTITY_MACRO:
        return "macro";
    default:
        return "variable";
    }
}

std::string CContTreeNodeEntity::FormatDeclaration() const
{
    switch (GetEntityKind()) {
    case ENTITY_ENUM: {
        std::string text = (m_dwEntityFlags & ENTITY_SCOPED) != 0 ? "enum class " : "enum ";
        text += m_strTitle;
        if (!m_strType.empty())
            text += " : " + m_strType;
        return text;
    }
    case ENTITY_TYPEDEF:
        return (m_dwEntityFlags & ENTITY_ALIAS) != 0
                   ? "using " + m_strTitle + " = " + m_strType
                   : "typedef " + Declarator(m_strType, m_strTitle);
    case ENTITY_MACRO: {
        std::string text = "#define " + m_strTitle;
        if ((m_dwEntityFlags & ENTITY_FUNCTION_LIKE) != 0) {
            text += '(';
            for (std::size_t i = 0; i < m_params.size(); ++i)
                text += (i > 0 ? ", " : "") + m_params[i];
            text += ')';
        }
        if (!m_strValue.empty())
            text += " " + m_strValue;
        return text;
    }
    default: {
        std::string text = m_strSpecifiers.empty() ? std::string() : m_strSpecifiers + " ";
        text += Declarator(m_strType, m_strTitle);
        if (!m_strValue.empty())
            text += " = " + m_strValue;
        return text;
    }
    }
}

std::vector<std::string> CContTreeNodeEntity::CollectSources() const
{
    std::vector<std::string> lines;
    lines.push_back("D " + FormatDeclaration());
    for (const SEnumeratorRow& row : m_enumerators)
        lines.push_back("E " + row.m_strName + '\t' + row.m_strValue + '\t' + row.m_strComputed +
                        '\t' + row.m_strComment);
    lines.push_back("H " + m_strSourceFile);
    lines.push_back("C " + m_strComment);
    return lines;
}
