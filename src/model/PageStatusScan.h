#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/PageRecord.h"
#include "model/PageStatus.h"
#include "platform/FolderWatch.h"

class CContTreeNode;
class CPageTexts;

// The page status of one project kept between refreshes, so that a command
// that changed one subtree and wrote no page (an import, a chapter's
// properties, a member's check mark) costs a look at that subtree instead of
// every page of the project.
//
// What it keeps: the rows of the last scan (CPageStatus::Collect's rows), the
// path of every class and function node in tree order, and for each chapter
// and class node where its rows and paths lie and a hash of its subtree's
// shape (kinds, names, check marks, page fields). The content record is read
// again only when its file has changed.
class CPageStatusScan
{
public:
    // bWatchFiles: every full scan also starts watching the documentation
    // folder (CFolderWatch), which spares the subtree scans that follow a
    // look at pages nobody touched. A scan made once goes without.
    explicit CPageStatusScan(bool bWatchFiles = false) : m_bWatchFiles(bWatchFiles) {}

    // The texts the pages are compared with (kept alive by the caller while
    // it scans; null: the nodes' own). A change of texts wants a full Scan.
    void SetPageTexts(const CPageTexts* pTexts) { m_pTexts = pTexts; }

    // Every page of the tree, as CPageStatus::Collect gives them.
    void Scan(const CContTreeNode& root, std::string_view docFilesFolder);

    // After a command that changed nothing but `subtree` (a chapter or class
    // node) and wrote no page. `subtree` is only compared until it has been
    // found among the tree's chapter and class nodes. The rows of the
    // rest of the tree are kept as the last scan found them; a page edited
    // there since shows at the next Scan. Within the subtree:
    // - when its shape is what the last scan saw, every path is too: each page
    //   is looked at again (one lstat, its text only when the file is not as
    //   recorded) without naming the nodes' pages again; while nothing in the
    //   documentation folder changed since the last full scan (CFolderWatch),
    //   only the pages whose state may follow their text are: the edited ones
    //   and those without a record entry;
    // - otherwise its pages are named and looked at again, and the orphans
    //   with them.
    // Anything else (no earlier scan, another tree or folder, a changed
    // content record, a subtree the last scan did not see, a subtree whose
    // own name, check mark or page changed) scans everything.
    void ScanSubtree(const CContTreeNode& root, const CContTreeNode* subtree,
                     std::string_view docFilesFolder);

    // After a command that wrote no page and changed no node (a generation
    // that found every page it reached as generated): the rows stay as the
    // last scan found them when it saw this tree and folder and the content
    // record file is the one it read; otherwise everything is scanned.
    void CheckRecord(const CContTreeNode& root, std::string_view docFilesFolder);

    const std::vector<CPageStatus::SRow>& GetRows() const { return m_rows; }
    // Forgets everything; the next ScanSubtree scans the whole tree.
    void Clear();
    // Whether the last call scanned the whole tree (for the tests).
    bool WasFullScan() const { return m_bFullScan; }

private:
    struct SSpan
    {
        std::size_t nRowBegin = 0;
        std::size_t nRowEnd = 0;
        std::size_t nNamedBegin = 0;
        std::size_t nNamedEnd = 0;
        std::uint64_t nShape = 0;
        std::uint64_t nOwnShape = 0;
    };
    struct SIndexState
    {
        std::size_t nRows = 0;
        std::size_t nNamed = 0;
    };

    // lstat of one folder's pages after another through the open folder.
    class CFolderStat;

    void LoadRecord();
    // Rows and names of the subtree below `node`, in tree order.
    void CollectSubtree(const CContTreeNode& node, bool bReached,
                        std::vector<CPageStatus::SRow>& rows,
                        std::vector<const CPageRecord::SEntry*>& entries,
                        std::vector<std::string>& named);
    // The row of a node's generated page, whose record entry is `entry`.
    CPageStatus::SRow MakePageRow(const CContTreeNode& node, std::string docFile,
                                  const CPageRecord::SEntry* entry);
    // Puts the subtree's nodes into its rows, which are those of a subtree
    // of the same shape, and looks at each page again.
    // bFilesUnchanged: nothing in the folder changed since the rows were made.
    void Rebind(const CContTreeNode& node, bool bReached, bool bFilesUnchanged, std::size_t& nRow);
    // Looks at the page of row nRow again, unless its state stands
    // (bFilesUnchanged as for Rebind).
    void Relook(std::size_t nRow, bool bFilesUnchanged);
    // Rows of the record's paths that no node names, after the tree's rows.
    void AddOrphans();
    // The shape of the subtree below `node`; with `state`, also where its
    // rows and names lie (m_spans).
    std::uint64_t Walk(const CContTreeNode& node, bool bReached, SIndexState* state);
    // m_spans of the whole tree.
    void Index();
    // Whether every chapter and class node below `node` has its span.
    bool AreSpansHeld(const CContTreeNode& node) const;
    // Whether `node` is one of the chapter and class nodes below `from`.
    static bool HoldsNode(const CContTreeNode& from, const CContTreeNode* node);
    // Whether generation reaches the node: every chapter above it is checked.
    static bool IsReached(const CContTreeNode& node);

    const CContTreeNode* m_pRoot = nullptr;
    std::string m_strFolder;
    bool m_bScanned = false;
    bool m_bFullScan = false;

    CPageRecord m_record;
    bool m_bRecordFile = false;
    struct stat m_recordStat = {};

    std::vector<CPageStatus::SRow> m_rows;
    // Per row: its entry in m_record (which stays as it is between scans).
    std::vector<const CPageRecord::SEntry*> m_entries;
    // Rows before the orphans.
    std::size_t m_nTreeRows = 0;
    std::vector<std::string> m_named;
    std::unordered_map<const CContTreeNode*, SSpan> m_spans;
    // The tree's stamp when the rows and spans were last made to fit it
    // (CContTreeNode::GetTreeStamp): while it stands, every row still has its
    // node, path and place.
    std::uint64_t m_nTreeStamp = 0;
    // Rows found in the record during a scan.
    std::size_t m_nRowMatches = 0;
    CFolderStat* m_pFolders = nullptr;
    // Started by every full scan when m_bWatchFiles.
    bool m_bWatchFiles = false;
    CFolderWatch m_watch;
    const CPageTexts* m_pTexts = nullptr;
};
