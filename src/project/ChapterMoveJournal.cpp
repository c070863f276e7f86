#include "project/ChapterMoveJournal.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "platform/AtomicFile.h"
#include "platform/ByteHash.h"
#include "platform/FileSystem.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"
#include "project/ProjectTexts.h"
#include "project/QuillmateDoc.h"

namespace {

constexpr const char* HEADER = "Quillmate chapter moves 1\r\n";

std::string NativeOf(const std::string& winPath)
{
    std::string native;
    ToNativePath(winPath, native);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return native;
}

bool Exists(const std::string& native)
{
    struct stat st;
    return lstat(native.c_str(), &st) == 0;
}

// Whether `fd` is still the file at `native`: one that another process
// removed while this one waited for its lock is not.
bool IsLinkedAt(int fd, const std::string& native)
{
    struct stat held, named;
    return fstat(fd, &held) == 0 && stat(native.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool ReadAll(int fd, std::string& out)
{
    out.clear();
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buffer, static_cast<std::size_t>(n));
        offset += n;
        // A journal holds a few renames; anything near this is no journal.
        if (out.size() > (std::size_t{16} << 20))
            return false;
    }
}

std::uint64_t HashOfProjectFile(const CQuillmateDoc& doc)
{
    std::string data;
    if (doc.GetPathName().empty() ||
        !ReadBinaryFile(doc.GetPathName(), data, CQuillmateDoc::MAX_PROJECT_FILE_BYTES))
        return 0;
    return HashBytes(data);
}

} // namespace

CChapterMoveJournal::~CChapterMoveJournal()
{
    Close(false);
}

std::string CChapterMoveJournal::Format(std::uint64_t nProjectHash,
                                        const std::vector<Group>& groups)
{
    char hash[32];
    std::snprintf(hash, sizeof hash, "H %016" PRIx64 "\r\n", nProjectHash);
    std::string text = std::string(HEADER) + hash;
    for (const Group& group : groups) {
        text += "G\r\n";
        for (const CChapterFolders::SMove& move : group)
            text += "F " + move.strFrom + "\r\nT " + move.strTo + "\r\n";
    }
    return text;
}

bool CChapterMoveJournal::Parse(const std::string& bytes, std::uint64_t& nProjectHash,
                                std::vector<Group>& groups)
{
    groups.clear();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            return false;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (lines.size() < 2 || lines[0] + "\r\n" != HEADER || lines[1].size() != 18 ||
        lines[1].compare(0, 2, "H ") != 0)
        return false;
    if (lines[1].find_first_not_of("0123456789abcdef", 2) != std::string::npos)
        return false;
    nProjectHash = std::strtoull(lines[1].c_str() + 2, nullptr, 16);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i] == "G") {
            groups.emplace_back();
        } else if (!groups.empty() && i + 1 < lines.size() && lines[i].size() > 2 &&
                   lines[i].compare(0, 2, "F ") == 0 && lines[i + 1].size() > 2 &&
                   lines[i + 1].compare(0, 2, "T ") == 0) {
            groups.back().push_back({lines[i].substr(2), lines[i + 1].substr(2)});
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

bool CChapterMoveJournal::Record(const CQuillmateDoc& doc,
                                 const std::vector<CChapterFolders::SMove>& moves,
                                 std::string& strError)
{
    if (moves.empty())
        return true;
    const std::string winPath = doc.GetDocFilesFolder() + FILE_NAME;
    if (m_fd < 0) {
        m_strNativePath = NativeOf(winPath);
        for (int nTry = 0; m_fd < 0 && nTry < 5; ++nTry) {
            const int fd = open(m_strNativePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0) {
                strError = std::string(MSG_SAVE_FAILED) + ToNativePathText(winPath) + MSG_COLON +
                           CAtomicFile::DescribeError(errno);
                return false;
            }
            if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
                // Another session keeps moves of its own here.
                close(fd);
                strError = std::string(MSG_PROJECT_IN_USE) + ToNativePathText(doc.GetPathName());
                return false;
            }
            if (IsLinkedAt(fd, m_strNativePath))
                m_fd = fd;
            else
                close(fd);
        }
        if (m_fd < 0) {
            strError = std::string(MSG_PROJECT_IN_USE) + ToNativePathText(doc.GetPathName());
            return false;
        }
        m_nProjectHash = HashOfProjectFile(doc);
        m_groups.clear();
    }
    m_groups.push_back(moves);
    if (!WriteAll(strError)) {
        m_groups.pop_back();
        strError = std::string(MSG_SAVE_FAILED) + ToNativePathText(winPath) + MSG_COLON + strError;
        if (m_groups.empty())
            Close(true);
        return false;
    }
    return true;
}

bool CChapterMoveJournal::WriteAll(std::string& strError)
{
    const std::string text = Format(m_nProjectHash, m_groups);
    if (ftruncate(m_fd, 0) != 0) {
        strError = CAtomicFile::DescribeError(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            pwrite(m_fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            strError = CAtomicFile::DescribeError(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The moves follow at once: the record of them must be on the disk first.
    if (fsync(m_fd) != 0) {
        strError = CAtomicFile::DescribeError(errno);
        return false;
    }
    return true;
}

void CChapterMoveJournal::DropLast()
{
    if (m_groups.empty())
        return;
    m_groups.pop_back();
    std::string error;
    if (m_groups.empty() || !WriteAll(error))
        Close(m_groups.empty());
}

void CChapterMoveJournal::Forget()
{
    m_groups.clear();
    Close(true);
}

void CChapterMoveJournal::Revert(const CQuillmateDoc& doc)
{
    if (m_fd < 0)
        return;
    if (!m_groups.empty()) {
        ShowLog();
        LogText(std::string(MSG_CHAPTER_MOVES_UNDONE) + "\r\n");
        PutBack(doc, m_groups);
    }
    m_groups.clear();
    Close(true);
}

void CChapterMoveJournal::Close(bool bRemove)
{
    if (m_fd < 0)
        return;
    // Removed while the lock is still held, so that nobody reads it half gone.
    if (bRemove)
        unlink(m_strNativePath.c_str());
    close(m_fd);
    m_fd = -1;
}

void CChapterMoveJournal::PutBack(const CQuillmateDoc& doc, const std::vector<Group>& groups)
{
    const std::string docFiles = doc.GetDocFilesFolder();
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        bool bAllMoved = true;
        std::vector<CChapterFolders::SMove> back;
        for (const CChapterFolders::SMove& move : *group) {
            bAllMoved = bAllMoved && Exists(NativeOf(docFiles + move.strTo));
            back.push_back({move.strTo, move.strFrom});
        }
        std::string error;
        if (bAllMoved) {
            if (!CChapterFolders::Apply(doc, back, error))
                LogText(std::string("Warning: ") + MSG_CHAPTER_MOVES_STUCK + error + "\r\n");
            continue;
        }
        // The process ended inside the rename: each folder is at its old
        // name, at the name it passed through (CChapterFolders::Apply), or at
        // its new one.
        for (std::size_t i = 0; i < group->size(); ++i) {
            const std::string from = NativeOf(docFiles + (*group)[i].strFrom);
            if (Exists(from))
                continue;
            const std::string via = from + ".quillmate-move-" + std::to_string(i);
            const std::string to = NativeOf(docFiles + (*group)[i].strTo);
            if (Exists(via))
                rename(via.c_str(), from.c_str());
            else if (Exists(to))
                rename(to.c_str(), from.c_str());
        }
    }
}

void CChapterMoveJournal::Settle(const CQuillmateDoc& doc, std::uint64_t nProjectHash)
{
    const std::string native = NativeOf(doc.GetDocFilesFolder() + FILE_NAME);
    const int fd = open(native.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !IsLinkedAt(fd, native)) {
        close(fd);
        return;
    }
    std::string bytes;
    std::uint64_t nHash = 0;
    std::vector<Group> groups;
    if (ReadAll(fd, bytes) && Parse(bytes, nHash, groups) && nHash == nProjectHash &&
        !groups.empty()) {
        ShowLog();
        LogText(std::string(MSG_CHAPTER_MOVES_UNDONE) + "\r\n");
        PutBack(doc, groups);
    }
    unlink(native.c_str());
    close(fd);
}
