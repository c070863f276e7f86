#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ContTreeNode.h"
#include "model/EntityRows.h"
#include "platform/FileSystem.h"

class CContTreeNodeEntity;
class CContTreeNodeFunction;

// Bit of the class page flag word.
enum : std::uint32_t
{
    CLASS_PAGE_TIME = 0x01,
    // Data members or loose enumerators follow the page time in the project
    // file (clang-engine projects only).
    CLASS_PAGE_MEMBERS = 0x02,
};

// The node of one parsed class, or (global-functions flag set) of the
// pseudo-class that collects a chapter's free functions. Its page is the
// class page "index.htm", written after its functions' pages.
class CContTreeNodeClass : public CContTreeNode
{
public:
    CContTreeNodeClass();
    ~CContTreeNodeClass() override;

    NodePtr Clone(bool bWithoutChildren) const override;
    void CopyFrom(const CContTreeNode& source, bool bWithoutChildren) override;
    void Serialize(CArchive& ar) override;
    std::string GetDocFile() const override;
    std::string GetTargetPath(std::string_view docFilesFolder) const override;
    std::string GetFileName() const override;
    std::string GetPageText() const override;

    const std::string& GetSourceFile() const { return m_strSourceFile; }
    // What an engine that reads them learnt of the class: its documentation
    // comment (without markers, model text) and the qualified names of its
    // base classes. Kept beside the project file, not in it.
    const std::string& GetComment() const { return m_strComment; }
    void SetComment(std::string_view comment) { m_strComment = comment; }
    const std::vector<std::string>& GetBases() const { return m_bases; }
    void SetBases(std::vector<std::string> bases) { m_bases = std::move(bases); }
    void SetSourceFile(std::string_view file) { m_strSourceFile = file; }
    // The data members, and the enumerators of the anonymous enums the class
    // (or, on the Global node, the chapter's files) declares.
    const std::vector<SFieldRow>& GetFields() const { return m_fields; }
    void SetFields(std::vector<SFieldRow> fields) { m_fields = std::move(fields); }
    const std::vector<SEnumeratorRow>& GetConstants() const { return m_constants; }
    void SetConstants(std::vector<SEnumeratorRow> rows) { m_constants = std::move(rows); }
    std::vector<SFieldRow>& GetFieldsForUpdate() { return m_fields; }
    std::vector<SEnumeratorRow>& GetConstantsForUpdate() { return m_constants; }
    // The rows as facts, one a line, for the page record.
    std::vector<std::string> CollectMemberSources() const;
    bool HasMembers() const { return !m_fields.empty() || !m_constants.empty(); }
    bool IsGlobal() const { return (m_dwFlags & NODE_GLOBAL) != 0; }
    void SetGlobal(bool bGlobal);
    std::uint32_t GetPageFlags() const { return m_dwPageFlags; }
    bool IsPageTimeRecorded() const { return (m_dwPageFlags & CLASS_PAGE_TIME) != 0; }
    FileTime GetPageTime() const { return m_pageTime; }
    // The time the class page was last left by this program.
    void SetPageTime(FileTime time)
    {
        m_pageTime = time;
        m_dwPageFlags |= CLASS_PAGE_TIME;
    }

    // The child function with this title (exact) and destructor flag, or a new
    // one appended at the end.
    CContTreeNodeFunction* FindOrAddFunction(std::string_view name, bool bDestructor);
    // The child entity with this title (exact) and entity kind, or a new one
    // appended at the end.
    CContTreeNodeEntity* FindOrAddEntity(std::string_view name, std::uint32_t entityKind);

private:
    std::string m_strSourceFile;
    std::string m_strComment;
    std::vector<std::string> m_bases;
    std::vector<SFieldRow> m_fields;
    std::vector<SEnumeratorRow> m_constants;
    std::uint32_t m_dwPageFlags = 0;
    FileTime m_pageTime = 0;
};
