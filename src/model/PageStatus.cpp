#include "model/PageStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unordered_set>

#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/PageDecision.h"
#include "model/PageRecord.h"
#include "model/PageWriter.h"
#include "model/QuillmateAPI.h"
#include "platform/CodePage.h"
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
    return false;
}

bool StatNoFollow(std::string_view winPath, struct stat& st)
{
    std::string native;
    return ToNativePath(winPath, native) && ::lstat(native.c_str(), &st) == 0;
}

// lstat of the pages of one folder after another through the open folder:
// the pages of a class share their folder, and a path looked up whole costs
// a walk from the root for each of twenty thousand pages.
class CFolderStat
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

CPageStatus::SRow PageRow(const CContTreeNode& node, std::string docFile, const CPageRecord& record,
                          std::string_view docFilesFolder, CFolderStat& folders)
{
    CPageStatus::SRow row;
    row.pNode = &node;
    row.strPath = std::move(docFile);
    const std::string path = std::string(docFilesFolder) + row.strPath;
    const CPageRecord::SEntry* entry = record.Find(row.strPath);

    struct stat st;
    if (!folders.Stat(path, st)) {
        row.nState = entry != nullptr ? CPageStatus::STATE_MISSING : CPageStatus::STATE_NEW;
        return row;
    }

    // A file that still has the size and time Quillmate wrote it with holds
    // Quillmate's page (rewritten or kept at the next generation alike):
    // current, without generating the text.
    if (entry != nullptr && S_ISREG(st.st_mode) && SFileStamp::FromStat(st) == entry->stamp) {
        row.nState = CPageStatus::STATE_CURRENT;
        return row;
    }
    const std::string text = node.GetPageText();
    std::uint64_t nTextHash = 0;
    std::string native;
    ToNativePath(path, native);
    CPageDecision::SFacts facts;
    facts.pFile = &st;
    facts.pEntry = entry;
    GetNodePageTime(node, facts.bRecorded, facts.pageTime);
    CPageRecord::HashPage(text, facts.nNewHash, nTextHash);
    // The bytes themselves are only compared for a page without a record.
    std::string bytes;
    if (entry == nullptr) {
        bytes = CPageWriter::ToCrLf(text);
        facts.newBytes = bytes;
    }
    facts.readFile = [&native](std::string& out) {
        return CPageWriter::ReadFileAt(AT_FDCWD, native, out);
    };
    const CPageDecision::SResult decision = CPageDecision::Decide(facts);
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
    }
    return row;
}

} // namespace

std::vector<CPageStatus::SRow> CPageStatus::Collect(const CContTreeNode& root,
                                                    std::string_view docFilesFolder)
{
    CPageRecord record;
    record.LoadFile(std::string(docFilesFolder) + CPageRecord::FILE_NAME);

    std::vector<SRow> rows;
    std::unordered_set<std::string> named;
    CFolderStat folders;
    // Pre-order without recursion: a hand-made tree may be very deep. A node
    // is visited when generation would reach it.
    std::vector<std::pair<const CContTreeNode*, bool>> stack{{&root, true}};
    while (!stack.empty()) {
        auto [node, bReached] = stack.back();
        stack.pop_back();
        const int kind = node->GetKind();
        bool bChildrenReached = bReached;
        if (kind == NODE_KIND_MANUAL) {
            bChildrenReached = bReached && node->GetCheck();
            if (bReached && !node->GetDocFileField().empty()) {
                SRow row;
                row.pNode = node;
                row.strPath = node->GetDocFileField();
                row.nState = STATE_MANUAL;
                rows.push_back(std::move(row));
            }
        } else {
            std::string docFile = node->GetDocFile();
            const bool bGenerated = kind == NODE_KIND_CLASS || node->GetCheck();
            if (bReached && bGenerated) {
                rows.push_back(PageRow(*node, docFile, record, docFilesFolder, folders));
                named.insert(rows.back().strPath);
            } else {
                named.insert(std::move(docFile));
            }
        }
        const auto& children = node->GetChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back(it->get(), bChildrenReached);
    }

    for (const auto& [path, entry] : record.GetEntries()) {
        struct stat st;
        if (named.count(path) != 0 || !StatNoFollow(std::string(docFilesFolder) + path, st))
            continue;
        SRow row;
        row.strPath = path;
        row.nState = STATE_ORPHAN;
        rows.push_back(std::move(row));
    }
    return rows;
}

const char* CPageStatus::GetStateName(int nState)
{
    switch (nState) {
    case STATE_NEW:
        return "new";
    case STATE_CURRENT:
        return "current";
    case STATE_EDITED:
        return "edited";
    case STATE_STALE:
        return "stale";
    case STATE_MISSING:
        return "missing";
    case STATE_ORPHAN:
        return "orphan";
    case STATE_MANUAL:
        return "manual";
    default:
        return "unknown";
    }
}
