#include "model/PageStatusScan.h"

#include <fcntl.h>
#include <unistd.h>

#include <unordered_set>
#include <utility>

#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "model/PageChanges.h"
#include "model/PageDecision.h"
#include "model/PageTexts.h"
#include "model/PageTracking.h"
#include "model/PageWriter.h"
#include "platform/ByteHash.h"
#include "platform/CodePage.h"
#include "platform/FileAt.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"

namespace {

bool GetNodePageTime(const CContTreeNode& node, bool& bRecorded, FileTime& pageTime)
{
    if (node.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(node);
        bRecorded = cls.IsPageTimeRecorded();
        pageTime = cls.GetPageTime();
        return true;
    }
    if (node.GetKind() == NODE_KIND_FUNCTION) {
        const auto& function = static_cast<const CContTreeNodeFunction&>(node);
        bRecorded = function.IsPageTimeRecorded();
        pageTime = function.GetPageTime();
        return true;
    }
    if (node.GetKind() == NODE_KIND_ENTITY) {
        const auto& entity = static_cast<const CContTreeNodeEntity&>(node);
        bRecorded = entity.IsPageTimeRecorded();
        pageTime = entity.GetPageTime();
        return true;
    }
    return false;
}

bool StatNoFollow(std::string_view winPath, struct stat& st)
{
    std::string native;
    return ToNativePath(winPath, native) && ::lstat(native.c_str(), &st) == 0;
}

// The same file, unchanged: a record written again (always through a rename)
// has another inode or another change time.
bool IsSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

} // namespace

// The pages of a class share their folder, and a path looked up whole costs a
// walk from the root for each of twenty thousand pages.
class CPageStatusScan::CFolderStat
{
public:
    CFolderStat() = default;
    ~CFolderStat() { Close(); }
    CFolderStat(const CFolderStat&) = delete;
    CFolderStat& operator=(const CFolderStat&) = delete;

    bool Stat(std::string_view winPath, struct stat& st)
    {
        const std::size_t slash = winPath.find_last_of('\\');
        if (slash == std::string_view::npos)
            return StatNoFollow(winPath, st);
        const std::string_view folder = winPath.substr(0, slash + 1);
        if (folder != m_strFolder) {
            Close();
            m_strFolder = folder;
            std::string native;
            if (ToNativePath(folder, native))
                m_nFd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
        std::string name;
        return m_nFd >= 0 && Gb2312ToUtf8(winPath.substr(slash + 1), name) &&
               ::fstatat(m_nFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    }

private:
    void Close()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
        m_nFd = -1;
    }

    std::string m_strFolder;
    int m_nFd = -1;
};

namespace {

void HashNumber(std::uint64_t& h, std::uint64_t n)
{
    const char bytes[8] = {static_cast<char>(n),       static_cast<char>(n >> 8),
                           static_cast<char>(n >> 16), static_cast<char>(n >> 24),
                           static_cast<char>(n >> 32), static_cast<char>(n >> 40),
                           static_cast<char>(n >> 48), static_cast<char>(n >> 56)};
    h = HashBytes(std::string_view(bytes, sizeof bytes), h);
}

// What of a node decides its pages' paths and which pages there are.
std::uint64_t GetOwnShape(const CContTreeNode& node)
{
    std::uint64_t h = FNV_OFFSET_BASIS;
    HashNumber(h, static_cast<std::uint64_t>(node.GetKind()));
    HashNumber(h, node.GetFlags() & (NODE_CHECKED | NODE_GLOBAL));
    h = HashBytes(node.GetTitle(), h);
    HashNumber(h, node.GetTitle().size());
    if (node.GetKind() == NODE_KIND_FUNCTION) {
        HashNumber(h, static_cast<const CContTreeNodeFunction&>(node).IsDestructor() ? 1 : 0);
    } else if (node.GetKind() == NODE_KIND_MANUAL) {
        h = HashBytes(node.GetDocFileField(), h);
        HashNumber(h, node.GetDocFileField().size());
    }
    return h;
}

bool HasRow(const CContTreeNode& node, bool bReached)
{
    if (!bReached)
        return false;
    if (node.GetKind() == NODE_KIND_MANUAL)
        return !node.GetDocFileField().empty();
    return node.GetKind() == NODE_KIND_CLASS || node.GetCheck();
}

bool AreChildrenReached(const CContTreeNode& node, bool bReached)
{
    return node.GetKind() == NODE_KIND_MANUAL ? bReached && node.GetCheck() : bReached;
}

} // namespace

void CPageStatusScan::Clear()
{
    m_pRoot = nullptr;
    m_strFolder.clear();
    m_bScanned = false;
    m_bFullScan = false;
    m_record = CPageRecord();
    m_bRecordFile = false;
    m_rows.clear();
    m_entries.clear();
    m_nTreeRows = 0;
    m_named.clear();
    m_spans.clear();
    m_nTreeStamp = 0;
    m_watch.Stop();
}

void CPageStatusScan::LoadRecord()
{
    const std::string path = m_strFolder + CPageRecord::FILE_NAME;
    struct stat st;
    const bool bFile = StatNoFollow(path, st);
    if (bFile && m_bRecordFile && IsSameFile(st, m_recordStat))
        return;
    m_record = CPageRecord();
    m_bRecordFile = bFile;
    if (bFile)
        m_recordStat = st;
    m_record.LoadFile(path);
}

CPageStatus::SRow CPageStatusScan::MakePageRow(const CContTreeNode& node, std::string docFile,
                                               const CPageRecord::SEntry* entry)
{
    CPageStatus::SRow row;
    row.pNode = &node;
    row.strPath = std::move(docFile);
    const std::string path = m_strFolder + row.strPath;

    struct stat st;
    if (!m_pFolders->Stat(path, st)) {
        row.nState = entry != nullptr ? CPageStatus::STATE_MISSING : CPageStatus::STATE_NEW;
        return row;
    }

    std::string native;
    ToNativePath(path, native);
    // A file that still has the size and time Quillmate wrote it with and the
    // bytes the record names holds Quillmate's page (rewritten or kept at the
    // next generation alike): current, without generating the text. The size
    // and time alone would let a racily clean edit or a copied record line pass.
    std::string bytes;
    if (entry != nullptr && S_ISREG(st.st_mode) && SFileStamp::FromStat(st) == entry->stamp &&
        ReadFileAt(AT_FDCWD, native, bytes, READ_AT_ANY_SIZE) == READ_AT_OK &&
        CPageRecord::Hash(bytes) == entry->nBytesHash) {
        row.nState = CPageStatus::STATE_CURRENT;
        return row;
    }
    const std::string text = m_pTexts != nullptr ? m_pTexts->Make(node) : node.GetPageText();
    std::uint64_t nTextHash = 0;
    CPageDecision::SFacts facts;
    facts.pFile = &st;
    facts.pEntry = entry;
    GetNodePageTime(node, facts.bRecorded, facts.pageTime);
    CPageRecord::HashPage(text, facts.nNewHash, nTextHash);
    // The bytes themselves are only compared for a page without a record.
    bytes.clear();
    if (entry == nullptr) {
        bytes = ToCrLf(text);
        facts.newBytes = bytes;
    }
    facts.readFile = [&native](std::string& out) {
        return ReadFileAt(AT_FDCWD, native, out, READ_AT_ANY_SIZE) == READ_AT_OK;
    };
    // No record time: the stamp has been found wanting above, and only the
    // bytes decide now.
    const CPageDecision::SResult decision = CPageDecision::Decide(facts);
    if (decision.nAction == CPageDecision::PAGE_NOT_FILE) {
        row.nState = CPageStatus::STATE_BLOCKED;
        return row;
    }
    if (decision.nAction != CPageDecision::PAGE_REFUSE &&
        decision.nAction != CPageDecision::PAGE_LINK) {
        row.nState = CPageStatus::STATE_CURRENT;
        return row;
    }
    row.nState = CPageStatus::STATE_EDITED;
    if (entry != nullptr && decision.nCode == TRACK_USER_MODIFIED &&
        entry->nTextHash != nTextHash) {
        row.nState = CPageStatus::STATE_STALE;
        row.vecThen = entry->vecDeclarations;
        row.vecNow = CPageRecord::CollectDeclarationLines(node);
        if (m_pTexts != nullptr && !entry->vecSources.empty()) {
            row.vecChanges =
                CPageChanges::Describe(entry->vecSources, m_pTexts->CollectSources(node));
        }
    }
    return row;
}

void CPageStatusScan::CollectSubtree(const CContTreeNode& node, bool bReached,
                                     std::vector<CPageStatus::SRow>& rows,
                                     std::vector<const CPageRecord::SEntry*>& entries,
                                     std::vector<std::string>& named)
{
    // Recursion is bounded: the project reader and Insert node keep chapters
    // MAX_CHAPTER_DEPTH deep at most, with classes and functions below.
    if (node.GetKind() == NODE_KIND_MANUAL) {
        if (HasRow(node, bReached)) {
            CPageStatus::SRow row;
            row.pNode = &node;
            row.strPath = node.GetDocFileField();
            row.nState = CPageStatus::STATE_MANUAL;
            rows.push_back(std::move(row));
            entries.push_back(nullptr);
        }
    } else {
        std::string docFile = node.GetDocFile();
        if (HasRow(node, bReached)) {
            const CPageRecord::SEntry* entry = m_record.Find(docFile);
            rows.push_back(MakePageRow(node, std::move(docFile), entry));
            entries.push_back(entry);
            if (entry != nullptr)
                ++m_nRowMatches;
            named.push_back(rows.back().strPath);
        } else {
            named.push_back(std::move(docFile));
        }
    }
    const bool bChildren = AreChildrenReached(node, bReached);
    for (const auto& child : node.GetChildren())
        CollectSubtree(*child, bChildren, rows, entries, named);
}

void CPageStatusScan::AddOrphans()
{
    m_rows.resize(m_nTreeRows);
    m_entries.resize(m_nTreeRows);
    if (m_record.GetEntries().empty())
        return;
    std::unordered_set<std::string_view> named;
    named.reserve(m_named.size());
    for (const std::string& path : m_named)
        named.insert(path);
    for (const auto& [path, entry] : m_record.GetEntries()) {
        struct stat st;
        if (named.count(path) != 0 || !StatNoFollow(m_strFolder + path, st))
            continue;
        CPageStatus::SRow row;
        row.strPath = path;
        row.nState = CPageStatus::STATE_ORPHAN;
        m_rows.push_back(std::move(row));
        m_entries.push_back(nullptr);
    }
}

std::uint64_t CPageStatusScan::Walk(const CContTreeNode& node, bool bReached, SIndexState* state)
{
    SSpan span;
    if (state != nullptr) {
        span.nRowBegin = state->nRows;
        span.nNamedBegin = state->nNamed;
        if (HasRow(node, bReached))
            ++state->nRows;
        if (node.GetKind() != NODE_KIND_MANUAL)
            ++state->nNamed;
    }
    const std::uint64_t nOwnShape = GetOwnShape(node);
    std::uint64_t h = nOwnShape;
    HashNumber(h, node.GetChildren().size());
    const bool bChildren = AreChildrenReached(node, bReached);
    for (const auto& child : node.GetChildren())
        HashNumber(h, Walk(*child, bChildren, state));
    if (state != nullptr && !IsMemberPageKind(node.GetKind())) {
        span.nRowEnd = state->nRows;
        span.nNamedEnd = state->nNamed;
        span.nShape = h;
        span.nOwnShape = nOwnShape;
        m_spans[&node] = span;
    }
    return h;
}

void CPageStatusScan::Index()
{
    m_spans.clear();
    SIndexState state;
    Walk(*m_pRoot, true, &state);
    m_nTreeStamp = m_pRoot->GetTreeStamp();
}

bool CPageStatusScan::IsReached(const CContTreeNode& node)
{
    for (const CContTreeNode* up = node.GetParent(); up != nullptr; up = up->GetParent()) {
        if (up->GetKind() == NODE_KIND_MANUAL && !up->GetCheck())
            return false;
    }
    return true;
}

void CPageStatusScan::Scan(const CContTreeNode& root, std::string_view docFilesFolder)
{
    m_pRoot = &root;
    m_strFolder = docFilesFolder;
    m_bScanned = true;
    m_bFullScan = true;
    LoadRecord();
    m_rows.clear();
    m_entries.clear();
    m_named.clear();
    m_nRowMatches = 0;
    // Watched from before the first look, so that a change made meanwhile
    // counts. Pages live in the chapters' and classes' folders; the dot files
    // at the top are the content record, the build state and their
    // temporaries, which this program writes (a new record is seen by its
    // own stamp).
    std::string native;
    std::string_view folder = m_strFolder;
    if (!folder.empty() && folder.back() == '\\')
        folder.remove_suffix(1);
    if (m_bWatchFiles && ToNativePath(folder, native))
        m_watch.Start(native, true);
    else
        m_watch.Stop();
    {
        CFolderStat folders;
        m_pFolders = &folders;
        CollectSubtree(root, true, m_rows, m_entries, m_named);
        m_pFolders = nullptr;
    }
    m_nTreeRows = m_rows.size();
    // Every entry of the record found as a page of its own: no orphans.
    if (m_nRowMatches != m_record.GetEntries().size())
        AddOrphans();
    Index();
}

bool CPageStatusScan::HoldsNode(const CContTreeNode& from, const CContTreeNode* node)
{
    if (&from == node)
        return true;
    if (from.GetKind() != NODE_KIND_MANUAL)
        return false;
    for (const auto& child : from.GetChildren()) {
        if (HoldsNode(*child, node))
            return true;
    }
    return false;
}

void CPageStatusScan::CheckRecord(const CContTreeNode& root, std::string_view docFilesFolder)
{
    struct stat st;
    const bool bFile = m_bScanned && &root == m_pRoot && docFilesFolder == m_strFolder &&
                       StatNoFollow(m_strFolder + CPageRecord::FILE_NAME, st);
    if (!m_bScanned || &root != m_pRoot || docFilesFolder != m_strFolder ||
        bFile != m_bRecordFile || (bFile && !IsSameFile(st, m_recordStat))) {
        Scan(root, docFilesFolder);
        return;
    }
    m_bFullScan = false;
}

void CPageStatusScan::ScanSubtree(const CContTreeNode& root, const CContTreeNode* changed,
                                  std::string_view docFilesFolder)
{
    if (!m_bScanned || &root != m_pRoot || docFilesFolder != m_strFolder ||
        !HoldsNode(root, changed)) {
        Scan(root, docFilesFolder);
        return;
    }
    const CContTreeNode& subtree = *changed;
    struct stat st;
    const bool bFile = StatNoFollow(m_strFolder + CPageRecord::FILE_NAME, st);
    const auto it = m_spans.find(&subtree);
    // A subtree whose own name, check mark or page changed may change the
    // paths of its siblings (names equal but for letter case share a folder).
    if (bFile != m_bRecordFile || (bFile && !IsSameFile(st, m_recordStat)) || it == m_spans.end() ||
        GetOwnShape(subtree) != it->second.nOwnShape) {
        Scan(root, docFilesFolder);
        return;
    }
    m_bFullScan = false;
    const SSpan old = it->second;
    CFolderStat folders;
    m_pFolders = &folders;
    if (root.GetTreeStamp() == m_nTreeStamp) {
        // Not a node of the tree changed (an import that met what it knew):
        // the rows are those of the same nodes.
        const bool bQuiet = m_watch.IsQuiet();
        for (std::size_t nRow = old.nRowBegin; nRow < old.nRowEnd; ++nRow)
            Relook(nRow, bQuiet);
        m_pFolders = nullptr;
        return;
    }
    const bool bReached = IsReached(subtree);
    if (Walk(subtree, bReached, nullptr) == old.nShape) {
        // The same pages at the same paths, in the same order: the nodes may
        // be new ones, and the generated text may differ.
        std::size_t nRow = old.nRowBegin;
        Rebind(subtree, bReached, m_watch.IsQuiet(), nRow);
        // With every chapter and class node the one indexed, the index
        // stands: positions and shapes are those of the same shape.
        if (AreSpansHeld(subtree)) {
            m_pFolders = nullptr;
            m_nTreeStamp = root.GetTreeStamp();
            return;
        }
    } else {
        std::vector<CPageStatus::SRow> rows;
        std::vector<const CPageRecord::SEntry*> entries;
        std::vector<std::string> named;
        CollectSubtree(subtree, bReached, rows, entries, named);
        const auto rowBegin = static_cast<std::ptrdiff_t>(old.nRowBegin);
        const auto rowEnd = static_cast<std::ptrdiff_t>(old.nRowEnd);
        m_rows.erase(m_rows.begin() + rowBegin, m_rows.begin() + rowEnd);
        m_rows.insert(m_rows.begin() + rowBegin, std::make_move_iterator(rows.begin()),
                      std::make_move_iterator(rows.end()));
        m_entries.erase(m_entries.begin() + rowBegin, m_entries.begin() + rowEnd);
        m_entries.insert(m_entries.begin() + rowBegin, entries.begin(), entries.end());
        const auto namedBegin = static_cast<std::ptrdiff_t>(old.nNamedBegin);
        const auto namedEnd = static_cast<std::ptrdiff_t>(old.nNamedEnd);
        m_named.erase(m_named.begin() + namedBegin, m_named.begin() + namedEnd);
        m_named.insert(m_named.begin() + namedBegin, std::make_move_iterator(named.begin()),
                       std::make_move_iterator(named.end()));
        m_nTreeRows = m_nTreeRows - (old.nRowEnd - old.nRowBegin) + rows.size();
        AddOrphans();
    }
    m_pFolders = nullptr;
    Index();
}

void CPageStatusScan::Relook(std::size_t nRow, bool bFilesUnchanged)
{
    CPageStatus::SRow& row = m_rows[nRow];
    // The author may have edited any page since: each is looked at again,
    // through the path and record entry the last scan found. With the files
    // as they were, a page with a record entry that was current or missing
    // still is, whatever its text now, and a page without a file is still
    // new.
    const bool bKept = bFilesUnchanged &&
                       (row.nState == CPageStatus::STATE_NEW ||
                        (m_entries[nRow] != nullptr && (row.nState == CPageStatus::STATE_CURRENT ||
                                                        row.nState == CPageStatus::STATE_MISSING)));
    if (row.nState != CPageStatus::STATE_MANUAL && !bKept)
        row = MakePageRow(*row.pNode, std::move(row.strPath), m_entries[nRow]);
}

bool CPageStatusScan::AreSpansHeld(const CContTreeNode& node) const
{
    if (IsMemberPageKind(node.GetKind()))
        return true;
    if (m_spans.find(&node) == m_spans.end())
        return false;
    for (const auto& child : node.GetChildren()) {
        if (!AreSpansHeld(*child))
            return false;
    }
    return true;
}

void CPageStatusScan::Rebind(const CContTreeNode& node, bool bReached, bool bFilesUnchanged,
                             std::size_t& nRow)
{
    if (HasRow(node, bReached)) {
        m_rows[nRow].pNode = &node;
        Relook(nRow, bFilesUnchanged);
        ++nRow;
    }
    const bool bChildren = AreChildrenReached(node, bReached);
    for (const auto& child : node.GetChildren())
        Rebind(*child, bChildren, bFilesUnchanged, nRow);
}
