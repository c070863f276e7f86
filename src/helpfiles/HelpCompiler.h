#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CQuillmateDoc;
class CRunContext;

// Compiles the help project of DocFiles into "<project name>.chm" beside it,
// then reads the book back and checks that every page the contents and index
// files name, and the default topic, is inside it under its own name.
//
// The book is written by our own writer (CChmBookWriter) straight from the
// files of DocFiles, unless the help compiler chmcmd (Debian fp-utils) is
// chosen. The contents and index files name pages in GB2312, the names a help
// viewer on Windows expects, while the pages on this system have UTF-8 names.
// chmcmd therefore works in a staging folder (CChmStaging) of links that
// gives every file of DocFiles its GB2312 name, with a copy of the help
// project that lists them all, so that the compiler need not scan the pages
// for links. The book it makes then gets its directory written again
// (CChmDirectoryWriter): the names in UTF-8, as every reader of books looks
// them up, and the header fields right. It is checked in memory and placed
// like every other file the program writes (CAtomicFile). DocFiles itself only
// gains the book and the record of its compile (CBookRecord).
class CHelpCompiler
{
public:
    // Each line is GB2312 text without a line end: the compiler's own output
    // as it comes, then the check's findings and a closing line.
    using LineHandler = std::function<void(std::string_view line)>;

    // Takes from the project what compiling needs. Run touches neither the
    // document nor its tree, so it may run on another thread while the
    // document stays with its own.
    explicit CHelpCompiler(const CQuillmateDoc& doc);
    // The help project "<projName>.hhp" with its "Table of Contents.hhc" and
    // "Index.hhk" in the model folder `docFiles` (with its trailing "\").
    CHelpCompiler(std::string docFiles, std::string projName);
    ~CHelpCompiler();
    CHelpCompiler(CHelpCompiler&&) = delete;

    // The run the compile is part of (not owned): its cancel request stops the
    // compiler and keeps the previous book. A compiler made from a document
    // is part of the document's run; without one, nothing stops it.
    void SetRun(const CRunContext* pRun) { m_pRun = pRun; }
    enum class ECompiler
    {
        Own,
        Chmcmd,
    };
    void SetCompiler(ECompiler compiler) { m_eCompiler = compiler; }
    // The names a user gives the compilers ("quillmate", "chmcmd"); false
    // for any other.
    static bool ParseCompiler(std::string_view name, ECompiler& compiler);
    // chmcmd's program, looked up on PATH ("chmcmd").
    void SetCompilerProgram(std::string program) { m_strProgram = std::move(program); }
    // Leaves the book alone when nothing it is made of changed since its last
    // good compile (a build does this; the compile command always compiles).
    // Before StartCollecting: the look at DocFiles then takes only what finds
    // the book current, and the rest only when it is not.
    void SetSkipUnchanged(bool bSkip) { m_bSkipUnchanged = bSkip; }
    // Starts looking at the files of DocFiles on a thread of its own, for
    // the next Run: from here on, nothing but the help files may be written
    // there before it (a build calls this while it saves the project). Run
    // starts it itself otherwise.
    void StartCollecting();

    // Compiles the help files that are in DocFiles (write them first) and
    // checks the book. True when the compiler ran, reported no error line,
    // and every page is in the book.
    bool Run(const LineHandler& onLine);

    // Writes the help files (the help-files command) and runs the compiler,
    // on the calling thread.
    static bool CompileProject(CQuillmateDoc& doc, const LineHandler& onLine,
                               ECompiler compiler = ECompiler::Own);

    // The digest of what a compile is judged by besides the files (the
    // compiler and its environment), as the book record keeps it.
    std::uint64_t GetCompilerDigest() const;

    // The book, as a model path.
    const std::string& GetChmPath() const { return m_strChmPath; }
    // The compiler's error lines, and the pages missing from the book (as the
    // contents and index files name them), of the last Run.
    const std::vector<std::string>& GetErrorLines() const { return m_errorLines; }
    const std::vector<std::string>& GetMissingPages() const { return m_missingPages; }
    int GetPagesChecked() const { return m_nPagesChecked; }

private:
    // Native paths of the files of DocFiles the staging leaves out.
    std::vector<std::string> StagingSkips() const;
    bool Compile(const std::string& staging, const std::vector<std::string>& environment,
                 const LineHandler& onLine);
    bool WriteBook(const class CChmStaging& files, const std::string& hhpText, std::string hhcText,
                   std::string hhkText, const std::string& defaultTopic, std::string& book,
                   const LineHandler& onLine);
    bool Rewrite(const std::string& staging, const class CChmStaging& names, std::string& book,
                 const LineHandler& onLine);
    bool PlaceBook(const std::string& book, const LineHandler& onLine);
    void Verify(const std::string& book, class CBookPageCheck& check, const LineHandler& onLine);
    void AddError(const std::string& line, const LineHandler& onLine);
    bool IsCancelled() const;

    ECompiler m_eCompiler = ECompiler::Own;
    std::string m_strProgram = "chmcmd";
    const CRunContext* m_pRun = nullptr;
    std::unique_ptr<class CChmStaging> m_pStaging;
    bool m_bCollected = false;
    std::thread m_collector;
    bool m_bSkipUnchanged = false;
    std::string m_strDocFilesFolder;
    std::string m_strProjName;
    std::string m_strHhpPath;
    std::string m_strHhcPath;
    std::string m_strHhkPath;
    std::string m_strChmPath;
    std::vector<std::string> m_errorLines;
    std::vector<std::string> m_missingPages;
    int m_nPagesChecked = 0;
};
