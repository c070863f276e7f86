#include "helpfiles/HelpCompiler.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "helpfiles/ChmHelpBook.h"
#include "helpfiles/HelpFiles.h"
#include "helpfiles/HelpFilesTexts.h"
#include "helpfiles/SitemapReader.h"
#include "model/QuillmateHelpers.h"
#include "platform/ChildProcess.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"
#include "project/ProjectTexts.h"
#include "project/QuillmateDoc.h"

namespace fs = std::filesystem;

namespace {

// Bound for reading back the help files and pages of a book: far above any
// real sitemap or page.
constexpr std::size_t kMaxHelpFileBytes = std::size_t{256} << 20;

constexpr std::string_view DEFAULT_TOPIC_KEY = "Default topic=";

// A native path as a person reads it in the Log pane (GB2312 text).
std::string ShownPath(const std::string& native)
{
    std::string gb;
    return Utf8ToGb2312(native, gb) ? gb : native;
}

// The name a file of DocFiles has in the staging folder: the GB2312 form of
// its UTF-8 name, which is what the contents and index files use. A name
// that has no GB2312 form keeps its bytes.
std::string StagedName(const std::string& utf8)
{
    std::string gb;
    return Utf8ToGb2312(utf8, gb) ? gb : utf8;
}

bool HasExtension(const fs::path& path, std::string_view extension)
{
    return EqualNoCase(path.extension().string(), extension);
}

// The value of "Default topic=" in the help project text, or empty.
std::string FindDefaultTopic(std::string_view hhp)
{
    std::size_t pos = 0;
    while (pos < hhp.size()) {
        std::size_t end = hhp.find('\n', pos);
        if (end == std::string_view::npos)
            end = hhp.size();
        std::string_view line = hhp.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.substr(0, DEFAULT_TOPIC_KEY.size()) == DEFAULT_TOPIC_KEY)
            return std::string(line.substr(DEFAULT_TOPIC_KEY.size()));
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

// The staging folder goes with everything in it (links, not their targets).
class CStagingFolder
{
public:
    CStagingFolder()
    {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "quillmate-chm-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data()) != nullptr)
            m_strPath = pattern;
    }
    ~CStagingFolder()
    {
        std::error_code ec;
        if (!m_strPath.empty())
            fs::remove_all(m_strPath, ec);
    }
    CStagingFolder(const CStagingFolder&) = delete;
    CStagingFolder& operator=(const CStagingFolder&) = delete;

    const std::string& GetPath() const { return m_strPath; }

private:
    std::string m_strPath;
};

} // namespace

CHelpCompiler::CHelpCompiler(const CQuillmateDoc& doc)
    : m_strDocFilesFolder(doc.GetDocFilesFolder()), m_strProjName(doc.m_strProjName),
      m_strHhpPath(CHelpFiles(doc).GetHhpFilePath()),
      m_strHhcPath(CHelpFiles(doc).GetHhcFilePath()),
      m_strHhkPath(CHelpFiles(doc).GetHhkFilePath()),
      m_strChmPath(doc.GetDocFilesFolder() + doc.m_strProjName + ".chm")
{
}

bool CHelpCompiler::CompileProject(CQuillmateDoc& doc, const LineHandler& onLine)
{
    if (!CHelpFiles::Generate(doc))
        return false;
    CHelpCompiler compiler(doc);
    return compiler.Run(onLine);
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

    CStagingFolder staging;
    if (staging.GetPath().empty()) {
        onLine(std::string(MSG_CANNOT_STAGE) + ShownPath(fs::temp_directory_path().string()));
        return false;
    }
    std::string defaultTopic;
    if (!Stage(staging.GetPath(), defaultTopic, onLine))
        return false;
    const bool bCompiled = Compile(staging.GetPath(), onLine);
    if (!bCompiled || !PlaceBook(staging.GetPath(), onLine))
        return false;
    Verify(defaultTopic, onLine);

    if (!m_errorLines.empty() || !m_missingPages.empty()) {
        onLine(std::string(MSG_FAILED) + std::to_string(m_errorLines.size()) + MSG_FAILED_PAGES +
               std::to_string(m_missingPages.size()) + MSG_FAILED_END);
        return false;
    }
    onLine(std::string(MSG_COMPILED) + ShownPath(chmNative) + MSG_COMMA +
           std::to_string(m_nPagesChecked) + MSG_PAGES_INSIDE);
    return true;
}

bool CHelpCompiler::Stage(const std::string& staging, std::string& defaultTopic,
                          const LineHandler& onLine)
{
    std::string docFiles;
    std::string hhpText;
    if (!ToNativePath(m_strDocFilesFolder, docFiles) ||
        !ReadBinaryFile(m_strHhpPath, hhpText, kMaxHelpFileBytes)) {
        std::string hhpNative;
        ToNativePath(m_strHhpPath, hhpNative);
        onLine(std::string(MSG_CANNOT_READ_HHP) + ShownPath(hhpNative));
        return false;
    }

    // Every folder of DocFiles is made again under its GB2312 name, every
    // regular file becomes a link under its GB2312 name. Help projects and
    // books are left out: the staging copy stands for the one, and the
    // compiler must never write through a link into the other.
    std::error_code ec;
    const fs::path root(docFiles);
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& source = it->path();
        fs::path staged(staging);
        for (const fs::path& part : source.lexically_relative(root))
            staged /= StagedName(part.string());
        std::error_code ecEntry;
        if (it->is_symlink(ecEntry) && it->is_directory(ecEntry)) {
            it.disable_recursion_pending();
        } else if (it->is_directory(ecEntry)) {
            fs::create_directory(staged, ecEntry);
            continue;
        }
        // Only regular files: a FIFO or device would stop the compiler.
        if (!it->is_regular_file(ecEntry) || HasExtension(source, ".hhp") ||
            HasExtension(source, ".chm"))
            continue;
        fs::create_symlink(fs::absolute(source, ecEntry), staged, ecEntry);
    }
    if (ec) {
        onLine(std::string(MSG_CANNOT_STAGE) + ShownPath(staging));
        return false;
    }

    // The compiler gives up on a listed file that is not there; a missing
    // default topic is left to the check, which says what to do about it.
    defaultTopic = FindDefaultTopic(hhpText);
    if (!defaultTopic.empty() && PathExists(m_strDocFilesFolder + defaultTopic))
        hhpText += "\r\n[FILES]\r\n" + defaultTopic + "\r\n";
    const std::string hhpName = m_strProjName + ".hhp";
    std::FILE* file = std::fopen((fs::path(staging) / hhpName).c_str(), "wb");
    bool bWritten =
        file != nullptr && std::fwrite(hhpText.data(), 1, hhpText.size(), file) == hhpText.size();
    if (file != nullptr && std::fclose(file) != 0)
        bWritten = false;
    if (!bWritten) {
        onLine(std::string(MSG_CANNOT_STAGE) + ShownPath(staging));
        return false;
    }
    return true;
}

bool CHelpCompiler::Compile(const std::string& staging, const LineHandler& onLine)
{
    CChildProcess process;
    const bool bStarted =
        process.Run({m_strProgram, m_strProjName + ".hhp"}, staging, [&](std::string_view line) {
            if (StartsWithError(line))
                m_errorLines.emplace_back(line);
            onLine(line);
        });
    if (!bStarted) {
        if (process.GetStartError() == ENOENT)
            onLine(MSG_NO_COMPILER);
        else
            onLine(std::string(MSG_CANNOT_START) + m_strProgram + ": " +
                   std::strerror(process.GetStartError()));
        return false;
    }
    if (process.GetExitCode() != 0) {
        const std::string line = MSG_COMPILER_EXIT + std::to_string(process.GetExitCode());
        m_errorLines.push_back(line);
        onLine(line);
    }
    return true;
}

// The book is copied beside the help project under the project's name in
// UTF-8, through a temporary name so that a failed copy leaves the previous
// book whole.
bool CHelpCompiler::PlaceBook(const std::string& staging, const LineHandler& onLine)
{
    std::string target;
    ToNativePath(m_strChmPath, target);
    const fs::path built = fs::path(staging) / (m_strProjName + ".chm");
    std::error_code ec;
    if (!fs::is_regular_file(built, ec)) {
        onLine(std::string(MSG_NO_BOOK) + ShownPath(target));
        return false;
    }
    const std::string partial = target + ".part";
    fs::copy_file(built, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(partial, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        onLine(std::string(MSG_CANNOT_WRITE_FILE) + ShownPath(target));
        return false;
    }
    return true;
}

void CHelpCompiler::Verify(const std::string& defaultTopic, const LineHandler& onLine)
{
    CChmHelpBook book;
    std::string native;
    std::string openError;
    if (!ToNativePath(m_strChmPath, native) || !book.OpenFile(native, openError)) {
        const std::string line = MSG_CANNOT_OPEN_BOOK + ShownPath(native);
        m_errorLines.push_back(line);
        onLine(line);
        return;
    }

    // The first page of every item, in file order.
    std::vector<std::string> locals;
    std::set<std::string> seen;
    auto collect = [&](const std::vector<CSitemapEntry>& entries, auto& self) -> void {
        for (const CSitemapEntry& entry : entries) {
            const std::string local = entry.GetLocal();
            if (!local.empty() && !IsExternal(local) && seen.insert(local).second)
                locals.push_back(local);
            self(entry.m_children, self);
        }
    };
    for (const std::string& path : {m_strHhcPath, m_strHhkPath}) {
        std::string text;
        if (ReadBinaryFile(path, text, kMaxHelpFileBytes))
            collect(CSitemapReader::Parse(text), collect);
    }

    // A page that lost its name to another (names equal ignoring case) is
    // found, but with the other page's bytes: it is as lost as a missing one.
    auto check = [&](const std::string& local, const char* missingMessage) {
        ++m_nPagesChecked;
        std::string inBook;
        std::string onDisk;
        const char* message = nullptr;
        if (!book.ReadPage(local, inBook))
            message = missingMessage;
        else if (ReadBinaryFile(m_strDocFilesFolder + local.substr(0, local.find('#')), onDisk,
                                kMaxHelpFileBytes) &&
                 onDisk != inBook)
            message = MSG_PAGE_DIFFERS;
        if (message != nullptr) {
            m_missingPages.push_back(local);
            onLine(message + ToNativePathText(local));
        }
    };
    for (const std::string& local : locals)
        check(local, MSG_PAGE_MISSING);
    if (!defaultTopic.empty() && seen.count(defaultTopic) == 0)
        check(defaultTopic, MSG_TOPIC_MISSING);
}
