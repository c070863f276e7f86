#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/ContTreeNode.h"
#include "model/FunctionDecl.h"
#include "platform/FileSystem.h"

// Bits of the function flag word.
enum : std::uint32_t
{
    FUNC_CONSTRUCTOR = 0x01,
    FUNC_DESTRUCTOR = 0x02,
    FUNC_ACCESS_MASK = 0x1C,
    FUNC_PAGE_TIME = 0x20,
};

// Access values shared by the parser and the function node.
enum : std::uint32_t
{
    ACCESS_NONE = 0,
    ACCESS_PUBLIC = 0x04,
    ACCESS_PROTECTED = 0x08,
    ACCESS_PRIVATE = 0x10,
};

// The node of one function (all overloads of a name share it; a destructor
// has its own). Its page is the function's page in its class's folder.
class CContTreeNodeFunction : public CContTreeNode
{
public:
    CContTreeNodeFunction();
    ~CContTreeNodeFunction() override;

    NodePtr Clone(bool bWithoutChildren) const override;
    void CopyFrom(const CContTreeNode& source, bool bWithoutChildren) override;
    void Serialize(CArchive& ar) override;
    std::string GetName() const override;
    // Whether GetName() is `name`, told without making it.
    bool IsNamed(std::string_view name) const
    {
        return IsDestructor() ? name.size() == m_strTitle.size() + 1 && name.front() == '~' &&
                                    name.substr(1) == m_strTitle
                              : name == m_strTitle;
    }
    std::string GetDocFile() const override;
    std::string GetFolder() const override;
    std::string GetTargetPath(std::string_view docFilesFolder) const override;
    std::string GetFileName() const override;
    std::string GetDisplayName() const override;
    std::string GetPageText() const override;

    bool IsConstructor() const { return (m_dwFuncFlags & FUNC_CONSTRUCTOR) != 0; }
    void SetConstructor(bool bValue);
    bool IsDestructor() const { return (m_dwFuncFlags & FUNC_DESTRUCTOR) != 0; }
    void SetDestructor(bool bValue);
    std::uint32_t GetAccess() const { return m_dwFuncFlags & FUNC_ACCESS_MASK; }
    void SetAccess(std::uint32_t access);
    std::uint32_t GetFunctionFlags() const { return m_dwFuncFlags; }
    bool IsPageTimeRecorded() const { return (m_dwFuncFlags & FUNC_PAGE_TIME) != 0; }
    FileTime GetPageTime() const { return m_pageTime; }
    // The time the function's page was last left by this program.
    void SetPageTime(FileTime time)
    {
        m_pageTime = time;
        m_dwFuncFlags |= FUNC_PAGE_TIME;
    }

    // The recorded declaration `decl` is (found or appended).
    CFunctionDecl& AddDeclaration(const CFunctionDecl& decl);
    // The declarations to change in place (their comments).
    std::vector<CFunctionDecl>& GetDeclarationsForUpdate() { return m_decls; }
    // Forgets the recorded declarations: an engine that reads the whole
    // truth about a function records it anew at each import.
    void ClearDeclarations();
    std::string FormatDeclaration(const CFunctionDecl& decl) const;
    std::string GetAccessName() const;
    // The access `decl` has: its own, or the node's.
    std::uint32_t GetDeclarationAccess(const CFunctionDecl& decl) const
    {
        return decl.m_nAccess != 0 ? decl.m_nAccess : GetAccess();
    }
    // "public", "protected", "private", or "#unknown" for any other value.
    static std::string AccessName(std::uint32_t access);
    std::vector<std::string> CollectParamNames() const;
    const std::vector<CFunctionDecl>& GetDeclarations() const { return m_decls; }

protected:
    std::uint32_t GetParsedMarks() const override;

private:
    static constexpr std::size_t DECL_INDEX_MIN = 8;
    static std::uint64_t HashDeclaration(const CFunctionDecl& decl);
    void UpdateDeclIndex();

    std::vector<CFunctionDecl> m_decls;
    // Hash -> position in m_decls of the first m_nIndexedDecls declarations.
    std::unordered_multimap<std::uint64_t, std::size_t> m_declIndex;
    std::size_t m_nIndexedDecls = 0;
    std::uint32_t m_dwFuncFlags = 0;
    FileTime m_pageTime = 0;
};
