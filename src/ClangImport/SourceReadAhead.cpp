#include "ClangImport/SourceReadAhead.h"

#include <string_view>

#include "ClangImport/RecordCache.h"
#include "VortanParser/VortanParser.h"
#include "platform/FileAt.h"
#include "platform/RegularFile.h"

namespace {

constexpr std::string_view LIST_MAGIC = "QMRAH001";
// A list beyond these reads nothing ahead: it is no list a chapter made, or
// its files would hold more memory than reading them one by one would.
constexpr std::size_t MAX_LIST_BYTES = std::size_t{16} << 20;
constexpr std::size_t MAX_AHEAD_BYTES = std::size_t{512} << 20;

} // namespace

CSourceReadAhead::CSourceReadAhead(std::string nativeCacheFolder)
    : m_strFolder(std::move(nativeCacheFolder))
{
    if (m_strFolder.empty())
        return;
    try {
        m_worker = std::thread([this] { ReadAll(); });
    } catch (const std::system_error&) {
        // Without a thread the import reads its files itself.
    }
}

CSourceReadAhead::~CSourceReadAhead()
{
    Join();
}

std::string CSourceReadAhead::EncodeList(const std::vector<std::string>& paths)
{
    std::string bytes(LIST_MAGIC);
    bytes += '\n';
    // Each path ends in a NUL, which no file path can hold: "a" and "b" give the magic, a newline,
    // then "a\0b\0".
    for (const std::string& path : paths) {
        bytes += path;
        bytes += '\0';
    }
    return bytes;
}

bool CSourceReadAhead::DecodeList(const std::string& bytes, std::vector<std::string>& paths)
{
    paths.clear();
    std::string_view rest(bytes);
    if (!rest.starts_with(LIST_MAGIC) || rest.size() <= LIST_MAGIC.size() ||
        rest[LIST_MAGIC.size()] != '\n')
        return false;
    rest.remove_prefix(LIST_MAGIC.size() + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        // A last path without its NUL (a cut-off list) or an empty path refuses the whole list. A
        // header with nothing after it is a valid, empty list.
        if (end == std::string_view::npos || end == 0) {
            paths.clear();
            return false;
        }
        paths.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return true;
}

void CSourceReadAhead::ReadAll()
{
    std::string bytes;
    if (m_strFolder.empty() || !ReadFolderEntry(m_strFolder, LIST_NAME, bytes, MAX_LIST_BYTES) ||
        bytes.empty() || !DecodeList(bytes, m_listed))
        return;
    std::size_t held = 0;
    for (const std::string& path : m_listed) {
        SRead read;
        int nErrno = 0;
        if (ReadRegularTextFile(path, read.strText, CVortanParser::MAX_SOURCE_BYTES, nErrno) !=
            REGULAR_READ_OK)
            continue;
        held += read.strText.size();
        if (held > MAX_AHEAD_BYTES)
            break;
        read.nDigest = CRecordCache::TextDigest(read.strText);
        m_read.insert_or_assign(path, std::move(read));
    }
}

void CSourceReadAhead::Join()
{
    // Not joinable when no thread was started or it was joined before, so repeated calls return at
    // once.
    if (m_worker.joinable())
        m_worker.join();
}

bool CSourceReadAhead::Take(const std::string& modelPath, std::string& text, std::uint64_t& digest)
{
    // Waits for the whole list, not just for this file.
    Join();
    const auto found = m_read.find(modelPath);
    if (found == m_read.end())
        return false;
    text = std::move(found->second.strText);
    digest = found->second.nDigest;
    // A second Take of the same path returns false.
    m_read.erase(found);
    return true;
}

void CSourceReadAhead::NoteChapter(const std::vector<std::string>& modelPaths,
                                   std::uint64_t filesKey)
{
    m_noted.insert(m_noted.end(), modelPaths.begin(), modelPaths.end());
    m_chapters.push_back({modelPaths, filesKey});
}

void CSourceReadAhead::Remember()
{
    Join();
    // The folder is the import's: without it there is nothing to remember in.
    if (!m_strFolder.empty() && m_noted != m_listed &&
        WriteFolderEntry(m_strFolder, LIST_NAME, EncodeList(m_noted), false))
        m_listed = m_noted;
}
