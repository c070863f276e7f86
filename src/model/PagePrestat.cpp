#include "model/PagePrestat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "model/ContTreeNode.h"
#include "model/PathNames.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/PlatformPath.h"

namespace {

std::string_view WithoutTrailingBackslash(std::string_view path)
{
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    return path;
}

} // namespace

CPagePrestat::CPagePrestat(const CContTreeNode& root, std::string_view docFilesFolder)
    : m_strDocFiles(docFilesFolder), m_nTreeStamp(root.GetTreeStamp())
{
    Collect(root, root.GetCheck());
    std::string nativeRoot;
    if (!ToNativePath(WithoutTrailingBackslash(m_strDocFiles), nativeRoot)) {
        m_pages.clear();
        return;
    }
    try {
        m_worker = std::thread([this, nativeRoot = std::move(nativeRoot)]() mutable {
            StatPages(std::move(nativeRoot));
        });
    } catch (const std::system_error&) {
        // No thread to be had: the generation names and stats as ever.
        m_pages.clear();
    }
}

CPagePrestat::~CPagePrestat()
{
    // A std::thread destroyed while still joinable ends the program, and the worker uses the
    // members until it returns.
    Join();
}

void CPagePrestat::Join()
{
    if (m_worker.joinable())
        m_worker.join();
}

std::uint32_t CPagePrestat::AddFolder(std::string model, bool bWalked)
{
    SFolder folder;
    folder.bWalked = bWalked;
    folder.strModel = std::move(model);
    const std::string_view path = WithoutTrailingBackslash(folder.strModel);
    folder.bNative = path.empty() || ToNativePath(path, folder.strNative);
    m_folders.push_back(std::move(folder));
    return static_cast<std::uint32_t>(m_folders.size() - 1);
}

// The pages a generation visits: checked functions in their parent's folder,
// and every class's own page (written whatever its check mark). Chapters
// without a check mark are walked too; their pages are only not asked for.
void CPagePrestat::Collect(const CContTreeNode& node, bool bWalked)
{
    std::uint32_t nFolder = UINT32_MAX;
    for (const auto& child : node.GetChildren()) {
        if (IsMemberPageKind(child->GetKind())) {
            if (!child->GetCheck())
                continue;
            if (nFolder == UINT32_MAX)
                nFolder = AddFolder(node.GetFolder(), bWalked);
            m_pages.push_back({child.get(), GetDistinctPathName(*child), nFolder});
        } else {
            // A class is walked whatever its check mark, a chapter only when
            // checked.
            Collect(*child, bWalked && (child->GetKind() == NODE_KIND_CLASS || child->GetCheck()));
        }
    }
    if (node.GetKind() == NODE_KIND_CLASS) {
        if (nFolder == UINT32_MAX)
            nFolder = AddFolder(node.GetFolder(), bWalked);
        if (m_strClassPage.empty() && !Gb2312ToUtf8(node.GetFileName(), m_strClassPage))
            m_strClassPage.clear();
        m_pages.push_back({&node, std::string(), nFolder});
    }
}

void CPagePrestat::StatPages(std::string nativeRoot)
{
    const int rootFd = ::open(nativeRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd >= 0) {
        std::uint32_t nOpen = UINT32_MAX;
        int dirFd = -1;
        bool bFolderAbsent = false;
        std::string name;
        for (SPage& page : m_pages) {
            const SFolder& folder = m_folders[page.nFolder];
            if (!folder.bNative)
                continue;
            if (page.nFolder != nOpen) {
                if (dirFd >= 0 && dirFd != rootFd)
                    ::close(dirFd);
                dirFd = folder.strNative.empty() ? rootFd
                                                 : ::openat(rootFd, folder.strNative.c_str(),
                                                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                bFolderAbsent = dirFd < 0 && errno == ENOENT;
                m_folders[page.nFolder].bAbsent = bFolderAbsent;
                nOpen = page.nFolder;
            }
            if (dirFd < 0) {
                page.bAbsent = bFolderAbsent;
                continue;
            }
            if (page.strName.empty()) {
                if (m_strClassPage.empty())
                    continue;
                name = m_strClassPage;
            } else if (Gb2312ToUtf8(page.strName, name)) {
                name += ".htm";
            } else {
                continue;
            }
            struct stat st;
            if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                page.bAbsent = errno == ENOENT;
            } else if (S_ISREG(st.st_mode)) {
                page.bRegular = true;
                page.nMtimeNs = SFileStamp::FromStat(st).nMtimeNs;
            }
        }
        if (dirFd >= 0 && dirFd != rootFd)
            ::close(dirFd);
        ::close(rootFd);
    } else if (errno == ENOENT) {
        for (SFolder& folder : m_folders)
            folder.bAbsent = !folder.strNative.empty();
        for (SPage& page : m_pages)
            page.bAbsent = true;
    }
    std::sort(m_pages.begin(), m_pages.end(),
              [](const SPage& a, const SPage& b) { return a.pNode < b.pNode; });
}

bool CPagePrestat::Serves(const CContTreeNode& node, std::string_view docFilesFolder)
{
    Join();
    return node.GetTreeStamp() == m_nTreeStamp && docFilesFolder == m_strDocFiles;
}

// Null also for a node that Collect passed over, such as an unchecked function; the caller then
// makes the name and the look itself.
const CPagePrestat::SPage* CPagePrestat::Find(const CContTreeNode& node) const
{
    const auto it =
        std::lower_bound(m_pages.begin(), m_pages.end(), &node,
                         [](const SPage& page, const CContTreeNode* p) { return page.pNode < p; });
    return it != m_pages.end() && it->pNode == &node ? &*it : nullptr;
}

std::vector<std::string> CPagePrestat::GetFoldersToMake() const
{
    std::vector<std::string> folders;
    for (const SFolder& folder : m_folders) {
        if (folder.bWalked && folder.bAbsent && folder.bNative)
            folders.push_back(folder.strNative);
    }
    return folders;
}
