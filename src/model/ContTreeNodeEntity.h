#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ContTreeNode.h"
#include "model/EntityRows.h"
#include "platform/FileSystem.h"

// What an entity node stands for, and bits of its flag word.
enum : std::uint32_t
{
    ENTITY_ENUM = 1,
    ENTITY_TYPEDEF = 2,
    ENTITY_MACRO = 3,
    ENTITY_VARIABLE = 4,
    ENTITY_KIND_MASK = 0x07,
    ENTITY_SCOPED = 0x08,        // enum class
    ENTITY_ALIAS = 0x10,         // using name = type;
    ENTITY_FUNCTION_LIKE = 0x20, // a macro with parameters
    ENTITY_PAGE_TIME = 0x40,
    ENTITY_ACCESS_SHIFT = 8, // the member's access (ACCESS_ values) from this bit on
    ENTITY_ACCESS_MASK = 0x1C00,
    ENTITY_KNOWN_FLAGS = 0x7F | ENTITY_ACCESS_MASK,
};

// The node of an enum, typedef, macro or variable, under its class or the
// chapter's Global node. Its page lies in the parent's folder, as a
// function's does; an enum's page lists its enumerators.
class CContTreeNodeEntity : public CContTreeNode
{
public:
    CContTreeNodeEntity();
    ~CContTreeNodeEntity() override;

    NodePtr Clone(bool bWithoutChildren) const override;
    void CopyFrom(const CContTreeNode& source, bool bWithoutChildren) override;
    void Serialize(CArchive& ar) override;
    std::string GetDocFile() const override;
    std::string GetFolder() const override;
    std::string GetTargetPath(std::string_view docFilesFolder) const override;
    std::string GetFileName() const override;
    // "Class::name" for a member, the name for one of the Global node.
    std::string GetDisplayName() const override;

    std::uint32_t GetEntityKind() const { return m_dwEntityFlags & ENTITY_KIND_MASK; }
    std::uint32_t GetEntityFlags() const { return m_dwEntityFlags; }
    // Keeps the page time mark.
    void SetEntityFlags(std::uint32_t flags);
    std::uint32_t GetAccess() const
    {
        return (m_dwEntityFlags & ENTITY_ACCESS_MASK) >> ENTITY_ACCESS_SHIFT;
    }
    // "enum", "typedef", "macro" or "variable".
    static const char* KindName(std::uint32_t entityKind);

    // The qualified name; a macro's is its name.
    const std::string& GetQualified() const { return m_strQualified; }
    void SetQualified(std::string_view text) { m_strQualified = text; }
    // A typedef's target, a variable's type, an enum's underlying type as
    // written (empty for none).
    const std::string& GetType() const { return m_strType; }
    void SetType(std::string_view text) { m_strType = text; }
    // A macro's replacement, a variable's initializer as written.
    const std::string& GetValue() const { return m_strValue; }
    void SetValue(std::string_view text) { m_strValue = text; }
    // A variable's "extern", "static", "constexpr", ...
    const std::string& GetSpecifiers() const { return m_strSpecifiers; }
    void SetSpecifiers(std::string_view text) { m_strSpecifiers = text; }
    const std::vector<std::string>& GetParams() const { return m_params; }
    void SetParams(std::vector<std::string> params) { m_params = std::move(params); }
    const std::vector<SEnumeratorRow>& GetEnumerators() const { return m_enumerators; }
    void SetEnumerators(std::vector<SEnumeratorRow> rows) { m_enumerators = std::move(rows); }
    const std::string& GetComment() const { return m_strComment; }
    void SetComment(std::string_view comment) { m_strComment = comment; }
    const std::string& GetSourceFile() const { return m_strSourceFile; }
    void SetSourceFile(std::string_view file) { m_strSourceFile = file; }

    bool IsPageTimeRecorded() const { return (m_dwEntityFlags & ENTITY_PAGE_TIME) != 0; }
    FileTime GetPageTime() const { return m_pageTime; }
    void SetPageTime(FileTime time)
    {
        m_pageTime = time;
        m_dwEntityFlags |= ENTITY_PAGE_TIME;
    }

    // The declaration as a reader would write it: "enum class Mode :
    // unsigned char", "typedef unsigned long count_t", "using byte = unsigned
    // char", "#define MIN(a, b) ((a) < (b))", "extern int verbose".
    std::string FormatDeclaration() const;
    // A declaration of `name` of type `type` as C writes it.
    static std::string Declarator(std::string_view type, std::string_view name);
    // What the page is made from, one fact a line (the page record keeps
    // them to tell an author what changed under an edited page).
    std::vector<std::string> CollectSources() const;

private:
    std::uint32_t m_dwEntityFlags = 0;
    std::string m_strQualified;
    std::string m_strType;
    std::string m_strValue;
    std::string m_strSpecifiers;
    std::vector<std::string> m_params;
    std::vector<SEnumeratorRow> m_enumerators;
    std::string m_strComment;
    std::string m_strSourceFile;
    FileTime m_pageTime = 0;
};
