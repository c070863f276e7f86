#include "model/ContTreeNode.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <string>

#include "model/ChildIndex.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ModelTexts.h"
#include "model/PathNameIndex.h"
#include "model/PathNames.h"
#include "model/ShortenedName.h"
#include "model/TextMatch.h"
#include "model/TextRecord.h"
#include "platform/Archive.h"
#include "platform/LogSink.h"
#include "platform/Trace.h"

namespace {

// Sort group of a child under a class node: constructors first, then the
// destructor, then everything else.
int GetSortGroup(const CContTreeNode& node)
{
    if (node.GetKind() != NODE_KIND_FUNCTION)
        return 0;
    const auto& function = static_cast<const CContTreeNodeFunction&>(node);
    if (function.IsConstructor())
        return -10;
    if (function.IsDestructor())
        return -1;
    return 0;
}

// Shared by all trees, so two trees never carry the same stamp. Relaxed order is enough, because
// only the uniqueness of the number matters.
std::atomic<std::uint64_t> s_nLastTreeStamp{0};

std::uint64_t NextTreeStamp()
{
    return s_nLastTreeStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

CContTreeNode::CContTreeNode(int kind) : m_nKind(kind), m_nTreeStamp(NextTreeStamp()) {}

CContTreeNode::~CContTreeNode()
{
    // Windows are asked to close while their nodes still exist.
    for (const NodePtr& child : m_children)
        child->CloseWindow();
    m_children.clear();
}

int CContTreeNode::GetDepth() const
{
    // The root has depth 0.
    int depth = 0;
    for (const CContTreeNode* node = m_pParent; node != nullptr; node = node->m_pParent)
        ++depth;
    return depth;
}

void CContTreeNode::CopyFrom(const CContTreeNode& source, bool bWithoutChildren)
{
    // Chapter properties confirmed as they were change nothing.
    const bool bChanged = m_strDocFile != source.m_strDocFile || m_strTitle != source.m_strTitle ||
                          m_dwFlags != source.m_dwFlags;
    m_strDocFile = source.m_strDocFile;
    m_strTitle = source.m_strTitle;
    m_dwFlags = source.m_dwFlags;
    // The comparison was made before the fields were overwritten; here it would find them equal.
    if (bChanged)
        DropParentIndex();
    if (!bWithoutChildren)
        CopyChildrenFrom(source);
}

void CContTreeNode::CopyChildrenFrom(const CContTreeNode& source)
{
    // The copies are made before the old children go, so that copying from a
    // node inside this subtree still reads a live source.
    std::vector<NodePtr> copies;
    copies.reserve(source.m_children.size());
    for (const NodePtr& child : source.m_children) {
        NodePtr copy = child->Clone(false);
        copy->SetParent(this);
        copies.push_back(std::move(copy));
    }
    DeleteAllChildren();
    m_children = std::move(copies);
    // DeleteAllChildren has already dropped the indexes; this call gives the tree a new stamp once
    // the copies are in place.
    DropChildIndex();
}

void CContTreeNode::LogPathNameChange() const
{
    if (!m_strTitle.empty())
        LogPathNameChange(GetDistinctPathName(*this));
}

void CContTreeNode::LogPathNameChange(const std::string& name) const
{
    if (m_strTitle.empty())
        return;
    if (m_nKind == NODE_KIND_FUNCTION) {
        if (!static_cast<const CContTreeNodeFunction*>(this)->IsNamed(name))
            LogLine(MSG_PAGE_RENAMED, GetDisplayName().c_str(), (name + ".htm").c_str());
    } else if (m_nKind == NODE_KIND_ENTITY) {
        if (name != m_strTitle)
            LogLine(MSG_PAGE_RENAMED, GetDisplayName().c_str(), (name + ".htm").c_str());
    } else if (name != m_strTitle) {
        LogLine(MSG_FOLDER_RENAMED, m_strTitle.c_str(), name.c_str());
    }
}

void CContTreeNode::Serialize(CArchive& ar)
{
    // Both branches must handle the same fields in the same order. Only the ids of the children
    // are stored here, not the children themselves.
    if (ar.IsStoring()) {
        ar.WriteU32(m_dwFlags);
        WriteArchiveString(ar, m_strTitle);
        WriteArchiveString(ar, m_strDocFile);
        ar.WriteI32(m_nTableIndex);
        ar.WriteI32(static_cast<std::int32_t>(m_childIds.size()));
        for (std::int32_t id : m_childIds)
            ar.WriteI32(id);
        return;
    }

    m_dwFlags = ar.ReadU32();
    ReadArchiveString(ar, m_strTitle);
    ReadArchiveString(ar, m_strDocFile);
    m_nTableIndex = ar.ReadI32();
    const std::int32_t count = ar.ReadI32();
    // Tested before the cast below, which would turn a negative count into a huge one.
    if (count < 0)
        throw CArchiveException(CArchiveException::badIndex,
                                "negative child count " + std::to_string(count));
    // Each id takes four bytes, so 40 bytes left allow at most 10 ids. This stops a damaged count
    // before memory is reserved for it.
    if (static_cast<std::size_t>(count) > ar.Remaining() / 4)
        throw CArchiveException(CArchiveException::badIndex, "child count " +
                                                                 std::to_string(count) +
                                                                 " larger than the data left");
    m_childIds.assign(static_cast<std::size_t>(count), 0);
    for (std::int32_t& id : m_childIds)
        id = ar.ReadI32();
    // Title and flags have just changed, and the parent's indexes are built from them.
    DropParentIndex();
}

std::string CContTreeNode::GetName() const
{
    return m_strTitle;
}

std::string CContTreeNode::GetDocFile() const
{
    return m_strDocFile;
}

std::string CContTreeNode::GetFolder() const
{
    // Built from the root down; a node without a title adds no level. Titles A and B, if already
    // distinct and valid as names, give "A\B\".
    std::string folder = m_pParent != nullptr ? m_pParent->GetFolder() : std::string();
    if (!m_strTitle.empty()) {
        folder += GetDistinctPathName(*this);
        folder += '\\';
    }
    return folder;
}

std::string CContTreeNode::GetTargetPath(std::string_view docFilesFolder) const
{
    // The folder must bring its own trailing separator, as none is added.
    std::string path(docFilesFolder);
    path += GetDocFile();
    return path;
}

std::string CContTreeNode::GetFileName() const
{
    // Either separator ends the folder part: "A\b.htm" gives "b.htm", and a path without one is
    // returned whole.
    const std::size_t pos = m_strDocFile.find_last_of("\\/");
    return pos == std::string::npos ? m_strDocFile : m_strDocFile.substr(pos + 1);
}

std::string CContTreeNode::GetDisplayName() const
{
    return m_strTitle;
}

std::string CContTreeNode::GetPageText() const
{
    return {};
}

void CContTreeNode::SetTitle(std::string_view title)
{
    m_strTitle = title;
    DropParentIndex();
}

void CContTreeNode::SetFlags(std::uint32_t flags)
{
    m_dwFlags = flags;
    // The parent's index remembers its first global-functions class by flag, so setting the whole
    // word has to drop it.
    DropParentIndex();
}

void CContTreeNode::SetCheck(bool bCheck)
{
    const std::uint32_t flags = bCheck ? (m_dwFlags | NODE_CHECKED) : (m_dwFlags & ~NODE_CHECKED);
    // Only the checked bit can differ here, which no title lookup depends on, so a new stamp does
    // and the indexes stay.
    if (flags != m_dwFlags) {
        m_dwFlags = flags;
        NoteTreeChange();
    }
    QM_TRACE(" CContTreeNode = %s, %d\n", m_strTitle.c_str(), bCheck ? 1 : 0);
}

void CContTreeNode::SetImportCheck(bool bCheck)
{
    // Leaves the stamp alone, because an import may clear and set the same mark again.
    // NoteImportMarks compares the outcome afterwards.
    m_dwFlags = bCheck ? (m_dwFlags | NODE_CHECKED) : (m_dwFlags & ~NODE_CHECKED);
}

void CContTreeNode::SetSorted(bool bSorted)
{
    m_dwFlags = bSorted ? (m_dwFlags | NODE_SORTED) : (m_dwFlags & ~NODE_SORTED);
}

void CContTreeNode::SetFound(bool bFound)
{
    // Bookkeeping for one import, read by SweepUnmarked, so it does not count as a change of the
    // tree.
    m_dwFlags = bFound ? (m_dwFlags | NODE_FOUND) : (m_dwFlags & ~NODE_FOUND);
}

CContTreeNode* CContTreeNode::AddChild(NodePtr node)
{
    m_children.push_back(std::move(node));
    CContTreeNode* added = m_children.back().get();
    // Indexes that exist are extended instead of rebuilt, which keeps a long run of appends cheap.
    // The parent link is not set here; SetParent does that.
    if (m_pChildIndex)
        m_pChildIndex->Append(added);
    if (m_pPathNameIndex)
        m_pPathNameIndex->Append(added, static_cast<int>(m_children.size()) - 1);
    NoteTreeChange();
    return added;
}

CContTreeNode::NodePtr CContTreeNode::RemoveChild(CContTreeNode* node)
{
    const int i = IndexOf(node);
    if (i < 0)
        return nullptr;
    DropChildIndex();
    NodePtr removed = std::move(m_children[static_cast<std::size_t>(i)]);
    m_children.erase(m_children.begin() + i);
    removed->m_pWindowHost = GetWindowHost();
    return removed;
}

void CContTreeNode::DeleteAllChildren()
{
    DropChildIndex();
    for (NodePtr& child : m_children) {
        // Deeper levels go first, while the nodes above them still exist for the walk up to the
        // root that renews the stamp.
        child->DeleteAllChildren();
        child.reset();
    }
    m_children.clear();
}

int CContTreeNode::IndexOf(const CContTreeNode* node) const
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == node)
            return static_cast<int>(i);
    }
    return -1;
}

void CContTreeNode::SwapChildren(int i, int j)
{
    // Order matters to both indexes, even though the set of children stays the same.
    DropChildIndex();
    std::swap(m_children[static_cast<std::size_t>(i)], m_children[static_cast<std::size_t>(j)]);
}

bool CContTreeNode::MoveUp(CContTreeNode* node)
{
    const int i = IndexOf(node);
    // Covers both the first child (0) and a node that is not a child (-1).
    if (i <= 0)
        return false;
    SwapChildren(i - 1, i);
    return true;
}

bool CContTreeNode::MoveDown(CContTreeNode* node)
{
    const int i = IndexOf(node);
    if (i < 0 || i == GetChildCount() - 1)
        return false;
    SwapChildren(i, i + 1);
    return true;
}

void CContTreeNode::SortChildren(int mode)
{
    // The flag decides only about this node's own children; the recursion below goes on even where
    // nothing was sorted.
    if (!(mode == SORT_IF_FLAGGED && !GetSorted())) {
        switch (m_nKind) {
        case NODE_KIND_MANUAL:
            // Titles compare by character code, so "Zoo" comes before "apple".
            SortOwnChildren(
                [](const NodePtr& a, const NodePtr& b) { return a->m_strTitle < b->m_strTitle; });
            break;
        case NODE_KIND_CLASS:
            SortOwnChildren([](const NodePtr& a, const NodePtr& b) {
                const int ga = GetSortGroup(*a);
                const int gb = GetSortGroup(*b);
                // The group outranks the title: constructors (-10), then the destructor (-1), then
                // the rest (0) by title.
                if (ga != gb)
                    return ga < gb;
                return a->m_strTitle < b->m_strTitle;
            });
            break;
        default:
            // Function nodes keep their order.
            break;
        }
    }
    if ((mode & SORT_THIS_ONLY) == 0) {
        for (const NodePtr& child : m_children)
            child->SortChildren(mode);
    }
}

template <typename Less> void CContTreeNode::SortOwnChildren(Less less)
{
    // Children already in order stay as they are, with their indexes: a sort
    // would shuffle children that compare equal (overloads of one name) at
    // every import, and with them the names of their pages.
    if (std::is_sorted(m_children.begin(), m_children.end(), less))
        return;
    DropChildIndex();
    std::sort(m_children.begin(), m_children.end(), less);
}

int CContTreeNode::ComparePositions(const CContTreeNode* a, const CContTreeNode* b)
{
    const CContTreeNode* parent = a->GetParent();
    // Both nodes must be children of the same parent. Positions 2 and 5 give -3, so a negative
    // result means a comes first.
    assert(parent != nullptr);
    const int pa = parent->IndexOf(a);
    const int pb = parent->IndexOf(b);
    assert(pa >= 0 && pb >= 0);
    return pa - pb;
}

CContTreeNode* CContTreeNode::FindChild(std::string_view text) const
{
    for (const NodePtr& child : m_children) {
        // Ignores letter case and walks the list, unlike FindChildrenTitled, which matches exactly
        // through the index.
        if (EqualNoCase(child->m_strTitle, text))
            return child.get();
    }
    return nullptr;
}

CChildIndex& CContTreeNode::GetChildIndex()
{
    // Built on first use. The reference is good only until the next change that drops the index,
    // so it should not be kept.
    if (!m_pChildIndex)
        m_pChildIndex = std::make_unique<CChildIndex>(m_children);
    return *m_pChildIndex;
}

const std::vector<CContTreeNode*>* CContTreeNode::FindChildrenTitled(std::string_view title)
{
    return GetChildIndex().Find(title);
}

CContTreeNode* CContTreeNode::FindGlobalChild()
{
    return GetChildIndex().GetFirstGlobal();
}

const CPathNameIndex& CContTreeNode::GetPathNameIndex() const
{
    if (!m_pPathNameIndex)
        m_pPathNameIndex = std::make_unique<CPathNameIndex>(m_children);
    return *m_pPathNameIndex;
}

void CContTreeNode::DropChildIndex()
{
    m_pChildIndex.reset();
    m_pPathNameIndex.reset();
    // Stamp and indexes go together here, so callers that change order, titles or membership need
    // only this one call.
    NoteTreeChange();
}

void CContTreeNode::DropParentIndex()
{
    // A node's title and flags are held in its parent's indexes, not its own. A root is in no
    // index and only needs the new stamp.
    if (m_pParent != nullptr)
        m_pParent->DropChildIndex();
    else
        NoteTreeChange();
}

void CContTreeNode::DropParentPathNames()
{
    // Clears the path names alone: the title index and the stamp stay as they are.
    if (m_pParent != nullptr)
        m_pParent->m_pPathNameIndex.reset();
}

void CContTreeNode::SetDocFile(std::string_view docFile)
{
    // Setting the same path again must not make the tree look changed.
    if (m_strDocFile == docFile)
        return;
    m_strDocFile = docFile;
    NoteTreeChange();
}

void CContTreeNode::SetParent(CContTreeNode* parent)
{
    m_pParent = parent;
    // Comes after the link is set, so the walk ends at the root of the tree the node has joined.
    NoteTreeChange();
}

std::uint64_t CContTreeNode::GetTreeStamp() const
{
    const CContTreeNode* root = this;
    while (root->m_pParent != nullptr)
        root = root->m_pParent;
    // Only the root's stamp is kept up to date; the one in any other node may be old.
    return root->m_nTreeStamp;
}

void CContTreeNode::NoteTreeChange()
{
    CContTreeNode* root = this;
    while (root->m_pParent != nullptr)
        root = root->m_pParent;
    root->m_nTreeStamp = NextTreeStamp();
}

void CContTreeNode::ClearMarks()
{
    for (const NodePtr& child : m_children) {
        child->SetFound(false);
        // Saves the marks as they were before the import touches them, for NoteImportMarks to
        // compare.
        child->m_nMarksBeforeImport = child->GetParsedMarks();
        child->ClearMarks();
    }
}

void CContTreeNode::NoteImportMarks()
{
    for (const NodePtr& child : m_children) {
        if (child->GetParsedMarks() != child->m_nMarksBeforeImport) {
            // One new stamp covers the whole tree, so the first difference ends the search at this
            // level.
            NoteTreeChange();
            return;
        }
        child->NoteImportMarks();
    }
}

std::uint32_t CContTreeNode::GetParsedMarks() const
{
    return m_dwFlags & NODE_CHECKED;
}

// The child indexes stay where no child goes: the next import of an
// unchanged chapter finds its classes and functions without building them
// again, and the pages are named from the same names.
void CContTreeNode::SweepUnmarked()
{
    std::size_t i = 0;
    while (i < m_children.size()) {
        CContTreeNode* child = m_children[i].get();
        // Nested manual nodes are kept whether marked or not, and the sweep does not enter them.
        if (child->GetKind() == NODE_KIND_MANUAL) {
            ++i;
        } else if (!child->GetFound()) {
            DropChildIndex();
            child->CloseWindow();
            NodePtr doomed = std::move(m_children[i]);
            // The next child moves into position i, so i must not advance here. The removed node
            // is held in doomed and destroyed only after the list is whole again.
            m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
            doomed.reset();
        } else {
            child->SweepUnmarked();
            ++i;
        }
    }
}

void CContTreeNode::SetRefreshMark(bool bValue)
{
    m_bRefresh = bValue;
    for (const NodePtr& child : m_children)
        child->SetRefreshMark(bValue);
}

INodeWindowHost* CContTreeNode::GetWindowHost() const
{
    const CContTreeNode* top = this;
    while (top->m_pParent != nullptr)
        top = top->m_pParent;
    return top->m_pWindowHost;
}

void CContTreeNode::CloseWindow()
{
    // Most nodes never had a window: the tree is not walked for them.
    if (m_hWindow == nullptr)
        return;
    INodeWindowHost* host = GetWindowHost();
    if (host != nullptr && host->IsWindow(m_hWindow))
        host->RequestClose(m_hWindow);
}

std::int32_t CContTreeNode::PrepareChildIds()
{
    m_childIds.assign(m_children.size(), 0);
    // Collects the children's table indexes in child order and returns this node's own to its
    // parent. Serialize stores this list, so it must be refreshed after children change and before
    // storing.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_childIds[i] = m_children[i]->PrepareChildIds();
    return m_nTableIndex;
}

std::string CContTreeNode::SafePathComponent(std::string_view title)
{
    std::string name(title);
    const bool bAllDots = !name.empty() && name.find_first_not_of('.') == std::string::npos;
    for (char& ch : name) {
        if (IsForbiddenPathChar(ch) || (bAllDots && ch == '.'))
            ch = '_';
    }
    if (!name.empty() && name.front() == '.')
        name.front() = '_';
    if (name.size() > MAX_PATH_COMPONENT)
        name = FitPathComponent(name);
    return name;
}

std::string CContTreeNode::FitPathComponent(std::string_view name)
{
    return ShortenedName(name, MAX_PATH_COMPONENT);
}
