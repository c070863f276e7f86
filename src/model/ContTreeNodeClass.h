#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ContTreeNode.h"
#include "platform/FileSystem.h"

class CContTreeNodeFunction;

// Bit of the class page flag word.
enum : std::uint32_t
{
    CLASS_PAGE_TIME = 0x01,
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

private:
    std::string m_strSourceFile;
    std::string m_strComment;
    std::vector<std::string> m_bases;
    std::uint32_t m_dwPageFlags = 0;
    FileTime m_pageTime = 0;
};
