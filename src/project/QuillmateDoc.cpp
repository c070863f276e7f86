#include "project/QuillmateDoc.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ByteHash.h"
#include "platform/FileSystem.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"
#include "platform/SystemText.h"
#include "project/AppState.h"
#include "project/CommentRecord.h"
#include "project/ImportSettings.h"
#include "project/ProjectTexts.h"
#include "project/SafeFileWrite.h"
#include "project/SystemLocale.h"

namespace {

// Names that CreateDirectory refuses on Windows; refusing them here keeps a
// project created on this system openable there.
bool IsFolderNameAllowed(std::string_view name)
{
    // "." and ".." name folders that already exist, so they cannot stand for a new one.
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        // Plain char may be signed. Without the cast the bytes of Chinese text, 0x80 and above,
        // would be negative, fall below 0x20 and be refused.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20)
            return false;
        switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return false;
        default:
            break;
        }
    }
    return true;
}

// Removes what is at the path unless it is a folder.
void RemoveFile(std::string_view winPath)
{
    std::string native;
    if (ToNativePath(winPath, native))
        ::unlink(native.c_str());
}

// Removes the folder at the path when it is empty.
void RemoveEmptyFolder(std::string_view winPath)
{
    std::string native;
    if (ToNativePath(winPath, native))
        ::rmdir(native.c_str());
}

} // namespace

CQuillmateDoc::CQuillmateDoc()
{
    // Starts from the root used last. CLocalOpt::Read leaves it in place when it fails, so a
    // project without a readable options file still has a root to work with.
    m_localOpt.m_strSourceRoot = GetLastSourceRoot();
}

CQuillmateDoc::~CQuillmateDoc() = default;

bool CQuillmateDoc::MakeProjectFolder(std::string_view location, std::string_view name,
                                      std::string& strProjectFolder, std::string& strError)
{
    // Refused before the folder is tried, the message names the one cause.
    if (location.empty() || !IsFolderNameAllowed(name)) {
        strError = MSG_CREATE_PROJECT_REFUSED;
        strError += location.empty() ? MSG_NO_LOCATION : MSG_NAME_NOT_A_FOLDER;
        strError += MSG_FULL_STOP;
        return false;
    }
    // The message guesses one cause; the real one follows it.
    strError = MSG_CREATE_PROJECT_FAILED;
    std::string folder = WithBackslash(location);
    folder.append(name);
    folder += '\\';
    errno = 0;
    if (!CreateSingleFolder(folder)) {
        const int nError = errno != 0 ? errno : EILSEQ;
        strError += MSG_SYSTEM_REASON;
        strError += SystemErrorText(nError);
        return false;
    }
    strError.clear();
    strProjectFolder = folder;
    return true;
}

bool CQuillmateDoc::OnNewDocument(std::string_view location, std::string_view name,
                                  std::string_view sourceRoot, std::string& strError)
{
    std::string folder;
    if (!MakeProjectFolder(location, name, folder, strError))
        return false;
    return InitNewProject(folder, name, WithBackslash(location), WithBackslash(sourceRoot),
                          strError);
}

bool CQuillmateDoc::InitNewProject(std::string_view projectFolder, std::string_view name,
                                   std::string_view location, std::string_view sourceRoot,
                                   std::string& strError)
{
    std::string path(projectFolder);
    path.append(name);
    path += ".qmp";

    m_projSetting.m_strProjectDir = projectFolder;
    SetSourceRoot(sourceRoot);
    m_bLocalOptValid = true;
    m_strLocalOptProblem.clear();
    SetDefaultSettings(name);
    SetLastSourceRoot(sourceRoot);
    SetLastProjectLocation(location);

    if (!m_pRoot)
        m_pRoot = std::make_unique<CContTreeNodeManual>();
    m_pRoot->SetWindowHost(m_pWindowHost);
    m_pRoot->SetFlags(0);
    m_pRoot->SetCheck(true);
    m_pRoot->DeleteAllChildren();

    m_strHhpFile = "m_strHhpFile";
    m_strHhcFile = "m_strHhcFile";
    m_strHhkFile = "m_strHhkFile";
    m_nodeTable.clear();
    m_nodeTable.push_back(m_pRoot.get());
    m_strProjName = name;
    m_pRoot->SetBookName(name);

    const std::string localOptPath = GetLocalOptFilePath();
    const bool bHadLocalOpt = PathExists(localOptPath);
    if (!OnSaveDocument(path, strError)) {
        m_pRoot.reset();
        m_nodeTable.clear();
        // What the failed save made goes, and the folder with it when that
        // leaves it empty: trying the same name again finds nothing in its way.
        if (!bHadLocalOpt)
            RemoveFile(localOptPath);
        RemoveEmptyFolder(projectFolder);
        return false;
    }
    return true;
}

bool CQuillmateDoc::OnOpenDocument(std::string_view path, std::string& strError)
{
    std::size_t slash = path.find_last_of('\\');
    std::string_view fileName = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string_view fileTitle = fileName.substr(0, fileName.rfind('.'));

    std::string data;
    EReadFailure failure = EReadFailure::none;
    CFileStamp stamp;
    if (!ReadBinaryFile(path, data, MAX_PROJECT_FILE_BYTES, &failure, &stamp)) {
        strError = MSG_OPEN_FAILED;
        strError += ToNativePathText(path);
        strError += MSG_COLON;
        strError += DescribeReadFailure(failure, MAX_PROJECT_FILE_BYTES);
        return false;
    }

    // A version-1 file takes its title from the project name, so the name
    // must be in place before loading.
    std::string previousName = m_strProjName;
    m_strProjName = fileTitle;
    if (!LoadProjectData(data, path, strError)) {
        m_strProjName = previousName;
        return false;
    }

    m_projSetting.m_strProjectDir = slash == std::string_view::npos
                                        ? std::string(".\\")
                                        : std::string(path.substr(0, slash + 1));
    CChapterMoveJournal::Settle(*this, HashBytes(data));
    LoadComments(path, data);
    ReadLocalOpt();
    m_strPathName = path;
    NoteImportEngine();
    m_diskStamp = stamp;
    m_bModified = false;
    return true;
}

void CQuillmateDoc::NoteImportEngine()
{
    CImportSettings settings;
    std::string ignored;
    if (m_pRoot && settings.ReadForProject(GetProjectFilePath(), ignored))
        m_pRoot->SetShortPathNames(settings.m_nEngine == CImportSettings::ENGINE_CLANG);
}

bool CQuillmateDoc::OnSaveDocument(std::string_view path, std::string& strError)
{
    if (!m_pRoot) {
        strError = MSG_SAVE_FAILED;
        strError += ToNativePathText(path);
        return false;
    }
    CProjectLock saveLock;
    if (!m_lock.Covers(path) &&
        saveLock.Acquire(path, CProjectLock::DEFAULT_WAIT_MS) == CProjectLock::busy) {
        strError = MSG_PROJECT_IN_USE;
        strError += ToNativePathText(path);
        return false;
    }
    const std::size_t slash = path.find_last_of('\\');
    RemoveStaleTemporaries(slash == std::string_view::npos ? std::string_view(".")
                                                           : path.substr(0, slash + 1));
    // A file that could not be read keeps its bytes until there is a root to
    // put in its place.
    if ((m_bLocalOptValid || !m_localOpt.m_strSourceRoot.empty()) &&
        m_localOpt.Write(GetLocalOptFilePath()))
        m_bLocalOptValid = true;

    std::string reason;
    std::uint64_t nProjectHash = 0;
    if (!SafeWriteFilePieces(
            path,
            [this, &nProjectHash](const std::function<bool(std::string_view)>& sink) {
                nProjectHash = FNV_OFFSET_BASIS;
                StoreProjectData([&](std::string_view piece) {
                    nProjectHash = HashBytes(piece, nProjectHash);
                    return sink(piece);
                });
            },
            reason)) {
        strError = MSG_SAVE_FAILED;
        strError += ToNativePathText(path);
        strError += MSG_COLON;
        strError += reason;
        return false;
    }
    m_strPathName = path;
    if (!GetFileStamp(path, m_diskStamp))
        m_diskStamp = CFileStamp();
    m_bModified = false;
    m_moveJournal.Forget();
    SaveComments(path, nProjectHash);
    return true;
}

// Writes the comments file for the tree, marked with the hash of the project just saved. When no
// comments are left, an old file is removed, so that it cannot bring them back at the next
// opening.
void CQuillmateDoc::SaveComments(std::string_view projectPath, std::uint64_t nProjectHash)
{
    const std::string path = CCommentRecord::PathFor(projectPath);
    if (!CCommentRecord::HasContent(*m_pRoot)) {
        if (PathExists(path))
            RemoveFile(path);
        return;
    }
    const std::string bytes = CCommentRecord::Format(*m_pRoot, nProjectHash);
    // The same bytes are not written again: a rebuild that changes nothing
    // saves the project without waiting for this file to reach the disk.
    std::string onDisk;
    // The expected size is also the limit of the read, so a longer file fails to load and is
    // simply written anew.
    if (ReadBinaryFile(path, onDisk, bytes.size()) && onDisk == bytes)
        return;
    std::string reason;
    // Without the file the comments come back with the next import; the
    // project itself is saved.
    if (!SafeWriteFile(path, bytes, reason))
        LogLine("%s%s%s%s", MSG_SAVE_FAILED, ToNativePathText(path).c_str(), MSG_COLON,
                reason.c_str());
}

// Puts the stored comments into the tree, which must be loaded already. Takes the hash from the
// bytes that were read, not from the file again, so it belongs to the tree in memory. A missing or
// unreadable file is passed over silently.
void CQuillmateDoc::LoadComments(std::string_view projectPath, std::string_view projectData)
{
    const std::string path = CCommentRecord::PathFor(projectPath);
    std::string bytes;
    if (!PathExists(path) || !ReadBinaryFile(path, bytes, MAX_PROJECT_FILE_BYTES))
        return;
    CCommentRecord::Apply(bytes, *m_pRoot, HashBytes(projectData));
}

bool CQuillmateDoc::DoFileSave(std::string& strError)
{
    // A copy, because OnSaveDocument takes a view and assigns m_strPathName while still using it.
    std::string path = m_strPathName;
    return OnSaveDocument(path, strError);
}

// Reads the options file and, when that fails, puts the reason together and shows it in the log.
// The flag left false keeps OnSaveDocument from overwriting the file for as long as the source
// root is empty.
void CQuillmateDoc::ReadLocalOpt()
{
    const std::string path = GetLocalOptFilePath();
    std::string reason;
    m_bLocalOptValid = m_localOpt.Read(path, &reason);
    m_strLocalOptProblem.clear();
    if (m_bLocalOptValid)
        return;
    m_strLocalOptProblem = MSG_LOCAL_OPT_UNREADABLE;
    m_strLocalOptProblem += ToNativePathText(path);
    m_strLocalOptProblem += MSG_COLON;
    // A file refused before its bytes were looked at (a FIFO, a device, one
    // past the bound) says why; one that was read and is no options file does
    // not name a reader's reason.
    if (!PathExists(path))
        m_strLocalOptProblem += MSG_CAUSE_MISSING;
    else if (!reason.empty())
        m_strLocalOptProblem += reason;
    else
        m_strLocalOptProblem += MSG_CAUSE_NOT_LOCAL_OPT;
    // After a failed read this is the root from before, either from the last project or from the
    // constructor. The message names it because relative source paths will now be resolved against
    // it.
    if (m_localOpt.m_strSourceRoot.empty()) {
        m_strLocalOptProblem += MSG_LOCAL_OPT_NO_ROOT;
    } else {
        m_strLocalOptProblem += MSG_LOCAL_OPT_ROOT;
        m_strLocalOptProblem += ToNativePathText(m_localOpt.m_strSourceRoot);
    }
    ShowLog();
    LogText(m_strLocalOptProblem);
}

void CQuillmateDoc::OnCloseDocument()
{
    if (m_pRoot)
        m_moveJournal.Revert(*this);
    m_pRoot.reset();
    m_nodeTable.clear();
    m_strPathName.clear();
    m_diskStamp = CFileStamp();
    m_lock.Release();
    m_bModified = false;
}

void CQuillmateDoc::SetWindowHost(INodeWindowHost* host)
{
    m_pWindowHost = host;
    if (m_pRoot)
        m_pRoot->SetWindowHost(host);
}

// Takes the lock for a whole change, from reading the project to saving it; saves under the same
// folder then do without a lock of their own. Only busy counts as failure: with noFolder the
// result is true although nothing is held.
bool CQuillmateDoc::LockProject(std::string_view path, std::string& strError, int nWaitMs)
{
    if (m_lock.Acquire(path, nWaitMs) == CProjectLock::busy) {
        strError = MSG_PROJECT_IN_USE;
        strError += ToNativePathText(path);
        return false;
    }
    return true;
}

void CQuillmateDoc::UnlockProject()
{
    m_lock.Release();
}

bool CQuillmateDoc::IsChangedOnDisk() const
{
    // Without a path or a usable stamp there is nothing to compare with, so the answer is no
    // change.
    if (m_strPathName.empty() || m_diskStamp.m_nSize < 0)
        return false;
    CFileStamp now;
    // A file that cannot be stamped now, for instance because it was deleted, also counts as
    // unchanged.
    return GetFileStamp(m_strPathName, now) && !(now == m_diskStamp);
}

void CQuillmateDoc::SetSourceRoot(std::string_view folder)
{
    m_localOpt.m_strSourceRoot = WithBackslash(folder);
}

// Built from the folder and the name, not from m_strPathName: "D:\Book\" and "Guide" give
// "D:\Book\Guide.qmp". The extension is always ".qmp", whatever the opened file had.
std::string CQuillmateDoc::GetProjectFilePath() const
{
    return m_projSetting.m_strProjectDir + m_strProjName + ".qmp";
}

std::string CQuillmateDoc::GetLocalOptFilePath() const
{
    return m_projSetting.m_strProjectDir + m_strProjName + ".lopt";
}

// Gives a new project its starting values. The title comes from the caller and the locale from the
// system, so the same project made on two machines can differ in its locale; the rest is fixed.
void CQuillmateDoc::SetDefaultSettings(std::string_view title)
{
    m_strTitle = title;
    m_strDefaultTopic = "index.htm";
    m_strDefaultWindow = "MainWindow";
    m_lcid = GetSystemDefaultLCID();
    m_strFontName = TXT_DEFAULT_FONT;
    m_nFontSize = 9;
    m_nCharset = 134;
    m_strCompatibility = "1.1 or later";
    m_dwCompilerFlags = 0x0F;
}
