#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ContTreeNodeManual.h"
#include "platform/FileSystem.h"
#include "platform/RunContext.h"
#include "project/ChapterMoveJournal.h"
#include "project/LocalOpt.h"
#include "project/ProjSetting.h"
#include "project/ProjectLock.h"

class CArchive;
class CSourceReadAhead;
class CContTreeNode;
class IContentsObserver;

// One open documentation project: the contents tree, where it lives, the
// help-project settings and the local options. The desktop application and
// the command line drive it through the same operations.
//
// Operations that can fail return false and put a message for the user into
// `strError` (GB2312 text, like every text of the model, naming the file).
class CQuillmateDoc
{
public:
    CQuillmateDoc();
    virtual ~CQuillmateDoc();
    CQuillmateDoc(const CQuillmateDoc&) = delete;
    CQuillmateDoc& operator=(const CQuillmateDoc&) = delete;

    CContTreeNodeManual* GetRoot() const { return m_pRoot.get(); }
    CProjSetting& GetProjSetting() { return m_projSetting; }
    const CProjSetting& GetProjSetting() const { return m_projSetting; }
    std::string GetDocFilesFolder() const { return m_projSetting.GetDocFilesFolder(); }
    CLocalOpt& GetLocalOptions() { return m_localOpt; }
    // The folder that chapters list their sources relative to (stored with a
    // trailing backslash; empty for none). Paths already listed stay as they are.
    void SetSourceRoot(std::string_view folder);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }
    // The project file's path (model form), empty before New or Open.
    const std::string& GetPathName() const { return m_strPathName; }

    // Who hears of the changes the contents operations make to this tree
    // (none when null). Not owned; it must outlive the document or be reset.
    void SetContentsObserver(IContentsObserver* observer) { m_pContentsObserver = observer; }
    IContentsObserver* GetContentsObserver() const { return m_pContentsObserver; }

    // Lifecycle.

    // The new-project dialog's folder step: location (a backslash added when
    // it has none) + name + "\" is created, one level only. Fails with the
    // dialog's message when the folder exists, the location does not, or the
    // name cannot name a folder (empty, ".", "..", or holding a character that
    // Windows refuses in file names).
    static bool MakeProjectFolder(std::string_view location, std::string_view name,
                                  std::string& strProjectFolder, std::string& strError);
    // New project: MakeProjectFolder, then InitNewProject with the location
    // and the source root given trailing backslashes (an empty source root
    // stays empty).
    bool OnNewDocument(std::string_view location, std::string_view name,
                       std::string_view sourceRoot, std::string& strError);
    // The rest of the new-project flow once the project folder exists: an
    // empty root, default settings, the two last-used folders remembered, and
    // an immediate save. On success the project is current; on failure the
    // tree is discarded, the files the save made are removed, and the project
    // folder too when that leaves it empty.
    bool InitNewProject(std::string_view projectFolder, std::string_view name,
                        std::string_view location, std::string_view sourceRoot,
                        std::string& strError);
    // Largest project file read: far above any real project, it only keeps a
    // link to a device or a runaway file from filling the memory.
    static constexpr std::size_t MAX_PROJECT_FILE_BYTES = std::size_t{256} << 20;

    // Reads the project file, then its local options file (ReadLocalOpt; a
    // missing or damaged one does not fail the open). The project name is the
    // file title of `path`. On failure the document keeps what it had. A
    // project file that is not a regular file or is larger than
    // MAX_PROJECT_FILE_BYTES is refused with the reason.
    bool OnOpenDocument(std::string_view path, std::string& strError);
    // Tells the tree the engine the project's settings name: clang-engine
    // projects keep folder and page names short (PathNames.h).
    void NoteImportEngine();
    // Writes the local options file (its result is ignored), then the project
    // file at `path` through a temporary file, so that a failed save leaves
    // the previous file whole; temporaries left in the project folder by
    // saves that died are removed. A local options file that could not be
    // read is left as it is while the source root is empty: an empty root
    // would make every relative source path unusable on the next open. Unless
    // this document holds the project lock for `path` (LockProject), the save
    // takes it for its own duration and fails with the "in use" message when
    // another writer keeps it. Clears the modified flag on success.
    bool OnSaveDocument(std::string_view path, std::string& strError);
    // OnSaveDocument to the document's own path.
    bool DoFileSave(std::string& strError);
    // Discards the tree and the path; the project stops being current. The
    // chapter folders that renames moved since the last save go back to
    // where the project file has them.
    void OnCloseDocument();

    // Reads the local options file. When it is missing or damaged the source
    // root keeps its value, and the problem (naming the file, the cause and the
    // root now in use) is written as a Log line and kept for GetLocalOptProblem.
    void ReadLocalOpt();
    // The Log line of the last ReadLocalOpt that failed; empty when the file
    // was read, or for a new project.
    const std::string& GetLocalOptProblem() const { return m_strLocalOptProblem; }

    // The run under way on this document (its cancel request, the record of
    // its output): every flow on the document hands it to the core code it
    // calls. The one who runs may request a cancel while the flow runs.
    CRunContext& GetRun() const { return m_run; }
    // The sources of the chapters read ahead for this run (a build), or
    // null: the import takes them from there instead of reading them.
    CSourceReadAhead* GetReadAhead() const { return m_pReadAhead; }
    void SetReadAhead(CSourceReadAhead* pReadAhead) { m_pReadAhead = pReadAhead; }
    // Where the windows of this project's nodes live (not owned; the desktop
    // program's window area), given to every tree the document holds.
    void SetWindowHost(INodeWindowHost* host);

    // One writer at a time. A flow that changes a project takes the lock of
    // its project file before reading it and keeps it until its save is done
    // (UnlockProject, closing or destroying the document ends it); see
    // CProjectLock. Fails with the "in use" message naming the path when
    // another process holds the lock for longer than nWaitMs.
    bool LockProject(std::string_view path, std::string& strError,
                     int nWaitMs = CProjectLock::DEFAULT_WAIT_MS);
    void UnlockProject();
    // Whether the project file at GetPathName is no longer the file that this
    // document last read or wrote: another program saved over it meanwhile.
    // A file that is gone has lost nothing to an overwrite and counts as
    // unchanged.
    bool IsChangedOnDisk() const;

    // The project file path, the local options file path.
    std::string GetProjectFilePath() const;
    std::string GetLocalOptFilePath() const;

    // The help-project settings of a new project, with `title` as its title.
    void SetDefaultSettings(std::string_view title);

    // Project file.

    // Storing writes version 2; loading reads versions 1 and 2 into the
    // document and throws CArchiveException when the data is short, foreign,
    // of another version, or describes no sound tree. A failed load leaves the
    // document as it was.
    void Serialize(CArchive& ar);
    // The bytes of the project file as Serialize writes them.
    std::string StoreProjectData();
    // The same bytes handed to `sink` in pieces as they are made (a big
    // project is megabytes); false when the sink refused one.
    bool StoreProjectData(const std::function<bool(std::string_view)>& sink);
    // What every generated page and help file derives from, as one number:
    // the project file's bytes (the page times included), where the project
    // lives and its name, and the version of the generated text. Equal
    // fingerprints make equal pages and help files.
    std::uint64_t GetInputFingerprint();
    // Loads project file bytes; `path` only names the file in the message.
    bool LoadProjectData(std::string_view data, std::string_view path, std::string& strError);
    // Pre-order numbering: the node gets the table's size as its index, is
    // appended, then each child follows.
    void AddSubtree(CContTreeNode* node);
    // Links the nodes read from a file into a tree by their child index
    // lists and returns its root (table entry 0). Throws
    // CArchiveException(badIndex) unless the lists make one tree holding every
    // node exactly once, with a chapter at the root, every class under a
    // chapter and every function under a class.
    static std::unique_ptr<CContTreeNodeManual>
    LinkNodes(std::vector<std::unique_ptr<CContTreeNode>>& nodes);

    CProjSetting m_projSetting;
    std::string m_strProjName;
    std::string m_strHhpFile;
    std::string m_strHhcFile;
    std::string m_strHhkFile;
    std::unique_ptr<CContTreeNodeManual> m_pRoot;
    std::vector<std::uint32_t> m_indexList;
    std::vector<CContTreeNode*> m_nodeTable;
    CLocalOpt m_localOpt;
    std::string m_strTitle;
    std::string m_strDefaultTopic;
    std::string m_strDefaultWindow;
    std::int32_t m_lcid = 0;
    std::string m_strFontName;
    std::int32_t m_nFontSize = 0;
    std::uint8_t m_nCharset = 0;
    std::string m_strCompatibility;
    std::uint32_t m_dwCompilerFlags = 0;
    // The chapter folders moved since the last save (CContentsCommands).
    CChapterMoveJournal m_moveJournal;

protected:
    // The knowledge of the comment record (CCommentRecord) beside the
    // project file, written after and read with the project file's bytes.
    void SaveComments(std::string_view projectPath, std::uint64_t nProjectHash);
    void LoadComments(std::string_view projectPath, std::string_view projectData);

    std::string m_strPathName;
    bool m_bModified = false;
    // The local options file holds this document's source root (read at
    // open, or written since).
    bool m_bLocalOptValid = false;
    std::string m_strLocalOptProblem;
    CProjectLock m_lock;
    IContentsObserver* m_pContentsObserver = nullptr;
    mutable CRunContext m_run;
    CSourceReadAhead* m_pReadAhead = nullptr;
    INodeWindowHost* m_pWindowHost = nullptr;
    // The project file as this document last read or wrote it; a size of -1
    // while there is none.
    CFileStamp m_diskStamp;
};
