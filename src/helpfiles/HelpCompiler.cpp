#include "helpfiles/HelpCompiler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "book/BookPageCheck.h"
#include "book/BookRecord.h"
#include "book/ChmBookWriter.h"
#include "book/ChmDirectoryWriter.h"
#include "book/ChmHelpBook.h"
#include "book/SitemapReader.h"
#include "helpfiles/ChmStaging.h"
#include "helpfiles/CompilerLocale.h"
#include "helpfiles/HelpFiles.h"
#include "helpfiles/HelpFilesTexts.h"
#include "platform/AtomicFile.h"
#include "platform/ByteHash.h"
#include "platform/ChildProcess.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"
#include "platform/RunContext.h"
#include "platform/SystemText.h"
#include "project/ProjectTexts.h"
#include "project/QuillmateDoc.h"

namespace fs = std::filesystem;

namespace {

// What a compile is judged by besides the files: the compiler and the
// environment it runs in.
std::string CompilerText(const std::string& program, const std::vector<std::string>& environment)
{
    std::string text = program + '\n';
    for (const std::string& entry : environment)
        text += entry + '\n';
    return text;
}

// Bound for reading back the help files and pages of a book: far above any
// real sitemap or page.
constexpr std::size_t kMaxHelpFileBytes = std::size_t{256} << 20;

constexpr std::string_view DEFAULT_TOPIC_KEY = "Default topic=";
constexpr std::string_view TITLE_KEY = "Title=";
// What a compile by our own writer depends on besides its files: a change of
// the writer that changes books changes this.
constexpr std::string_view OWN_WRITER = "quillmate-chm 1\n";

// A native path as a person reads it in the Log pane (GB2312 text).
std::string ShownPath(const std::string& native)
{
    std::string gb;
    return Utf8ToGb2312(native, gb) ? gb : native;
}

// A path whose name may hold line breaks, as one line of the Log.
std::string ShownName(const std::string& native)
{
    std::string shown;
    for (char c : ShownPath(native)) {
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else
            shown += c;
    }
    return shown;
}

// The value of `key` in the help project text, or empty.
std::string FindHhpValue(std::string_view hhp, std::string_view key)
{
    std::size_t pos = 0;
    while (pos < hhp.size()) {
        std::size_t end = hhp.find('\n', pos);
        if (end == std::string_view::npos)
            end = hhp.size();
        std::string_view line = hhp.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.substr(0, key.size()) == key)
            return std::string(line.substr(key.size()));
        pos = end + 1;
    }
    return {};
}

bool IsExternal(std::string_view local)
{
    return local.find("://") != std::string_view::npos || local.substr(0, 3) == "mk:" ||
           local.substr(0, 7) == "ms-its:";
}

bool StartsWithError(std::string_view line)
{
    return line.substr(0, 5) == "Error";
}

// The first page of every item of a sitemap, in file order, each once.
void CollectLocals(const std::vector<CSitemapEntry>& entries, std::vector<std::string>& locals,
                   std::set<std::string>& seen)
{
    for (const CSitemapEntry& entry : entries) {
        const std::string local = entry.GetLocal();
        if (!local.empty() && !IsExternal(local) && seen.insert(local).second)
            locals.push_back(local);
        CollectLocals(entry.m_children, locals, seen);
    }
}

// The hash (HashBytes) of the bytes ReadBinaryFile gives for the file, or of
// none when it gives none, read in pieces: a help file of megabytes digested
// without a buffer of its size.
std::uint64_t DigestFile(const std::string& modelPath)
{
    std::string native;
    if (!ToNativePath(modelPath, native))
        return FNV_OFFSET_BASIS;
    const int fd = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return FNV_OFFSET_BASIS;
    struct stat st;
    bool bRead = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                 static_cast<std::uint64_t>(st.st_size) <= kMaxHelpFileBytes &&
                 fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    std::uint64_t hash = FNV_OFFSET_BASIS;
    std::size_t total = 0;
    std::vector<char> piece(std::size_t{256} << 10);
    while (bRead) {
        const ssize_t n = read(fd, piece.data(), piece.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            bRead = n == 0;
            break;
        }
        total += static_cast<std::size_t>(n);
        bRead = total <= kMaxHelpFileBytes;
        hash = HashBytes(std::string_view(piece.data(), static_cast<std::size_t>(n)), hash);
    }
    close(fd);
    return bRead ? hash : FNV_OFFSET_BASIS;
}

// The bytes of the regular file at the native path.
bool ReadNative(const std::string& native, std::string& out)
{
    out.clear();
    const int fd = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st;
    bool bRead = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                 static_cast<std::uint64_t>(st.st_size) <= kMaxHelpFileBytes &&
                 fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    if (bRead)
        out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t total = 0;
    while (bRead && total < out.size()) {
        const ssize_t n = read(fd, out.data() + total, out.size() - total);
        if (n < 0 && errno == EINTR)
            continue;
        bRead = n > 0;
        if (bRead)
            total += static_cast<std::size_t>(n);
    }
    close(fd);
    return bRead;
}

std::string FileName(const std::string& modelPath)
{
    const std::size_t slash = modelPath.find_last_of('\\');
    return slash == std::string::npos ? modelPath : modelPath.substr(slash + 1);
}

} // namespace

CHelpCompiler::CHelpCompiler(const CQuillmateDoc& doc)
    : m_strDocFilesFolder(doc.GetDocFilesFolder()), m_strProjName(doc.m_strProjName),
      m_strHhpPath(CHelpFiles(doc).GetHhpFilePath()),
      m_strHhcPath(CHelpFiles(doc).GetHhcFilePath()),
      m_strHhkPath(CHelpFiles(doc).GetHhkFilePath()),
      m_strChmPath(doc.GetDocFilesFolder() + doc.m_strProjName + ".chm")
{
    m_pRun = &doc.GetRun();
}

CHelpCompiler::CHelpCompiler(std::string docFiles, std::string projName)
    : m_strDocFilesFolder(std::move(docFiles)), m_strProjName(std::move(projName)),
      m_strHhpPath(m_strDocFilesFolder + m_strProjName + ".hhp"),
      m_strHhcPath(m_strDocFilesFolder + "Table of Contents.hhc"),
      m_strHhkPath(m_strDocFilesFolder + "Index.hhk"),
      m_strChmPath(m_strDocFilesFolder + m_strProjName + ".chm")
{
}

CHelpCompiler::~CHelpCompiler()
{
    if (m_collector.joinable())
        m_collector.join();
}

void CHelpCompiler::StartCollecting()
{
    if (m_collector.joinable())
        return;
    m_pStaging = std::make_unique<CChmStaging>();
    m_bCollected = false;
    // A build most often finds the book current: the staging's names and
    // lists are made only once it is not.
    const bool bStage = !m_bSkipUnchanged;
    m_collector = std::thread([this, bStage] {
        std::string docFiles;
        m_bCollected = ToNativePath(m_strDocFilesFolder, docFiles) &&
                       m_pStaging->Collect(docFiles, StagingSkips(), bStage);
    });
}

std::vector<std::string> CHelpCompiler::StagingSkips() const
{
    std::vector<std::string> skips;
    for (const std::string* path : {&m_strHhpPath, &m_strHhcPath, &m_strHhkPath, &m_strChmPath}) {
        std::string native;
        if (ToNativePath(*path, native))
            skips.push_back(std::move(native));
    }
    return skips;
}

std::uint64_t CHelpCompiler::GetCompilerDigest() const
{
    if (m_eCompiler != ECompiler::Chmcmd)
        return HashBytes(OWN_WRITER);
    return HashBytes(CompilerText(m_strProgram, CCompilerLocale::Environment()));
}

bool CHelpCompiler::ParseCompiler(std::string_view name, ECompiler& compiler)
{
    if (name == "quillmate")
        compiler = ECompiler::Own;
    else if (name == "chmcmd")
        compiler = ECompiler::Chmcmd;
    else
        return false;
    return true;
}

bool CHelpCompiler::CompileProject(CQuillmateDoc& doc, const LineHandler& onLine,
                                   ECompiler eCompiler)
{
    if (!CHelpFiles::Generate(doc))
        return false;
    CHelpCompiler compiler(doc);
    compiler.SetCompiler(eCompiler);
    return compiler.Run(onLine);
}

bool CHelpCompiler::IsCancelled() const
{
    return m_pRun != nullptr && m_pRun->IsCancelRequested();
}

void CHelpCompiler::AddError(const std::string& line, const LineHandler& onLine)
{
    m_errorLines.push_back(line);
    onLine(line);
}

bool CHelpCompiler::Run(const LineHandler& onLine)
{
    m_errorLines.clear();
    m_missingPages.clear();
    m_nPagesChecked = 0;

    std::string chmNative;
    if (!ToNativePath(m_strChmPath, chmNative))
        chmNative = m_strChmPath;
    onLine(std::string(MSG_COMPILING) + ShownPath(chmNative));
    // The files of DocFiles are looked at while the help files are read.
    StartCollecting();

    std::string docFiles, hhpNative;
    std::string hhpText, hhcText, hhkText;
    ToNativePath(m_strHhpPath, hhpNative);
    const bool bHhp = ToNativePath(m_strDocFilesFolder, docFiles) &&
                      ReadBinaryFile(m_strHhpPath, hhpText, kMaxHelpFileBytes);
    // A build that may find the book current digests the contents and index
    // in pieces while DocFiles is looked at; a compile reads them whole.
    std::uint64_t hhcHash = FNV_OFFSET_BASIS;
    std::uint64_t hhkHash = FNV_OFFSET_BASIS;
    if (m_bSkipUnchanged) {
        hhcHash = DigestFile(m_strHhcPath);
        hhkHash = DigestFile(m_strHhkPath);
    }
    m_collector.join();
    std::unique_ptr<CChmStaging> pStaging = std::move(m_pStaging);
    if (!bHhp) {
        AddError(std::string(MSG_CANNOT_READ_HHP) + ShownPath(hhpNative), onLine);
        return false;
    }
    if (!m_bCollected) {
        AddError(std::string(MSG_CANNOT_STAGE) + ShownPath(docFiles), onLine);
        return false;
    }
    const std::string folder =
        !docFiles.empty() && docFiles.back() == '/' ? docFiles : docFiles + '/';
    for (const std::string& name : pStaging->GetUnlisted())
        onLine(std::string(MSG_NAME_LEFT_OUT) + ShownName(folder + name));
    const bool bChmcmd = m_eCompiler == ECompiler::Chmcmd;
    const std::vector<std::string> environment =
        bChmcmd ? CCompilerLocale::Environment() : std::vector<std::string>();
    const std::string environmentText =
        bChmcmd ? CompilerText(m_strProgram, environment) : std::string(OWN_WRITER);
    auto fingerprintOf = [&](const CChmStaging& files) {
        return CBookRecord::Fingerprint(hhpText, hhcHash, hhkHash, files.GetFilesHash(),
                                        environmentText);
    };
    if (m_bSkipUnchanged &&
        CBookRecord::IsCurrent(m_strDocFilesFolder, m_strChmPath, fingerprintOf(*pStaging))) {
        onLine(std::string(MSG_UP_TO_DATE) + ShownPath(chmNative));
        return true;
    }
    if (!pStaging->IsStaged()) {
        // Looked at again, all of it, so that the book and its record
        // describe the same look.
        pStaging = std::make_unique<CChmStaging>();
        if (!pStaging->Collect(docFiles, StagingSkips())) {
            AddError(std::string(MSG_CANNOT_STAGE) + ShownPath(docFiles), onLine);
            return false;
        }
    }
    CChmStaging& staging = *pStaging;
    // A missing contents or index file is the compiler's to report.
    ReadBinaryFile(m_strHhcPath, hhcText, kMaxHelpFileBytes);
    ReadBinaryFile(m_strHhkPath, hhkText, kMaxHelpFileBytes);
    hhcHash = HashBytes(hhcText);
    hhkHash = HashBytes(hhkText);
    const std::uint64_t fingerprint = fingerprintOf(staging);
    const std::string defaultTopic = FindHhpValue(hhpText, DEFAULT_TOPIC_KEY);

    // A page path that leaves DocFiles would make the compiler pack whatever
    // file of the system it names. (A book recorded as current passed this
    // with the same help files.)
    std::vector<std::string> locals;
    std::set<std::string> seen;
    CollectLocals(CSitemapReader::Parse(hhcText), locals, seen);
    CollectLocals(CSitemapReader::Parse(hhkText), locals, seen);
    bool bOutside = false;
    for (const std::string& local : locals) {
        if (!CChmStaging::StaysInside(local)) {
            AddError(MSG_PAGE_OUTSIDE + ToNativePathText(local), onLine);
            bOutside = true;
        }
    }
    if (!CChmStaging::StaysInside(defaultTopic)) {
        AddError(MSG_PAGE_OUTSIDE + ToNativePathText(defaultTopic), onLine);
        bOutside = true;
    }
    if (bOutside)
        return false;
    // The pages the book must hold, read from DocFiles while the compiler
    // runs.
    std::vector<CBookPageCheck::SPage> pages;
    pages.reserve(locals.size() + 1);
    for (const std::string& local : locals)
        pages.push_back({local, MSG_PAGE_MISSING});
    if (!defaultTopic.empty() && seen.count(defaultTopic) == 0)
        pages.push_back({defaultTopic, MSG_TOPIC_MISSING});
    CBookPageCheck check(m_strDocFilesFolder, std::move(pages), m_pRun);

    const std::int64_t startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
    // Files too new for their times to show a change made in the same tick
    // are hashed before the compile and after it: equal hashes are the bytes
    // the book took in, which the next build compares instead of times.
    std::vector<CBookRecord::SFileHash> racy;
    for (std::string& path : staging.GetFilesSince(startNs - CBookRecord::RACY_NS))
        racy.push_back({std::move(path), 0});
    const bool bRacyHashed = CBookRecord::HashFiles(m_strDocFilesFolder, racy);

    std::string book;
    if (bChmcmd) {
        const std::string hhpName = m_strProjName + ".hhp";
        if (!staging.Create() || !staging.Link() ||
            !staging.WriteSitemap(FileName(m_strHhcPath), hhcText) ||
            !staging.WriteSitemap(FileName(m_strHhkPath), hhkText) ||
            !staging.WriteProject(hhpName, hhpText, {})) {
            AddError(std::string(MSG_CANNOT_STAGE) +
                         ShownPath(staging.GetPath().empty() ? fs::temp_directory_path().string()
                                                             : staging.GetPath()),
                     onLine);
            return false;
        }
        check.StartReading();
        if (!Compile(staging.GetPath(), environment, onLine) ||
            !Rewrite(staging.GetPath(), staging, book, onLine))
            return false;
    } else {
        check.StartReading();
        if (!WriteBook(staging, hhpText, std::move(hhcText), std::move(hhkText), defaultTopic, book,
                       onLine))
            return false;
    }
    Verify(book, check, onLine);
    if (IsCancelled()) {
        onLine(MSG_CANCELLED);
        return false;
    }
    if (!PlaceBook(book, onLine))
        return false;

    if (!m_errorLines.empty() || !m_missingPages.empty()) {
        CBookRecord::Remove(m_strDocFilesFolder);
        onLine(std::string(MSG_FAILED) + std::to_string(m_errorLines.size()) + MSG_FAILED_PAGES +
               std::to_string(m_missingPages.size()) + MSG_FAILED_END);
        return false;
    }
    std::vector<CBookRecord::SFileHash> racyAfter = racy;
    if (bRacyHashed && CBookRecord::HashFiles(m_strDocFilesFolder, racyAfter) && racyAfter == racy)
        CBookRecord::Write(m_strDocFilesFolder, m_strChmPath, fingerprint, racy);
    else
        CBookRecord::Remove(m_strDocFilesFolder);
    onLine(std::string(MSG_COMPILED) + ShownPath(chmNative) + MSG_COMMA +
           std::to_string(m_nPagesChecked) + MSG_PAGES_INSIDE);
    return true;
}

// The book straight from the files of DocFiles: the pages under their UTF-8
// names, the contents and index with "/" in their page paths, as the staging
// gives them to chmcmd.
bool CHelpCompiler::WriteBook(const CChmStaging& files, const std::string& hhpText,
                              std::string hhcText, std::string hhkText,
                              const std::string& defaultTopic, std::string& book,
                              const LineHandler& onLine)
{
    std::string target;
    ToNativePath(m_strChmPath, target);
    CChmBookWriter::SProject project;
    project.strTitle = FindHhpValue(hhpText, TITLE_KEY);
    project.strDefaultTopic = defaultTopic;
    project.strContentsFile = FileName(m_strHhcPath);
    project.strIndexFile = FileName(m_strHhkPath);
    project.strCompiledFile = m_strProjName;
    CChmBookWriter writer(std::move(project));
    writer.SetSitemaps(CChmStaging::SlashLocals(hhcText), CChmStaging::SlashLocals(hhkText));
    std::string().swap(hhcText);
    std::string().swap(hhkText);
    for (const auto& [relative, native] : files.GetSources()) {
        if (IsCancelled()) {
            onLine(MSG_CANCELLED);
            return false;
        }
        std::string bytes;
        if (!ReadNative(native, bytes)) {
            AddError(std::string(MSG_CANNOT_WRITE_BOOK) + ShownPath(target) + " (" +
                         ShownPath(native) + ")",
                     onLine);
            return false;
        }
        writer.AddFile(relative, std::move(bytes));
    }
    std::string strError;
    if (!writer.Write(book, strError)) {
        AddError(std::string(MSG_CANNOT_WRITE_BOOK) + ShownPath(target) + " (" + strError + ")",
                 onLine);
        return false;
    }
    return true;
}

bool CHelpCompiler::Compile(const std::string& staging, const std::vector<std::string>& environment,
                            const LineHandler& onLine)
{
    CChildProcess process;
    process.SetEnvironment(environment);
    process.SetCancelCheck([this] { return IsCancelled(); });
    // The pages are all listed in the project, so the compiler need not scan
    // them for links. "./" keeps a project name that starts with "-" from
    // reading as an option.
    const bool bStarted =
        process.Run({m_strProgram, "--no-html-scan", "./" + m_strProjName + ".hhp"}, staging,
                    [&](std::string_view raw) {
                        // Under the GBK locale the compiler writes what GB2312
                        // reads; without it, in the user's own encoding.
                        std::string line(raw);
                        if (environment.empty() && !LocaleTextToGb2312(raw, line))
                            line.assign(raw);
                        if (StartsWithError(line))
                            m_errorLines.emplace_back(line);
                        onLine(line);
                    });
    if (!bStarted) {
        if (process.GetStartError() == ENOENT)
            AddError(MSG_NO_COMPILER, onLine);
        else
            AddError(std::string(MSG_CANNOT_START) + m_strProgram + ": " +
                         SystemErrorText(process.GetStartError()),
                     onLine);
        return false;
    }
    if (process.WasCancelled() || IsCancelled()) {
        onLine(MSG_CANCELLED);
        return false;
    }
    if (process.GetExitCode() != 0)
        AddError(MSG_COMPILER_EXIT + std::to_string(process.GetExitCode()), onLine);
    return true;
}

// The compiler stores names as the bytes it was given: the staged GB2312
// names. The book every reader opens has them in UTF-8, sorted as the format
// requires.
bool CHelpCompiler::Rewrite(const std::string& staging, const CChmStaging& names, std::string& book,
                            const LineHandler& onLine)
{
    std::string target;
    ToNativePath(m_strChmPath, target);
    const fs::path built = fs::path(staging) / (m_strProjName + ".chm");
    std::error_code ec;
    if (!fs::is_regular_file(built, ec)) {
        AddError(std::string(MSG_NO_BOOK) + ShownPath(target), onLine);
        return false;
    }
    CChmContainer container;
    std::string strError;
    if (!container.LoadFile(built.string(), strError)) {
        AddError(std::string(MSG_BOOK_DAMAGED) + ShownPath(target) + " (" + strError + ")", onLine);
        return false;
    }
    const std::map<std::string, std::string>& map = names.GetNames();
    auto rename = [&map](const std::string& stored) -> std::string {
        if (stored.size() < 2 || stored.front() != '/')
            return stored;
        const bool bFolder = stored.back() == '/';
        const std::string key = stored.substr(1, stored.size() - (bFolder ? 2 : 1));
        auto it = map.find(key);
        if (it == map.end())
            return stored;
        return "/" + it->second + (bFolder ? "/" : "");
    };
    if (!CChmDirectoryWriter::Rewrite(container, rename, book, strError)) {
        AddError(std::string(MSG_CANNOT_REWRITE) + ShownPath(target) + " (" + strError + ")",
                 onLine);
        return false;
    }
    return true;
}

// Placed like every other file: a fresh temporary created exclusively,
// renamed over the book. A link at the book's name is refused, never
// followed.
bool CHelpCompiler::PlaceBook(const std::string& book, const LineHandler& onLine)
{
    std::string target;
    ToNativePath(m_strChmPath, target);
    int nErrno = 0;
    const int result = CAtomicFile::Write(m_strChmPath, book, true, nErrno);
    if (result == ATOMIC_OK)
        return true;
    CBookRecord::Remove(m_strDocFilesFolder);
    if (result == ATOMIC_LINK || result == ATOMIC_NOT_FILE)
        AddError(std::string(MSG_BOOK_LINK) + ShownPath(target), onLine);
    else
        AddError(std::string(MSG_CANNOT_WRITE_FILE) + ShownPath(target) + ": " +
                     CAtomicFile::DescribeError(nErrno),
                 onLine);
    return false;
}

// Every page the contents and index name, and the default topic, must be in
// the book under its UTF-8 name, with the bytes of the file in DocFiles.
void CHelpCompiler::Verify(const std::string& bookBytes, CBookPageCheck& check,
                           const LineHandler& onLine)
{
    CChmHelpBook book;
    std::string openError;
    std::string native;
    ToNativePath(m_strChmPath, native);
    // Its contents and index are unpacked, not parsed: they are the staged
    // copies of the files just parsed here.
    if (!book.OpenBytes(bookBytes, openError, false)) {
        AddError(MSG_CANNOT_OPEN_BOOK + ShownPath(native), onLine);
        return;
    }
    for (const CBookPageCheck::SFailure& failure :
         check.Check(book.GetContainer(), bookBytes, m_nPagesChecked)) {
        if (IsCancelled())
            return;
        m_missingPages.push_back(failure.strLocal);
        onLine(failure.pMessage + ToNativePathText(failure.strLocal));
    }
}
