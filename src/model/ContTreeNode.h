#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ImportFailure.h"
#include "model/NodeWindowHost.h"
#include "platform/FileSystem.h"

class CArchive;
class CChildIndex;
class CPathNameIndex;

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
    // An enum, typedef, macro or variable (clang-engine projects only).
    NODE_KIND_ENTITY = 3,
};

// Whether a node of this kind has its page in its parent's folder, named
// after it, as a function has.
constexpr bool IsMemberPageKind(int kind)
{
    return kind == NODE_KIND_FUNCTION || kind == NODE_KIND_ENTITY;
}

// Sort modes of SortChildren: bit 1 sorts only nodes whose sorted flag is set,
// bit 2 sorts this node's children without going deeper.
enum
{
    SORT_IF_FLAGGED = 1,
    SORT_THIS_ONLY = 2,
};

// How deep chapters may nest: a top-level chapter is at depth 1, and a
// chapter's classes and their functions sit one and two levels below it. Far
// above any real manual, the bound keeps every walk over the tree shallow and
// the indented outputs (the .hhc file, `tree`) linear in the tree's size: the
// project reader refuses a deeper tree as damaged, and inserting a chapter
// refuses to go deeper.
inline constexpr int MAX_CHAPTER_DEPTH = 64;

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
    virtual std::string GetName() const;
    virtual std::string GetDocFile() const;
    // Folder of the node's pages relative to the documentation folder, with a
    // trailing backslash (empty for the root).
    virtual std::string GetFolder() const;
    // Where the node's page is: docFilesFolder (the project's documentation
    // folder, with its backslash) followed by the page's path.
    virtual std::string GetTargetPath(std::string_view docFilesFolder) const;
    virtual std::string GetFileName() const;
    virtual std::string GetDisplayName() const;
    // The text of the page that generation writes for this node (LF line
    // ends); empty for a node without a generated page.
    virtual std::string GetPageText() const;

    // Fields.
    int GetKind() const { return m_nKind; }
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(std::string_view title);
    const std::string& GetDocFileField() const { return m_strDocFile; }
    void SetDocFile(std::string_view docFile);
    CContTreeNode* GetParent() const { return m_pParent; }
    // The number of ancestors: 0 for the root, 1 for a top-level chapter.
    int GetDepth() const;
    void SetParent(CContTreeNode* parent);
    std::uint32_t GetFlags() const { return m_dwFlags; }
    void SetFlags(std::uint32_t flags);
    std::int32_t GetTableIndex() const { return m_nTableIndex; }
    void SetTableIndex(std::int32_t index) { m_nTableIndex = index; }
    const std::vector<std::int32_t>& GetChildIds() const { return m_childIds; }

    bool GetCheck() const { return (m_dwFlags & NODE_CHECKED) != 0; }
    void SetCheck(bool bCheck);
    // The parser's check mark, which may change back and forth between the
    // declarations of one function: the tree's stamp follows what it ends up
    // as when the import ends (NoteImportMarks), not each change.
    void SetImportCheck(bool bCheck);
    bool GetSorted() const { return (m_dwFlags & NODE_SORTED) != 0; }
    void SetSorted(bool bSorted);
    bool GetFound() const { return (m_dwFlags & NODE_FOUND) != 0; }
    void SetFound(bool bFound);

    NodeWindow GetWindow() const { return m_hWindow; }
    void SetWindow(NodeWindow window) { m_hWindow = window; }
    // Where the windows of the tree's nodes live (not owned), kept by the
    // tree's top node (a project's root: its document sets it); null: no
    // window exists. A subtree taken out of its tree keeps its tree's host.
    INodeWindowHost* GetWindowHost() const;
    void SetWindowHost(INodeWindowHost* host) { m_pWindowHost = host; }
    bool GetRefreshMark() const { return m_bRefresh; }

    // A number that changes with every change of this node's tree that can
    // add, remove, move or rename a page: a node made, attached or taken out,
    // children reordered, a title, flag word, check mark, chapter page or
    // destructor mark changed (not a page time or a declaration). The numbers
    // come from one sequence for all trees, so two readings that are equal
    // saw the same tree in the same shape, with the same nodes.
    std::uint64_t GetTreeStamp() const;

    // Children.
    const std::vector<NodePtr>& GetChildren() const { return m_children; }
    // The children by the path name they compete for (PathNames.h), kept
    // like the child index below.
    const CPathNameIndex& GetPathNameIndex() const;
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
    // Clears the found marks below this node and keeps the marks the parser
    // sets (GetParsedMarks) for NoteImportMarks.
    void ClearMarks();
    void SweepUnmarked();
    // Ends an import below this node: a node whose parsed marks differ from
    // the ones ClearMarks kept changes the tree's stamp.
    void NoteImportMarks();
    void SetRefreshMark(bool bValue);
    void CloseWindow();
    std::int32_t PrepareChildIds();

    // The folder or file name a title stands for in paths. Titles are used as
    // they are, except for what a Windows file name cannot hold or what could
    // lead out of the parent's folder: every character IsForbiddenPathChar
    // names, and every dot of an all-dots title, becomes an underscore
    // ("..": "__", "a\b": "a_b", "Vec<T>": "Vec_T_"). A leading dot becomes
    // one too (".NET": "_NET"): the book's staging takes such names for the
    // program's own files and leaves them out. The result is then fitted to
    // FitPathComponent. Shown names keep the title; GetDistinctPathName
    // (PathNames.h) makes the names of one folder distinct.
    static std::string SafePathComponent(std::string_view title);

    // Longest folder or page name (before ".htm") made from a title, in
    // bytes: well inside the file system's 255-byte limit once the GB2312
    // text is UTF-8 on the disk, and inside the compile's path limits.
    static constexpr std::size_t MAX_PATH_COMPONENT = 100;
    // A name of at most MAX_PATH_COMPONENT bytes: a longer one is cut at a
    // character boundary (GB2312) and ends in "~" and eight hex digits of a
    // hash of the whole name, so names alike at the start stay apart and the
    // same name always gives the same result. Shorter names are kept as they
    // are.
    static std::string FitPathComponent(std::string_view name);
    // < > : " / \ | ? * and the control characters (codes below 32).
    static constexpr bool IsForbiddenPathChar(char c)
    {
        if (static_cast<unsigned char>(c) < 0x20)
            return true;
        switch (c) {
        case '<':
        case '>':
        case ':':
        case '"':
        case '/':
        case '\\':
        case '|':
        case '?':
        case '*':
            return true;
        default:
            return false;
        }
    }

    // One Log line when the node's folder or page name is not its title
    // (a character no file name may hold, or a name taken in its folder).
    void LogPathNameChange() const;
    // The same with the node's GetDistinctPathName already at hand.
    void LogPathNameChange(const std::string& pathName) const;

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
    // A change that alters this node's path name only (a destructor's "~"):
    // the parent's child index stays valid, its path-name index does not.
    // Only the parser makes such a change, and NoteImportMarks stamps it.
    void DropParentPathNames();
    // The marks of this node that the parser sets and that decide its page
    // and the page's name: the check mark, and a function's destructor mark.
    virtual std::uint32_t GetParsedMarks() const;

    std::uint32_t m_dwFlags = NODE_NEW_FLAGS;
    std::int32_t m_nTableIndex = 0;
    int m_nKind;
    std::string m_strTitle;
    std::string m_strDocFile;
    CContTreeNode* m_pParent = nullptr;
    std::vector<std::int32_t> m_childIds;
    std::vector<NodePtr> m_children;
    bool m_bRefresh = false;
    std::uint32_t m_nMarksBeforeImport = 0;
    NodeWindow m_hWindow = nullptr;
    INodeWindowHost* m_pWindowHost = nullptr;

private:
    CChildIndex& GetChildIndex();
    // Gives the tree this node is in a new stamp.
    void NoteTreeChange();
    // Puts the children in the order of `less` unless they are in it.
    template <typename Less> void SortOwnChildren(Less less);

    std::unique_ptr<CChildIndex> m_pChildIndex;
    // The tree's stamp; only a root's counts.
    std::uint64_t m_nTreeStamp;
    // Built by a const lookup (naming pages reads the tree only).
    mutable std::unique_ptr<CPathNameIndex> m_pPathNameIndex;
};
