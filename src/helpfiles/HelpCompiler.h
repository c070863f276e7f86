#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CQuillmateDoc;

// Compiles the help project of DocFiles into "<project name>.chm" beside it
// with the help compiler chmcmd (Debian fp-utils), then reads the book back
// and checks that every page the contents and index files name, and the
// default topic, is inside it under its own name.
//
// The contents and index files name pages in GB2312, the names a help viewer
// on Windows expects, while the pages on this system have UTF-8 names. The
// compiler therefore works in a staging folder of links that gives every file
// of DocFiles its GB2312 name, with a copy of the help project that also
// lists the default topic (the compiler stores only the files that the
// contents and index name, or that a help project lists). DocFiles itself
// only gains the book.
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

    // The program to start, looked up on PATH ("chmcmd").
    void SetCompilerProgram(std::string program) { m_strProgram = std::move(program); }

    // Compiles the help files that are in DocFiles (write them first) and
    // checks the book. True when the compiler ran, reported no error line,
    // and every page is in the book.
    bool Run(const LineHandler& onLine);

    // Writes the help files (the help-files command) and runs the compiler,
    // on the calling thread.
    static bool CompileProject(CQuillmateDoc& doc, const LineHandler& onLine);

    // The book, as a model path.
    const std::string& GetChmPath() const { return m_strChmPath; }
    // The compiler's error lines, and the pages missing from the book (as the
    // contents and index files name them), of the last Run.
    const std::vector<std::string>& GetErrorLines() const { return m_errorLines; }
    const std::vector<std::string>& GetMissingPages() const { return m_missingPages; }
    int GetPagesChecked() const { return m_nPagesChecked; }

private:
    bool Stage(const std::string& staging, std::string& defaultTopic, const LineHandler& onLine);
    bool Compile(const std::string& staging, const LineHandler& onLine);
    bool PlaceBook(const std::string& staging, const LineHandler& onLine);
    void Verify(const std::string& defaultTopic, const LineHandler& onLine);

    std::string m_strProgram = "chmcmd";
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
