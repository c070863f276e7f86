#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/BuildState.h"
#include "model/PageRecord.h"
#include "model/PageRunMark.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

// The one way files reach the documentation folder: the generated pages, the
// folders they live in, the help files and the content record.
//
// - Every file is written whole or not at all (CAtomicFile), and a file that
//   already holds the new bytes is not written again (its time stays).
// - Nothing is written through a symbolic link inside the documentation
//   folder: a linked class folder, or a link at a page or help file path, is
//   left alone and reported as a failure. The documentation folder itself may
//   be a link the author made; it is resolved once and its target named in
//   the Log pane.
// - CPageDecision decides whether a page may be written; the writer keeps the
//   content record (CPageRecord) and saves it in Finish.
// - Failures become one line each, with the path in this system's form and
//   the system's reason; a folder that cannot be made is reported once, and
//   the pages that would have gone into it are only counted.
// - A run killed half-way leaves temporaries behind; the next writer to open
//   the folder removes them (CPageRunMark).
//
// A generation run (CPageGeneration) and a help-files run each make one
// writer for their whole work and hand it to whatever writes.
class CPageWriter
{
public:
    // The pane that receives the writer's lines.
    enum
    {
        PANE_GENERATE_DOC = 0,
        PANE_LOG = 1,
    };

    struct SCounts
    {
        int nWritten = 0;   // written anew
        int nUnchanged = 0; // already held the page (kept or adopted)
        int nRefused = 0;   // left alone by the tracking rule: protection, not failure
        int nFailed = 0;    // could not be written, a link in the way included
    };

    // docFilesFolder: the model path of the documentation folder, with its
    // trailing backslash. Nothing is touched before the first write.
    CPageWriter(std::string_view docFilesFolder, int nPane);
    ~CPageWriter();
    CPageWriter(const CPageWriter&) = delete;
    CPageWriter& operator=(const CPageWriter&) = delete;

    // Creates a folder (relative to the documentation folder, "Guide\CFoo\")
    // and every missing one above it, never through a link.
    bool EnsureFolder(std::string_view relFolder);

    // A generated page at relPath ("Guide\CFoo\Bar.htm"), as CPageDecision
    // allows. `text` has LF line ends; the file gets CR LF. bRecorded and
    // pageTime are the node's page time, set whenever the file holds the page
    // afterwards. True when it does (written, kept or adopted). `sources`:
    // what a documented page was made from (CPageTexts::CollectSources).
    bool WritePage(const std::string& relPath, std::string_view text,
                   std::vector<std::string> declarations, bool& bRecorded, FileTime& pageTime,
                   std::vector<std::string> sources = {});

    // A file that is not a tracked page (the help files): exact bytes,
    // replaced whatever is there, except through a link.
    bool WriteFile(const std::string& relPath, std::string_view bytes);
    // The same for a file of nSize bytes that `produce` hands over in pieces
    // (CAtomicFile::WritePiecesAt): made whole only when a file of that size
    // is there to compare with, else written as it is made.
    bool WriteFilePieces(const std::string& relPath, std::size_t nSize,
                         const CAtomicFile::PieceSource& produce);

    // The build state of the documentation folder, read on first use; Finish
    // saves it when it changed (and drops its pages line when the content
    // record could not be saved). Null when the folder cannot be had.
    CBuildState* GetBuildState();
    // What is at relPath when it is a regular file (its stat); false, reporting
    // nothing but a folder that cannot be opened (once), otherwise.
    bool LookAtPage(const std::string& relPath, struct stat& st);
    // Whether the regular file at relPath holds exactly `bytes`.
    bool HoldsBytes(const std::string& relPath, std::string_view bytes);
    // Whether the content record has been read (its entries decide from then on).
    bool IsRecordRead() const { return m_nRecordState >= 0; }
    // A page left as it is by a decision taken before WritePage.
    void CountUnchanged() { ++m_counts.nUnchanged; }
    // The stamps of files in the documentation folder (a name each, in the
    // project's form); false when one is missing, not a regular file, or the
    // folder cannot be had.
    bool StampFiles(const std::string* names, std::size_t nCount, SFileStamp* stamps);

    // Saves the content record when it changed. False when the record could
    // not be saved or anything failed during the run.
    bool Finish();

    const SCounts& GetCounts() const { return m_counts; }

private:
    // Closes the open folders past the first nKeep.
    void CloseFoldersFrom(std::size_t nKeep);
    // WriteFile and WriteFilePieces; pWhole: the bytes, when the caller has
    // them whole.
    bool WriteFileWith(const std::string& relPath, std::size_t nSize,
                       const std::string_view* pWhole, const CAtomicFile::PieceSource& produce);
    bool OpenRoot();
    // An open descriptor of the folder (owned by the writer), or -1 after
    // reporting why (once per folder).
    int OpenFolder(std::string_view relFolder);
    // The open folder of a file below the documentation folder, and the
    // file's name there in this system's form; -1 (reported) when either
    // cannot be had.
    int OpenTarget(const std::string& relPath, std::string& name);
    CPageRecord* GetRecord();
    // Appends the page about to be placed to the placing file
    // (CPageRecord::PLACING_FILE_NAME); false with the reason when it cannot.
    bool NotePlacing(const std::string& relPath, const CPageRecord::SEntry& entry, int& nErrno);
    // LookAtPage with the page's open folder (or -1) and its name there.
    int StatRegularPage(const std::string& relPath, std::string& name, struct stat& st);
    void Report(std::string_view winPath, std::string_view reason);
    void ReportSystem(std::string_view winPath, const char* what, int nErrno);
    // A CAtomicFile result other than ATOMIC_OK: one line, counted as failed.
    void ReportWriteFailure(std::string_view winPath, int nResult, int nErrno);

    std::string m_strDocFiles;
    int m_nPane;

    int m_nRootFd = -1;
    bool m_bRootTried = false;
    // The folders of the last folder opened, outermost first, each with its
    // path ("Guide\", "Guide\CFoo\") and open descriptor.
    struct SOpenFolder
    {
        std::string strPath;
        int nFd;
    };
    std::vector<SOpenFolder> m_openFolders;
    std::vector<std::string> m_vecFailedFolders;

    CPageRecord m_record;
    int m_nRecordState = -1;
    int m_nPlacingFd = -1;
    CBuildState m_state;
    bool m_bStateLoaded = false;
    bool m_bFallbackLogged = false;
    // Held from the run's first write to its end.
    CPageRunMark m_runMark;

    SCounts m_counts;
    bool m_bFinished = false;
};
