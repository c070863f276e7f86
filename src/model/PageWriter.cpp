#include "model/PageWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "model/FolderPath.h"
#include "model/ModelTexts.h"
#include "model/PageDecision.h"
#include "model/PagePlacer.h"
#include "model/PageRunMark.h"
#include "model/PageTracking.h"
#include "platform/AtomicFile.h"
#include "platform/ByteHash.h"
#include "platform/CodePage.h"
#include "platform/FileAt.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"
#include "platform/UsableCores.h"

namespace {

std::string WithoutTrailingBackslash(std::string_view path)
{
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    return std::string(path);
}

} // namespace

namespace {

// Whether the regular file `name` in dirFd holds exactly `bytes`, read in
// pieces without a copy of the whole file (help files run to megabytes).
bool FileEqualsAt(int dirFd, const std::string& name, std::string_view bytes)
{
    int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    // A different size settles the matter without reading the file.
    bool bEqual = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                  static_cast<std::uint64_t>(st.st_size) == bytes.size();
    char buffer[64 * 1024];
    std::size_t used = 0;
    while (bEqual && used < bytes.size()) {
        const std::size_t want = std::min(sizeof buffer, bytes.size() - used);
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || std::memcmp(buffer, bytes.data() + used, static_cast<std::size_t>(n)) != 0)
            bEqual = false;
        else
            used += static_cast<std::size_t>(n);
    }
    // A file that grew after the stat holds more than the bytes.
    if (bEqual && ::read(fd, buffer, 1) != 0)
        bEqual = false;
    ::close(fd);
    return bEqual;
}

// The folder keeps its trailing backslash: "A\B.htm" gives "A\" and "B.htm". A path without a
// backslash gives an empty folder, which OpenFolder takes as the root.
void SplitPath(const std::string& relPath, std::string& folder, std::string& name)
{
    const std::size_t slash = relPath.find_last_of('\\');
    folder = slash == std::string::npos ? std::string() : relPath.substr(0, slash + 1);
    name = slash == std::string::npos ? relPath : relPath.substr(slash + 1);
}

// The name a model-form (GB2312) path component has on this system's file
// system: the same text in UTF-8, as every other path the program maps.
bool ToNativeName(const std::string& gbName, std::string& native)
{
    return Gb2312ToUtf8(gbName, native);
}

// Appends pieces of the placing file in one write: a kill leaves each whole
// or not at all, and a piece cut short by a full disk fails its hash. Writes
// from several threads go one after the other (O_APPEND).
bool WritePieces(int fd, std::string_view pieces, int& nErrno)
{
    std::string_view rest = pieces;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            nErrno = n < 0 ? errno : ENOSPC;
            return false;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// MakeFoldersAhead's thread.
void MakeFolders(int rootFd, const std::vector<std::string>& folders)
{
    // The folders of the last one made stay open, outermost first.
    std::vector<std::pair<std::string_view, int>> open;
    for (const std::string& folder : folders) {
        std::vector<std::string_view> names;
        for (std::size_t pos = 0; pos <= folder.size();) {
            std::size_t end = folder.find('/', pos);
            if (end == std::string::npos)
                end = folder.size();
            names.push_back(std::string_view(folder).substr(pos, end - pos));
            pos = end + 1;
        }
        std::size_t nKept = 0;
        while (nKept < open.size() && nKept < names.size() && open[nKept].first == names[nKept])
            ++nKept;
        while (open.size() > nKept) {
            ::close(open.back().second);
            open.pop_back();
        }
        int fd = open.empty() ? rootFd : open.back().second;
        for (std::size_t i = nKept; i < names.size(); ++i) {
            if (names[i].empty() || names[i] == "." || names[i] == "..")
                break;
            int next = -1;
            int nErrno = 0;
            if (CAtomicFile::OpenFolderAt(fd, std::string(names[i]), true, next, nErrno) !=
                ATOMIC_OK)
                break;
            open.emplace_back(names[i], next);
            fd = next;
        }
    }
    for (const auto& [name, fd] : open)
        ::close(fd);
}

} // namespace

CPageWriter::CPageWriter(std::string_view docFilesFolder, int nPane)
    : m_strDocFiles(docFilesFolder), m_nPane(nPane)
{
    // The rest of the class joins paths by plain appending and relies on this backslash.
    if (!m_strDocFiles.empty() && m_strDocFiles.back() != '\\')
        m_strDocFiles += '\\';
}

CPageWriter::~CPageWriter()
{
    if (!m_bFinished)
        Finish();
    Settle();
    m_pPlacer.reset();
    if (m_folderMaker.joinable())
        m_folderMaker.join();
    if (m_nPlacingFd >= 0)
        ::close(m_nPlacingFd);
    CloseFoldersFrom(0);
    if (m_nRootFd >= 0)
        ::close(m_nRootFd);
}

void CPageWriter::Report(std::string_view winPath, std::string_view reason)
{
    std::string line = ToNativePathText(winPath);
    line += ", ";
    line.append(reason);
    if (m_nPane == PANE_LOG)
        LogText("Error: " + line);
    else
        GenerateDocText(line);
}

// `what` and the error text are joined as they are, so `what` has to bring its own separator.
void CPageWriter::ReportSystem(std::string_view winPath, const char* what, int nErrno)
{
    Report(winPath, what + CAtomicFile::DescribeError(nErrno));
}

bool CPageWriter::OpenRoot()
{
    // The root is tried once per writer. Later calls get the first result, so a folder that cannot
    // be opened is reported a single time.
    if (m_bRootTried)
        return m_nRootFd >= 0;
    m_bRootTried = true;

    // With a trailing slash lstat would follow a link and describe its target, and the S_ISLNK
    // branch below would not be reached.
    const std::string root = WithoutTrailingBackslash(m_strDocFiles);
    std::string native;
    if (!ToNativePath(root, native)) {
        ReportSystem(m_strDocFiles, TXT_CANNOT_MAKE_FOLDER, ENOENT);
        return false;
    }
    struct stat st;
    if (::lstat(native.c_str(), &st) != 0) {
        // Whether this worked shows in the open below, which reports the error.
        MakeFolderPath(m_strDocFiles);
    } else if (S_ISLNK(st.st_mode)) {
        // The author's own link: followed, but said where it leads.
        char resolved[PATH_MAX];
        std::string target;
        if (::realpath(native.c_str(), resolved) == nullptr || !Utf8ToGb2312(resolved, target))
            target = "?";
        LogText(ToNativePathText(root) + TXT_LINK_POINTS_TO + target + TXT_LINK_POINTS_TO_END);
    }
    // Opened without O_NOFOLLOW, unlike the files below it, because a link in place of the root is
    // accepted. O_DIRECTORY makes the open fail on anything but a folder.
    m_nRootFd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_nRootFd < 0) {
        ReportSystem(m_strDocFiles, TXT_CANNOT_MAKE_FOLDER, errno);
        return false;
    }
    // Comes before this run holds its own mark, as each Hold takes the descriptor opened here.
    CPageRunMark::RemoveLeftovers(m_nRootFd);
    return true;
}

// Returns a descriptor that stays the writer's: the caller must not close it, and a later call for
// another branch may. -1 means that the folder cannot be used.
int CPageWriter::OpenFolder(std::string_view relFolder)
{
    if (!OpenRoot())
        return -1;
    if (relFolder.empty())
        return m_nRootFd;
    // A folder below a failed one fails at once, without a second report. The stored paths end in
    // a backslash, so "A\" covers "A\B\" but not "AB\".
    for (const std::string& failed : m_vecFailedFolders) {
        if (relFolder.substr(0, failed.size()) == failed)
            return -1;
    }
    // The folders of the last one opened stay open, outermost first: the
    // next class's folder is one open away from its chapter's.
    std::size_t nKept = 0;
    // With "A\" and "A\B\" open and "A\C\" wanted, nKept becomes 1, the descriptor of "A\B\" is
    // closed, and the walk goes on at position 2 from "A\", opening only "C".
    while (nKept < m_openFolders.size() &&
           relFolder.substr(0, m_openFolders[nKept].strPath.size()) == m_openFolders[nKept].strPath)
        ++nKept;
    CloseFoldersFrom(nKept);
    int fd = nKept > 0 ? m_openFolders.back().nFd : m_nRootFd;
    std::string walked = nKept > 0 ? m_openFolders.back().strPath : std::string();
    std::size_t pos = walked.size();
    while (pos < relFolder.size()) {
        std::size_t end = relFolder.find('\\', pos);
        if (end == std::string_view::npos)
            end = relFolder.size();
        std::string name;
        const bool bNamed = ToNativeName(std::string(relFolder.substr(pos, end - pos)), name);
        walked.append(relFolder.substr(pos, end - pos));
        walked += '\\';
        pos = end + 1;
        if (!bNamed) {
            m_vecFailedFolders.push_back(walked);
            ReportSystem(m_strDocFiles + walked, TXT_CANNOT_MAKE_FOLDER, EILSEQ);
            return -1;
        }
        // Stays in the folder it is in and adds no descriptor. `walked` has still taken the
        // component, so it remains a prefix of relFolder and its length can serve as a position
        // there.
        if (name.empty() || name == ".")
            continue;
        int next = -1;
        int nErrno = 0;
        // Titles never make "..", but a chapter's own page path is typed by
        // hand; no folder is made outside the documentation folder.
        const int result =
            name == ".." ? ATOMIC_FAILED : CAtomicFile::OpenFolderAt(fd, name, true, next, nErrno);
        if (result != ATOMIC_OK) {
            m_vecFailedFolders.push_back(walked);
            if (name == "..")
                return -1;
            if (result == ATOMIC_LINK)
                Report(m_strDocFiles + walked, TXT_LINK_REFUSED);
            else
                ReportSystem(m_strDocFiles + walked, TXT_CANNOT_MAKE_FOLDER, nErrno);
            return -1;
        }
        // From here on the list owns the descriptor, so an error further down the path leaves
        // nothing to close here.
        m_openFolders.push_back({walked, next});
        fd = next;
    }
    return fd;
}

void CPageWriter::CloseFoldersFrom(std::size_t nKeep)
{
    while (m_openFolders.size() > nKeep) {
        CloseFolder(m_openFolders.back().nFd);
        m_openFolders.pop_back();
    }
}

void CPageWriter::CloseFolder(int fd)
{
    // A deferred page still to be made there keeps its folder open; the
    // descriptor's number is then not taken by another folder either.
    for (auto it = m_deferred.rbegin(); it != m_deferred.rend(); ++it) {
        if (it->nDirFd == fd) {
            m_retiredFolders.emplace_back(fd, it->nSerial);
            return;
        }
    }
    ::close(fd);
}

bool CPageWriter::EnsureFolder(std::string_view relFolder)
{
    return OpenFolder(relFolder) >= 0;
}

CPageRecord* CPageWriter::GetRecord()
{
    if (m_nRecordState < 0) {
        if (!OpenRoot())
            return nullptr;
        m_nRecordState = m_record.Load(m_nRootFd);
        if (m_nRecordState == CPageRecord::RECORD_DAMAGED)
            LogText(ToNativePathText(m_strDocFiles + CPageRecord::FILE_NAME) + TXT_RECORD_DAMAGED);
        m_record.ApplyPlacing(m_nRootFd, &m_cut);
    }
    return &m_record;
}

// Gives the open folder and the file's native name. Callers only count a -1; they add no message
// of their own.
int CPageWriter::OpenTarget(const std::string& relPath, std::string& name)
{
    std::string folder;
    std::string gbName;
    SplitPath(relPath, folder, gbName);
    if (!ToNativeName(gbName, name)) {
        ReportSystem(m_strDocFiles + relPath, TXT_CANNOT_WRITE, EILSEQ);
        return -1;
    }
    return OpenFolder(folder);
}

bool CPageWriter::NotePlacing(const std::string& relPath, const CPageRecord::SEntry& entry,
                              int& nErrno)
{
    return OpenPlacing(nErrno) &&
           WritePieces(m_nPlacingFd, CPageRecord::FormatPlacing(relPath, entry), nErrno);
}

bool CPageWriter::OpenPlacing(int& nErrno)
{
    if (m_nPlacingFd < 0) {
        m_nPlacingFd = ::openat(m_nRootFd, CPageRecord::PLACING_FILE_NAME,
                                O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        struct stat st;
        if (m_nPlacingFd >= 0 && (::fstat(m_nPlacingFd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(m_nPlacingFd);
            m_nPlacingFd = -1;
            errno = ENOTSUP;
        }
        if (m_nPlacingFd < 0) {
            nErrno = errno;
            return false;
        }
    }
    return true;
}

CBuildState* CPageWriter::GetBuildState()
{
    if (!m_bStateLoaded) {
        if (!OpenRoot())
            return nullptr;
        m_state.Load(m_nRootFd);
        m_bStateLoaded = true;
    }
    return &m_state;
}

// Gives the folder's descriptor when the page is a regular file, otherwise -1. The link itself is
// looked at, so a link to a regular file does not qualify.
int CPageWriter::StatRegularPage(const std::string& relPath, std::string& name, struct stat& st)
{
    std::string folder;
    std::string gbName;
    SplitPath(relPath, folder, gbName);
    // Not reported here; OpenTarget reports such a name when the page is to be written.
    if (!ToNativeName(gbName, name))
        return -1;
    // A folder that cannot be opened is reported once, here or later.
    const int dirFd = OpenFolder(folder);
    if (dirFd < 0 || ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return -1;
    return dirFd;
}

bool CPageWriter::LookAtPage(const std::string& relPath, struct stat& st)
{
    if (m_deferredPaths.count(HashBytes(relPath)) != 0)
        Settle();
    std::string name;
    return StatRegularPage(relPath, name, st) >= 0;
}

bool CPageWriter::HoldsBytes(const std::string& relPath, std::string_view bytes)
{
    if (m_deferredPaths.count(HashBytes(relPath)) != 0)
        Settle();
    std::string name;
    struct stat st;
    const int dirFd = StatRegularPage(relPath, name, st);
    return dirFd >= 0 && static_cast<std::uint64_t>(st.st_size) == bytes.size() &&
           FileEqualsAt(dirFd, name, bytes);
}

bool CPageWriter::StampFiles(const std::string* names, std::size_t nCount, SFileStamp* stamps)
{
    Settle();
    if (!OpenRoot())
        return false;
    for (std::size_t i = 0; i < nCount; ++i) {
        std::string name;
        struct stat st;
        if (!ToNativeName(names[i], name) ||
            ::fstatat(m_nRootFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode))
            return false;
        stamps[i] = SFileStamp::FromStat(st);
    }
    return true;
}

bool CPageWriter::WritePage(const std::string& relPath, std::string_view text,
                            std::vector<std::string> declarations, bool& bRecorded,
                            FileTime& pageTime, std::vector<std::string> sources)
{
    bool bHolds = false;
    WritePage(relPath, text, std::move(declarations), bRecorded, pageTime, std::move(sources),
              false, [&](bool bNowHolds, bool bNowRecorded, FileTime nowTime) {
                  bHolds = bNowHolds;
                  bRecorded = bNowRecorded;
                  pageTime = nowTime;
              });
    Settle();
    return bHolds;
}

void CPageWriter::WritePage(const std::string& relPath, std::string_view text,
                            std::vector<std::string> declarations, bool bRecorded,
                            FileTime pageTime, std::vector<std::string> sources, bool bAbsent,
                            const PageDone& done)
{
    // Two nodes of one path: the later decides on what the earlier left.
    if (m_deferredPaths.count(HashBytes(relPath)) != 0)
        Settle();
    std::string name;
    const int dirFd = OpenTarget(relPath, name);
    CPageRecord* record = dirFd >= 0 ? GetRecord() : nullptr;
    if (record == nullptr) {
        ++m_counts.nFailed;
        done(false, bRecorded, pageTime);
        return;
    }
    CPageRecord::SEntry entry;
    CPageRecord::HashPage(text, entry.nBytesHash, entry.nTextHash);
    entry.vecDeclarations = std::move(declarations);
    entry.vecSources = std::move(sources);

    bool bNothing = bAbsent;
    if (!bNothing) {
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            // Decided on the file's own bytes as ever.
        } else if (errno == ENOENT) {
            bNothing = true;
        } else {
            ReportSystem(m_strDocFiles + relPath, TXT_CANNOT_WRITE, errno);
            ++m_counts.nFailed;
            done(false, bRecorded, pageTime);
            return;
        }
    }
    if (bNothing) {
        // Nothing at the path: whatever the record says, the page is written
        // (CPageDecision), here at its name.
        std::string bytes = ToCrLf(text);
        if (!Defer(relPath, dirFd, std::move(name), std::move(bytes), std::move(entry), bRecorded,
                   pageTime, done))
            return;
        if (m_bDeferred)
            TakeDone(false, 0);
        else
            Settle();
        return;
    }
    const bool bHolds = PlaceDecided(relPath, dirFd, name, text, std::string(), std::move(entry),
                                     bRecorded, pageTime);
    done(bHolds, bRecorded, pageTime);
}

bool CPageWriter::PlaceDecided(const std::string& relPath, int dirFd, const std::string& name,
                               std::string_view text, std::string bytes, CPageRecord::SEntry entry,
                               bool& bRecorded, FileTime& pageTime)
{
    CPageRecord* record = &m_record;
    const std::string path = m_strDocFiles + relPath;

    struct stat st;
    const struct stat* file = nullptr;
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        file = &st;
    } else if (errno != ENOENT) {
        ReportSystem(path, TXT_CANNOT_WRITE, errno);
        ++m_counts.nFailed;
        return false;
    }

    const bool bUsable = m_nRecordState == CPageRecord::RECORD_LOADED;
    if (!bUsable && file != nullptr && !m_bFallbackLogged &&
        m_nRecordState == CPageRecord::RECORD_MISSING) {
        m_bFallbackLogged = true;
        LogText(ToNativePathText(m_strDocFiles + CPageRecord::FILE_NAME) + TXT_RECORD_MISSING);
    }

    CPageDecision::SFacts facts;
    facts.pFile = file;
    // Without a usable record, only what this run wrote is known.
    facts.pEntry = record->Find(relPath);
    facts.nRecordWrittenNs = record->GetWrittenNs();
    facts.bRecorded = bRecorded;
    facts.pageTime = pageTime;
    facts.bCut = m_cut.count(relPath) != 0;
    // An untouched page of the record is kept on its hash alone: the bytes
    // are made only when they are compared or written.
    if (bytes.empty() && (facts.pEntry == nullptr || facts.bCut))
        bytes = ToCrLf(text);
    if (!bytes.empty())
        facts.newBytes = bytes;
    facts.nNewHash = entry.nBytesHash;
    facts.readFile = [dirFd, &name](std::string& out) {
        return ReadFileAt(dirFd, name, out, READ_AT_ANY_SIZE) == READ_AT_OK;
    };
    const CPageDecision::SResult decision = CPageDecision::Decide(facts);

    switch (decision.nAction) {
    case CPageDecision::PAGE_LINK:
        Report(path, TXT_LINK_REFUSED);
        ++m_counts.nFailed;
        return false;
    case CPageDecision::PAGE_NOT_FILE:
        ReportWriteFailure(path, ATOMIC_NOT_FILE, S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP);
        return false;
    case CPageDecision::PAGE_REFUSE:
        GenerateDocLine("%s, %s", ToNativePathText(path).c_str(), GetTrackingText(decision.nCode));
        ++m_counts.nRefused;
        return false;
    case CPageDecision::PAGE_KEEP:
    case CPageDecision::PAGE_ADOPT: {
        entry.stamp = SFileStamp::FromStat(st);
        const CPageRecord::SEntry* old = record->Find(relPath);
        if (old == nullptr || !(old->stamp == entry.stamp) || old->nBytesHash != entry.nBytesHash ||
            old->nTextHash != entry.nTextHash || old->vecDeclarations != entry.vecDeclarations ||
            old->vecSources != entry.vecSources)
            record->Set(relPath, std::move(entry));
        ++m_counts.nUnchanged;
        break;
    }
    default: {
        if (bytes.empty())
            bytes = ToCrLf(text);
        entry.stamp.nSize = bytes.size();
        m_runMark.Hold(m_nRootFd);
        int nErrno = 0;
        // Noted before it is placed, so that a run killed before its record is
        // saved leaves a record of what it placed.
        if (!NotePlacing(relPath, entry, nErrno)) {
            ReportWriteFailure(path, ATOMIC_FAILED, nErrno);
            return false;
        }
        const int result =
            CAtomicFile::WriteAt(dirFd, name, bytes, false, nErrno, &entry.stamp, true, file);
        if (result != ATOMIC_OK) {
            ReportWriteFailure(path, result, nErrno);
            return false;
        }
        m_cut.erase(relPath);
        record->Set(relPath, std::move(entry));
        ++m_counts.nWritten;
        break;
    }
    }
    const CPageRecord::SEntry* now = record->Find(relPath);
    bRecorded = true;
    pageTime = FileTimeFromUnixNanoseconds(now->stamp.nMtimeNs);
    return true;
}

void CPageWriter::MakeFoldersAhead(std::vector<std::string> folders)
{
    if (folders.empty() || m_folderMaker.joinable() || !OpenRoot())
        return;
    try {
        m_folderMaker = std::thread(
            [rootFd = m_nRootFd, folders = std::move(folders)] { MakeFolders(rootFd, folders); });
    } catch (const std::system_error&) {
        // Each folder is made with its first page, as ever.
    }
}

void CPageWriter::SetDeferred(bool bDeferred)
{
    Settle();
    // The placer is made for the way of the first page after this.
    if (bDeferred != m_bDeferred)
        m_pPlacer.reset();
    m_bDeferred = bDeferred;
}

bool CPageWriter::Defer(const std::string& relPath, int dirFd, std::string name, std::string bytes,
                        CPageRecord::SEntry entry, bool bRecorded, FileTime pageTime,
                        const PageDone& done)
{
    m_runMark.Hold(m_nRootFd);
    int nErrno = 0;
    if (!OpenPlacing(nErrno)) {
        ReportWriteFailure(m_strDocFiles + relPath, ATOMIC_FAILED, nErrno);
        done(false, bRecorded, pageTime);
        return false;
    }
    if (!m_pPlacer) {
        const unsigned nCores = UsableCores();
        m_pPlacer = std::make_unique<CPagePlacer>(
            m_bDeferred && nCores > 1 ? std::min(nCores, MAX_THREADS) : 0u);
    }
    // The pages go to the threads a few dozen at a time, noted in one write.
    constexpr std::size_t RELEASE_PAGES = 64;
    if (m_nWaiting >= RELEASE_PAGES)
        ReleaseBatch();
    entry.stamp.nSize = bytes.size();
    ++m_nWaiting;
    m_held.AddPoint();
    m_deferredPaths.insert(HashBytes(relPath));
    m_deferred.push_back({m_nDeferredSerial++, 0, relPath, dirFd, std::move(name), std::move(bytes),
                          std::move(entry), bRecorded, pageTime, done});
    // The pages in flight are bounded, and so the bytes held for them.
    constexpr std::size_t MAX_DEFERRED = 2048;
    if (m_deferred.size() > MAX_DEFERRED) {
        ReleaseBatch();
        TakeDone(true, MAX_DEFERRED / 2);
    }
    return true;
}

void CPageWriter::ReleaseBatch()
{
    if (m_nWaiting == 0)
        return;
    // A batch a folder, which the threads then keep to themselves; each
    // notes its pages before it makes them.
    const int nPlacingFd = m_nPlacingFd;
    std::vector<const SDeferred*> batch;
    auto endBatch = [&] {
        m_pPlacer->EndBatch([nPlacingFd, pages = std::move(batch)](int& nErrno) {
            std::string pieces;
            for (const SDeferred* page : pages)
                pieces += CPageRecord::FormatPlacing(page->strRelPath, page->entry);
            return WritePieces(nPlacingFd, pieces, nErrno);
        });
        batch.clear();
    };
    for (auto it = m_deferred.end() - static_cast<std::ptrdiff_t>(m_nWaiting);
         it != m_deferred.end(); ++it) {
        if (!batch.empty() && it->nDirFd != batch.back()->nDirFd)
            endBatch();
        it->bReleased = true;
        it->nJob = m_pPlacer->Add(it->nDirFd, it->strName, std::move(it->strBytes));
        it->strBytes.clear();
        batch.push_back(&*it);
    }
    endBatch();
    m_nWaiting = 0;
    m_pPlacer->Release();
}

void CPageWriter::TakeDone(bool bWait, std::size_t nLeave)
{
    while (m_deferred.size() > nLeave) {
        SDeferred& page = m_deferred.front();
        if (!page.bReleased) {
            if (!bWait)
                return;
            ReleaseBatch();
        }
        if (!bWait && !m_pPlacer->IsDone(page.nJob))
            return;
        m_held.PassPoint([&] {
            const std::string path = m_strDocFiles + page.strRelPath;
            const CPagePlacer::SResult& result = m_pPlacer->Wait(page.nJob);
            if (result.nResult == ATOMIC_OK) {
                page.entry.stamp = result.stamp;
                m_cut.erase(page.strRelPath);
                m_record.Set(page.strRelPath, std::move(page.entry));
                ++m_counts.nWritten;
                page.done(true, true, FileTimeFromUnixNanoseconds(result.stamp.nMtimeNs));
            } else if (result.nErrno == EEXIST) {
                // Something came to be at the path after all: decided on.
                bool bRecorded = page.bRecorded;
                FileTime pageTime = page.pageTime;
                const bool bHolds = PlaceDecided(page.strRelPath, page.nDirFd, page.strName,
                                                 std::string_view(), m_pPlacer->GetBytes(page.nJob),
                                                 std::move(page.entry), bRecorded, pageTime);
                page.done(bHolds, bRecorded, pageTime);
            } else {
                ReportWriteFailure(path, result.nResult, result.nErrno);
                page.done(false, page.bRecorded, page.pageTime);
            }
            // What the caller keeps for the outcome ends here, at its place
            // in the output.
            page.done = nullptr;
        });
        const std::size_t nSerial = page.nSerial;
        m_pPlacer->Take(page.nJob);
        m_deferredPaths.erase(m_deferredPaths.find(HashBytes(page.strRelPath)));
        m_deferred.pop_front();
        while (!m_retiredFolders.empty() && m_retiredFolders.front().second <= nSerial) {
            ::close(m_retiredFolders.front().first);
            m_retiredFolders.pop_front();
        }
    }
}

void CPageWriter::Settle()
{
    if (m_deferred.empty())
        return;
    ReleaseBatch();
    TakeDone(true, 0);
}

bool CPageWriter::WriteFile(const std::string& relPath, std::string_view bytes)
{
    return WriteFileWith(
        relPath, [&bytes] { return bytes.size(); }, &bytes,
        [bytes](const CAtomicFile::PieceSink& sink) { sink(bytes); });
}

bool CPageWriter::WriteFilePieces(const std::string& relPath,
                                  const std::function<std::size_t()>& measure,
                                  const CAtomicFile::PieceSource& produce)
{
    return WriteFileWith(relPath, measure, nullptr, produce);
}

bool CPageWriter::WriteFileWith(const std::string& relPath,
                                const std::function<std::size_t()>& measure,
                                const std::string_view* pWhole,
                                const CAtomicFile::PieceSource& produce)
{
    Settle();
    std::string name;
    const int dirFd = OpenTarget(relPath, name);
    if (dirFd < 0) {
        ++m_counts.nFailed;
        return false;
    }
    const std::string path = m_strDocFiles + relPath;

    struct stat st;
    const struct stat* file = nullptr;
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        file = &st;
    int nErrno = 0;
    int result = ATOMIC_OK;
    m_runMark.Hold(m_nRootFd);
    const bool bRegular = file != nullptr && S_ISREG(st.st_mode);
    const std::size_t nSize = bRegular ? measure() : 0;
    if (bRegular && static_cast<std::uint64_t>(st.st_size) == nSize) {
        // Perhaps the same file: compared whole, and left alone if it is.
        std::string made;
        std::string_view bytes;
        if (pWhole != nullptr) {
            bytes = *pWhole;
        } else {
            made.reserve(nSize);
            produce([&made](std::string_view piece) {
                made.append(piece);
                return true;
            });
            bytes = made;
        }
        if (bytes.size() == nSize && FileEqualsAt(dirFd, name, bytes)) {
            ++m_counts.nUnchanged;
            return true;
        }
        result = CAtomicFile::WriteAt(dirFd, name, bytes, false, nErrno, nullptr, true, file);
    } else {
        result = CAtomicFile::WritePiecesAt(dirFd, name, produce, false, nErrno, nullptr,
                                            file != nullptr, file);
    }
    if (result != ATOMIC_OK) {
        ReportWriteFailure(path, result, nErrno);
        return false;
    }
    ++m_counts.nWritten;
    return true;
}

// Counts the failure itself, so callers must not add to nFailed again.
void CPageWriter::ReportWriteFailure(std::string_view winPath, int nResult, int nErrno)
{
    if (nResult == ATOMIC_LINK)
        Report(winPath, TXT_LINK_REFUSED);
    else
        ReportSystem(winPath, nResult == ATOMIC_NOT_FILE ? TXT_NOT_A_FILE : TXT_CANNOT_WRITE,
                     nErrno);
    ++m_counts.nFailed;
}

bool CPageWriter::Finish()
{
    Settle();
    m_held.Uninstall();
    if (m_folderMaker.joinable())
        m_folderMaker.join();
    if (m_bFinished)
        return m_counts.nFailed == 0;
    m_bFinished = true;
    const bool bSave = m_nRecordState >= 0 && m_nRootFd >= 0 &&
                       (m_record.IsChanged() || (m_nRecordState != CPageRecord::RECORD_LOADED &&
                                                 !m_record.GetEntries().empty()));
    if (bSave) {
        m_runMark.Hold(m_nRootFd);
        int nErrno = 0;
        const int result = CAtomicFile::WritePiecesAt(
            m_nRootFd, CPageRecord::FILE_NAME,
            [this](const CAtomicFile::PieceSink& sink) { m_record.FormatTo(sink); }, false, nErrno);
        if (result != ATOMIC_OK) {
            ReportWriteFailure(m_strDocFiles + CPageRecord::FILE_NAME, result, nErrno);
            // Pages the record does not know cannot be taken as generated.
            m_state.ClearPages();
        } else {
            m_record.SetChanged(false);
        }
    }
    // The record on the disk now holds every page placed, or nothing was.
    if (m_nRootFd >= 0 && m_nRecordState >= 0 && !m_record.IsChanged()) {
        if (m_nPlacingFd >= 0)
            ::close(m_nPlacingFd);
        m_nPlacingFd = -1;
        ::unlinkat(m_nRootFd, CPageRecord::PLACING_FILE_NAME, 0);
    }
    if (m_bStateLoaded && m_state.IsChanged()) {
        m_runMark.Hold(m_nRootFd);
        int nErrno = 0;
        const int result = CAtomicFile::WriteAt(m_nRootFd, CBuildState::FILE_NAME, m_state.Format(),
                                                false, nErrno);
        if (result != ATOMIC_OK)
            ReportWriteFailure(m_strDocFiles + CBuildState::FILE_NAME, result, nErrno);
        else
            m_state.SetChanged(false);
    }
    if (m_nRootFd >= 0)
        m_runMark.Release(m_nRootFd);
    return m_counts.nFailed == 0;
}
