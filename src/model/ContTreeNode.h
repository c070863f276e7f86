#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/NodeWindowHost.h"
#include "platform/FileSystem.h"

class CArchive;
class CChildIndex;
class CTextFile;
class CProjSetting;

// Bits of the node flag word.
enum : std::uint32_t
{
    NODE_FOUND = 0x04,   // met by the last source import
    NODE_GLOBAL = 0x08,  // class node collecting the chapter's free functions
    NODE_CHECKED = 0x10, // takes part in generation, contents and index
    NODE_SORTED = 0x20,  // children re-sorted after every import
    NODE_NEW_FLAGS = NODE_CHECKED | NODE_SORTED,
};

// Node kind codes, as stored in the project file.
enum
{
    NODE_KIND_MANUAL = 0,
    NODE_KIND_CLASS = 1,
    NODE_KIND_FUNCTION = 2,
};

// Sort modes of SortChildren: bit 1 sorts only nodes whose sorted flag is set,
// bit 2 sorts this node's children without going deeper.
enum
{
    SORT_IF_FLAGGED = 1,
    SORT_THIS_ONLY = 2,
};

// The abstract node of a project's contents tree. A node owns its children.
class CContTreeNode
{
public:
    using NodePtr = std::unique_ptr<CContTreeNode>;

    virtual ~CContTreeNode();

    // A new node of the same kind with this node's fields (CopyFrom). With
    // bWithoutChildren false the subtree is copied deeply.
    virtual NodePtr Clone(bool bWithoutChildren) const = 0;
    virtual void CopyFrom(const CContTreeNode& source, bool bWithoutChildren);
    // Writes or reads the node's record (base record, then the kind's fields).
    virtual void Serialize(CArchive& ar);
    virtual void WriteIndexEntries(CTextFile* file, int level);
    virtual std::string GetName() const;
    virtual std::string GetDocFile() const;
    // Folder of the node's pages relative to the documentation folder, with a
    // trailing backslash (empty for the root).
    virtual std::string GetFolder() const;
    virtual bool Generate(const CProjSetting& setting);
    virtual void ImportSources();
    virtual std::string GetTargetPath() const;
    virtual std::string GetFileName() const;
    virtual std::string GetDisplayName() const;

    // Fields.
    int GetKind() const { return m_nKind; }
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(std::string_view title);
    const std::string& GetDocFileField() const { return m_strDocFile; }
    void SetDocFile(std::string_view docFile) { m_strDocFile = docFile; }
    CContTreeNode* GetParent() const { return m_pParent; }
    void SetParent(CContTreeNode* parent) { m_pParent = parent; }
    std::uint32_t GetFlags() const { return m_dwFlags; }
    void SetFlags(std::uint32_t flags);
    std::int32_t GetTableIndex() const { return m_nTableIndex; }
    void SetTableIndex(std::int32_t index) { m_nTableIndex = index; }
    const std::vector<std::int32_t>& GetChildIds() const { return m_childIds; }

    bool GetCheck() const { return (m_dwFlags & NODE_CHECKED) != 0; }
    void SetCheck(bool bCheck);
    bool GetSorted() const { return (m_dwFlags & NODE_SORTED) != 0; }
    void SetSorted(bool bSorted);
    bool GetFound() const { return (m_dwFlags & NODE_FOUND) != 0; }
    void SetFound(bool bFound);

    NodeWindow GetWindow() const { return m_hWindow; }
    void SetWindow(NodeWindow window) { m_hWindow = window; }
    bool GetRefreshMark() const { return m_bRefresh; }

    // Children.
    const std::vector<NodePtr>& GetChildren() const { return m_children; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CContTreeNode* GetChild(int i) const { return m_children[static_cast<std::size_t>(i)].get(); }

    // Appends the node; does not set its parent (callers do right after).
    CContTreeNode* AddChild(NodePtr node);
    // Takes the node out of the children (by identity) without destroying it.
    NodePtr RemoveChild(CContTreeNode* node);
    void DeleteAllChildren();
    int IndexOf(const CContTreeNode* node) const;
    void SwapChildren(int i, int j);
    bool MoveUp(CContTreeNode* node);
    bool MoveDown(CContTreeNode* node);
    void SortChildren(int mode);
    // Position of a minus position of b among the children of a's parent.
    static int ComparePositions(const CContTreeNode* a, const CContTreeNode* b);
    // First direct child whose title equals `text` ignoring ASCII case.
    CContTreeNode* FindChild(std::string_view text) const;
    void ClearMarks();
    void SweepUnmarked();
    void SetRefreshMark(bool bValue);
    void CloseWindow();
    std::int32_t PrepareChildIds();
    void WriteContentsEntry(CTextFile* file, int level);
    void EnsureFolder(const CProjSetting& setting) const;

    // The folder or file name a title stands for in paths. Titles are used as
    // they are, except that a title made only of dots, or holding a
    // backslash, a slash or a colon, could lead out of the parent's folder:
    // every dot of an all-dots title, and every backslash, slash and colon of
    // any title, becomes an underscore ("..": "__", "a\b": "a_b", "c:d": "c_d").
    static std::string SafePathComponent(std::string_view title);

protected:
    explicit CContTreeNode(int kind);
    CContTreeNode(const CContTreeNode&) = delete;
    CContTreeNode& operator=(const CContTreeNode&) = delete;

    // The base part of Clone with children: deep copies of source's children.
    void CopyChildrenFrom(const CContTreeNode& source);

    // Lookups for the source import through the child index, which is built
    // on first use and dropped by every change of the children other than
    // AddChild and by every change of a child's title or flags.
    // The children titled exactly `title`, in order (null when none).
    const std::vector<CContTreeNode*>* FindChildrenTitled(std::string_view title);
    // The first class child with the global-functions flag, or null.
    CContTreeNode* FindGlobalChild();
    void DropChildIndex();
    // A change of this node's title or flags: the parent's index may be stale.
    void DropParentIndex();

    // Writes a generated page at `path` (text mode) unless the page tracking
    // refuses it; a refusal or a time that cannot be recorded is logged to the
    // Generate Doc pane. bRecorded and pageTime are the page's record, updated
    // when the new time could be read. False when the page was not written.
    static bool WriteTrackedPage(const std::string& path, const std::string& text, bool& bRecorded,
                                 FileTime& pageTime);

    std::uint32_t m_dwFlags = NODE_NEW_FLAGS;
    std::int32_t m_nTableIndex = 0;
    int m_nKind;
    std::string m_strTitle;
    std::string m_strDocFile;
    CContTreeNode* m_pParent = nullptr;
    std::vector<std::int32_t> m_childIds;
    std::vector<NodePtr> m_children;
    bool m_bRefresh = false;
    NodeWindow m_hWindow = nullptr;

private:
    CChildIndex& GetChildIndex();

    std::unique_ptr<CChildIndex> m_pChildIndex;
};
