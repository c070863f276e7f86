#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "model/BuildState.h"
#include "model/PageRecord.h"
#include "model/PageRunMark.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/HeldOutput.h"

class CPagePlacer;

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
// - A page where nothing is yet is made at its name (CAtomicFile::CreateAt),
//   noted in the placing file before it is made: a kill in the middle leaves
//   a page cut short that the next run knows for its own (CPageDecision).
// - Deferred (SetDeferred), such pages are made on other threads
//   (CPagePlacer) while the next ones are decided, and every outcome is
//   taken back in the order of the pages: the record, the counts, the
//   caller's `done`, the output lines (CHeldOutput). Settle waits for all.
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

    // The outcome of a page: whether the file holds the page (written, kept
    // or adopted), and the node's page time, set whenever it does.
    using PageDone = std::function<void(bool bHolds, bool bRecorded, FileTime pageTime)>;
    // A generated page at relPath ("Guide\CFoo\Bar.htm"), as CPageDecision
    // allows. `text` has LF line ends; the file gets CR LF. bRecorded and
    // pageTime are the node's page time. `sources`: what a documented page
    // was made from (CPageTexts::CollectSources). bAbsent: a look ahead found
    // nothing at the path (the page is then made at its name without another
    // look; something there after all is decided on as ever). `done` gets
    // the outcome before WritePage returns, or when deferred later, in order.
    void WritePage(const std::string& relPath, std::string_view text,
                   std::vector<std::string> declarations, bool bRecorded, FileTime pageTime,
                   std::vector<std::string> sources, bool bAbsent, const PageDone& done);
    // The same, the outcome returned once every deferred page is settled.
    bool WritePage(const std::string& relPath, std::string_view text,
                   std::vector<std::string> declarations, bool& bRecorded, FileTime& pageTime,
                   std::vector<std::string> sources = {});

    // Pages made where nothing is yet are made on other threads (up to
    // UsableCores(), at most MAX_THREADS), their outcomes taken in order.
    void SetDeferred(bool bDeferred);
    bool IsDeferred() const { return m_bDeferred; }
    // Waits for every deferred page and takes its outcome.
    void Settle();
    // Makes these folders (native, relative to the documentation folder,
    // outermost first) on a thread of its own, ahead of the pages that go
    // into them, never through a link. Nothing is reported: a folder that
    // cannot be made is found so, and reported, when its page is written.
    void MakeFoldersAhead(std::vector<std::string> folders);
    static constexpr unsigned MAX_THREADS = 8;

    // The recorder of the run's output that CUnrepeatedOutput scopes of the
    // pages use: `pRecorder` (null for none), as CHeldOutput stands for it.
    void SetRecorder(CUnrepeatedOutput::IRecorder* pRecorder) { m_held.SetRecorder(pRecorder); }
    CUnrepeatedOutput::IRecorder* GetRecorder() { return m_held.GetRecorder(); }

    // A file that is not a tracked page (the help files): exact bytes,
    // replaced whatever is there, except through a link.
    bool WriteFile(const std::string& relPath, std::string_view bytes);
    // The same for a file that `produce` hands over in pieces
    // (CAtomicFile::WritePiecesAt) and whose size `measure` tells: made whole
    // only when a file of that size is there to compare with, else written as
    // it is made. `measure` is called only when a regular file is there.
    bool WriteFilePieces(const std::string& relPath, const std::function<std::size_t()>& measure,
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
    bool WriteFileWith(const std::string& relPath, const std::function<std::size_t()>& measure,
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
    bool OpenPlacing(int& nErrno);
    // The page decided on what is at its path, written in place of it when
    // the decision allows. `bytes`: the page's bytes (made here when empty).
    bool PlaceDecided(const std::string& relPath, int dirFd, const std::string& name,
                      std::string_view text, std::string bytes, CPageRecord::SEntry entry,
                      bool& bRecorded, FileTime& pageTime);
    // A page made where nothing is: handed to the placer. False when its
    // piece could not be noted (reported).
    bool Defer(const std::string& relPath, int dirFd, std::string name, std::string bytes,
               CPageRecord::SEntry entry, bool bRecorded, FileTime pageTime, const PageDone& done);
    // Hands the pages added since the last release to the threads, which
    // note each folder's pages in the placing file before they make them; a
    // note that fails fails its pages.
    void ReleaseBatch();
    // Takes the outcomes of the deferred pages that are done, oldest first,
    // or (bWait) of all but the newest nLeave.
    void TakeDone(bool bWait, std::size_t nLeave);
    // Closes a folder descriptor, or keeps it for the deferred pages in it.
    void CloseFolder(int fd);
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
    // Pages a killed run was making at their names, cut short.
    std::set<std::string> m_cut;
    int m_nRecordState = -1;
    int m_nPlacingFd = -1;
    CBuildState m_state;
    bool m_bStateLoaded = false;
    bool m_bFallbackLogged = false;
    // Held from the run's first write to its end.
    CPageRunMark m_runMark;

    SCounts m_counts;
    bool m_bFinished = false;

    // Deferred pages, oldest first, and the folders they keep open.
    struct SDeferred
    {
        std::size_t nSerial;
        std::size_t nJob; // the placer's, once released
        std::string strRelPath;
        int nDirFd;
        std::string strName;
        std::string strBytes; // until released
        CPageRecord::SEntry entry;
        bool bRecorded;
        FileTime pageTime;
        PageDone done;
        bool bReleased = false;
    };
    bool m_bDeferred = false;
    std::unique_ptr<CPagePlacer> m_pPlacer;
    std::deque<SDeferred> m_deferred;
    // The hashes of their paths: a later page of one of them waits.
    std::unordered_multiset<std::uint64_t> m_deferredPaths;
    // The pages added since the last release.
    std::size_t m_nWaiting = 0;
    std::size_t m_nDeferredSerial = 0;
    // Folders the walk has left, closed once the pages in them are done:
    // the descriptor and the serial of the last page in it.
    std::deque<std::pair<int, std::size_t>> m_retiredFolders;
    CHeldOutput m_held;
    std::thread m_folderMaker;
};
