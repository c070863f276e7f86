#include "book/SiteWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>

#include "book/FolderHelpBook.h"
#include "book/SiteAssets.h"
#include "book/SitePage.h"
#include "book/SiteRecord.h"
#include "book/SiteSearchIndex.h"
#include "platform/AtomicFile.h"
#include "platform/ByteHash.h"
#include "platform/CodePage.h"
#include "platform/LogSink.h"
#include "platform/MarkupText.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* SEARCH_FOLDER = "_site/search";
// Pages bigger than this are copied, not framed: no help page comes near it.
constexpr std::size_t MAX_FRAMED_PAGE = 64u << 20;

// Part of the key of a site: raised whenever what this writer makes of a
// book changes, so that a site an older writer left is looked at again (the
// site's own script and style sheet count by their bytes).
constexpr int SITE_FORMAT = 2;

// The threads that publish the book's files; the file system's own locks
// leave little to gain beyond this.
constexpr unsigned SITE_THREADS = 8;

std::string_view FolderOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool HasExtension(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return false;
    const std::string ext = LowerAscii(path.substr(dot + 1));
    return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

bool IsPage(std::string_view path)
{
    return HasExtension(path, {"htm", "html"});
}

// Book text (GB2312/GBK) for the site.
std::string BookText(std::string_view gb)
{
    std::string out;
    bool bExact = true;
    if (!CharsetToUtf8("gbk", gb, out, bExact))
        out = Gb2312ToUtf8Lossy(gb);
    return out;
}

// A UTF-8 message as Log text.
std::string LogTextOf(const std::string& utf8)
{
    std::string gb;
    if (!Utf8ToGb2312(utf8, gb))
        gb = IsValidUtf8(utf8) ? Utf8ToGb2312WithReferences(utf8) : utf8;
    return gb;
}

// A site path as the value of an href: characters that would end or change
// the path are escaped; other characters (Chinese included) stay.
std::string UrlPath(std::string_view path)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || c == '"' || c == '#' || c == '%' || c == '?' || c == '<' || c == '>' ||
            c == '\\' || c == '\'' || byte == 0x7F) {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string Href(std::string_view root, std::string_view path)
{
    return EscapeMarkup(std::string(root) + UrlPath(path));
}

std::string PercentDecode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto hex = [](char c) {
            return (c >= '0' && c <= '9')   ? c - '0'
                   : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                   : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                            : -1;
        };
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
            hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// `link` (as a page writes it) resolved against the folder of `page`;
// false for a link that leaves the site.
bool ResolveLink(std::string_view page, std::string_view link, std::string& out)
{
    std::vector<std::string> parts;
    const std::size_t slash = page.rfind('/');
    std::string joined = slash == std::string_view::npos
                             ? std::string(link)
                             : std::string(page.substr(0, slash + 1)) + std::string(link);
    std::replace(joined.begin(), joined.end(), '\\', '/');
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string part = joined.substr(start, end - start);
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    out.clear();
    for (const std::string& part : parts)
        out += (out.empty() ? "" : "/") + part;
    return !out.empty();
}

// Whether a link names a file of the site relative to the page (not a
// scheme, an absolute path, a fragment of the same page or empty).
bool IsRelativeLink(std::string_view link)
{
    if (link.empty() || link[0] == '#' || link[0] == '/' || link[0] == '?')
        return false;
    for (std::size_t i = 0; i < link.size(); ++i) {
        const char c = link[i];
        if (c == ':')
            return false;
        if (c == '/' || c == '?' || c == '#' || c == '\\')
            break;
    }
    return true;
}

struct SSourceFile
{
    std::string strPath; // relative, "/" separators, UTF-8 as the file system has it
    struct stat st;
};

// Every file of the book to publish, in name order. Hidden files and
// folders (the program's records), the help project files and compiled
// books stay out; links are not followed.
std::vector<SSourceFile> ListBook(const std::string& nativeBook)
{
    std::vector<SSourceFile> files;
    std::error_code ec;
    const fs::path root(nativeBook);
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!name.empty() && name[0] == '.') {
            if (it->is_directory(typeError) && !it->is_symlink(typeError))
                it.disable_recursion_pending();
            continue;
        }
        SSourceFile file;
        if (::lstat(it->path().c_str(), &file.st) != 0 || !S_ISREG(file.st.st_mode))
            continue;
        file.strPath = it->path().lexically_relative(root).generic_string();
        if (HasExtension(file.strPath, {"hhp", "hhc", "hhk", "chm", "chw", "chi"}) ||
            CAtomicFile::IsTemporaryName(name))
            continue;
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(),
              [](const SSourceFile& a, const SSourceFile& b) { return a.strPath < b.strPath; });
    return files;
}

bool ReadWhole(const std::string& nativePath, std::string& bytes)
{
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool bOk = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (bOk) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return bOk;
}

// A contents entry as the site shows it.
struct STocNode
{
    std::string strTitle;
    std::string strPath;   // the file in the site, empty for a heading
    std::string strAnchor; // "#..." or empty
    std::vector<STocNode> children;
};

// Where a page stands in the contents: its branch and its neighbours.
struct SPlace
{
    std::vector<const STocNode*> branch; // from the top down to the page's own entry
    std::size_t nOrder = 0;
};

class CSiteRun
{
public:
    CSiteRun(std::string nativeBook, std::string nativeSite, const CSiteWriter::SHooks& hooks)
        : m_strBook(std::move(nativeBook)), m_strSite(std::move(nativeSite)), m_hooks(hooks)
    {
    }
    ~CSiteRun()
    {
        for (auto& [path, fd] : m_folders)
            ::close(fd);
    }
    CSiteRun(const CSiteRun&) = delete;
    CSiteRun& operator=(const CSiteRun&) = delete;

    CSiteWriter::SResult Run();

private:
    void Report(const std::string& message);
    void LogSummary() const;
    bool OpenSite();
    // What writing one file came to; made on any thread, applied on one.
    struct SEmitted
    {
        enum
        {
            FAILED,
            WRITTEN,
            UNCHANGED,
        };
        std::string strPath;
        int nOutcome = FAILED;
        CSiteRecord::SFile file;
        std::string strMessage;
    };
    // What publishing one file of the book came to.
    struct SDone
    {
        SEmitted emitted;
        bool bPage = false;
        std::string strMessage;
        std::vector<std::string> links;
        CSiteSearchIndex::SPage search;
    };

    int FolderFd(const std::string& folder, bool bCreate);
    // Writes a file whose folder is open already, unless the site holds it
    // as the last writing left it. Safe on several threads.
    SEmitted Put(const std::string& path, const std::string& bytes) const;
    void Apply(const SEmitted& emitted);
    void Emit(const std::string& path, const std::string& bytes);
    SDone Publish(const SSourceFile& file) const;
    std::string FindFile(std::string_view bookPath) const;
    STocNode ReadTocNode(const CSitemapEntry& entry);
    void Place(const STocNode& node, std::vector<const STocNode*>& branch);
    std::string FrameTop(const std::string& path, const std::string& root) const;
    std::string FrameBottom(const std::string& path, const std::string& root) const;
    CSitePage::SFrame FrameFor(const std::string& path, bool bHome = false) const;
    std::string SitePage(const std::string& path, const std::string& title, const std::string& body,
                         const std::string& head = {}) const;
    std::string TocScript() const;
    // Keyword -> (href, label) of each page it names, in index order.
    using SKeywords = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;
    void CollectKeywords(const std::vector<CSitemapEntry>& entries, SKeywords& keywords);
    std::string KeywordScript();
    std::string ContentsPage() const;
    void RemoveStale();
    void WriteRecord();
    void CheckLinks();

    void Log(const std::string& utf8) const;

    std::string m_strBook;
    std::string m_strSite;
    const CSiteWriter::SHooks& m_hooks;
    int m_nSiteFd = -1;
    std::map<std::string, int> m_folders;
    CSiteRecord m_old;
    CSiteRecord m_new;
    CSiteWriter::SResult m_result;

    std::string m_strTitle;
    std::string m_strHome; // the default topic's file in the site
    std::vector<SSourceFile> m_files;
    std::unordered_map<std::string, std::string> m_byLowerPath;
    std::set<std::string> m_emitted;
    std::vector<STocNode> m_toc;
    std::vector<const STocNode*> m_order; // pages in contents order, each once
    std::unordered_map<std::string, SPlace> m_places;
    std::unordered_map<std::string, std::string> m_pageTitles;
    std::vector<std::pair<std::string, std::vector<std::string>>> m_links; // page -> its links
    const CHelpBook* m_pBook = nullptr;
};

void CSiteRun::Log(const std::string& utf8) const
{
    if (m_hooks.log)
        m_hooks.log(LogTextOf(utf8));
    else
        LogText(LogTextOf(utf8));
}

void CSiteRun::Report(const std::string& message)
{
    Log(message);
    m_new.m_messages.push_back(message);
    if (message.starts_with("Error:"))
        m_result.bOk = false;
}

// Not part of the record: a writing with nothing to do says so.
void CSiteRun::LogSummary() const
{
    Log("Site: " + std::to_string(m_result.nWritten) + " file(s) written, " +
        std::to_string(m_result.nUnchanged) + " unchanged, " + std::to_string(m_result.nRemoved) +
        " removed: " + m_strSite);
}

bool CSiteRun::OpenSite()
{
    std::error_code ec;
    fs::create_directories(m_strSite, ec);
    m_nSiteFd = ::open(m_strSite.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return m_nSiteFd >= 0;
}

int CSiteRun::FolderFd(const std::string& folder, bool bCreate)
{
    if (folder.empty())
        return m_nSiteFd;
    auto found = m_folders.find(folder);
    if (found != m_folders.end())
        return found->second;
    const std::size_t slash = folder.rfind('/');
    const int parent =
        FolderFd(slash == std::string::npos ? std::string() : folder.substr(0, slash), bCreate);
    if (parent < 0)
        return -1;
    int fd = -1;
    int nErrno = 0;
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    if (CAtomicFile::OpenFolderAt(parent, name, bCreate, fd, nErrno) != ATOMIC_OK)
        return -1;
    m_folders.emplace(folder, fd);
    return fd;
}

CSiteRun::SEmitted CSiteRun::Put(const std::string& path, const std::string& bytes) const
{
    SEmitted emitted;
    emitted.strPath = path;
    emitted.file.nHash = HashBytes(bytes);
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto open = folder.empty() ? m_folders.end() : m_folders.find(folder);
    const int dirFd = folder.empty() ? m_nSiteFd : open == m_folders.end() ? -1 : open->second;
    if (dirFd < 0) {
        emitted.strMessage = "Error: Site: cannot make the folder of " + path;
        return emitted;
    }
    struct stat st;
    const bool bThere = ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    auto old = m_old.m_files.find(path);
    if (bThere && old != m_old.m_files.end() && old->second.nHash == emitted.file.nHash &&
        S_ISREG(st.st_mode) && SFileStamp::FromStat(st) == old->second.stamp) {
        emitted.file = old->second;
        emitted.nOutcome = SEmitted::UNCHANGED;
        return emitted;
    }
    int nErrno = 0;
    const int rc = CAtomicFile::WriteAt(dirFd, name, bytes, false, nErrno, &emitted.file.stamp,
                                        true, bThere ? &st : nullptr);
    if (rc == ATOMIC_OK)
        emitted.nOutcome = SEmitted::WRITTEN;
    else if (rc == ATOMIC_LINK)
        emitted.strMessage = "Error: Site: a link is in the way, left alone: " + path;
    else
        emitted.strMessage = "Error: Site: cannot write " + path + ": " +
                             BookText(CAtomicFile::DescribeError(nErrno));
    return emitted;
}

void CSiteRun::Apply(const SEmitted& emitted)
{
    m_emitted.insert(emitted.strPath);
    if (!emitted.strMessage.empty())
        Report(emitted.strMessage);
    if (emitted.nOutcome == SEmitted::FAILED)
        return;
    m_new.m_files[emitted.strPath] = emitted.file;
    ++(emitted.nOutcome == SEmitted::WRITTEN ? m_result.nWritten : m_result.nUnchanged);
}

void CSiteRun::Emit(const std::string& path, const std::string& bytes)
{
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        FolderFd(path.substr(0, slash), true);
    Apply(Put(path, bytes));
}

CSiteRun::SDone CSiteRun::Publish(const SSourceFile& file) const
{
    SDone done;
    std::string bytes;
    if (!ReadWhole(m_strBook + "/" + file.strPath, bytes)) {
        done.strMessage = "Error: Site: cannot read " + file.strPath;
        return done;
    }
    if (!IsPage(file.strPath) || bytes.size() > MAX_FRAMED_PAGE) {
        done.emitted = Put(file.strPath, bytes);
        return done;
    }
    done.bPage = true;
    bool bExact = true;
    const std::string utf8 = CSitePage::ToUtf8(bytes, bExact);
    if (!bExact)
        done.strMessage =
            "Site: bytes its character set does not hold were replaced in " + file.strPath;
    CSitePage::SText text = CSitePage::ExtractText(utf8);
    auto place = m_places.find(file.strPath);
    if (text.strTitle.empty())
        text.strTitle =
            place != m_places.end() ? place->second.branch.back()->strTitle : file.strPath;
    done.links = CSitePage::FindLinks(utf8);
    done.search = CSiteSearchIndex::Prepare(UrlPath(file.strPath), std::move(text));
    done.emitted = Put(file.strPath, CSitePage::WithFrame(utf8, FrameFor(file.strPath)));
    return done;
}

std::string CSiteRun::FindFile(std::string_view bookPath) const
{
    std::string path(bookPath);
    const std::size_t hash = path.find('#');
    if (hash != std::string::npos)
        path.resize(hash);
    auto lookUp = [this](const std::string& candidate) -> std::string {
        const std::string normal = CHelpBook::NormalizePath(candidate);
        auto found = m_byLowerPath.find(LowerAscii(normal));
        return found == m_byLowerPath.end() ? std::string() : found->second;
    };
    std::string found = lookUp(BookText(path));
    if (found.empty() && IsValidUtf8(path))
        found = lookUp(path);
    return found;
}

STocNode CSiteRun::ReadTocNode(const CSitemapEntry& entry)
{
    STocNode node;
    node.strTitle = BookText(entry.m_strName);
    const std::string local = entry.GetLocal();
    if (!local.empty()) {
        node.strPath = FindFile(local);
        const std::size_t hash = local.find('#');
        if (hash != std::string::npos)
            node.strAnchor = BookText(local.substr(hash));
        if (node.strPath.empty())
            Report("Error: Site: the contents entry \"" + node.strTitle +
                   "\" names a page the book does not hold: " + BookText(local));
    }
    for (const CSitemapEntry& child : entry.m_children)
        node.children.push_back(ReadTocNode(child));
    return node;
}

void CSiteRun::Place(const STocNode& node, std::vector<const STocNode*>& branch)
{
    branch.push_back(&node);
    if (!node.strPath.empty() && !m_places.contains(node.strPath)) {
        m_places[node.strPath] = {branch, m_order.size()};
        m_order.push_back(&node);
    }
    for (const STocNode& child : node.children)
        Place(child, branch);
    branch.pop_back();
}

std::string RootOf(const std::string& path)
{
    std::string root;
    for (char c : path) {
        if (c == '/')
            root += "../";
    }
    return root;
}

std::string CSiteRun::FrameTop(const std::string& path, const std::string& root) const
{
    // The site's own pages take the scheme's colours; the book's keep paper.
    const bool bOwn = path == "index.html" || path.starts_with("_site/");
    std::string top =
        std::string(bOwn ? "<div class=\"qm-frame qm-own\"" : "<div class=\"qm-frame\"");
    if (path == "index.html" && !m_strHome.empty())
        top += " data-qm-home=\"" + EscapeMarkup(UrlPath(m_strHome)) + "\"";
    top +=
        " data-qm-root=\"" + EscapeMarkup(root) + "\" data-qm-page=\"" + EscapeMarkup(path) + "\">";
    top += "<header class=\"qm-top\"><a class=\"qm-title\" href=\"" + Href(root, "index.html") +
           "\">" + EscapeMarkup(m_strTitle) + "</a>";
    top += "<a class=\"qm-contents-link\" href=\"" + Href(root, "_site/contents.html") +
           "\">\xE7\x9B\xAE\xE5\xBD\x95</a>"; // 目录
    top += "<form class=\"qm-search\" role=\"search\" action=\"" + Href(root, "index.html") +
           "\"><input type=\"search\" name=\"q\" placeholder=\"\xE6\x90\x9C\xE7\xB4\xA2\" "
           "aria-label=\"\xE6\x90\x9C\xE7\xB4\xA2\"></form></header>"; // 搜索
    top += "<div class=\"qm-body\"><nav class=\"qm-side\" id=\"qm-side\" "
           "aria-label=\"\xE7\x9B\xAE\xE5\xBD\x95\"></nav><main class=\"qm-main\" id=\"qm-main\">";
    auto place = m_places.find(path);
    if (place != m_places.end() && place->second.branch.size() > 1) {
        top += "<nav class=\"qm-crumbs\" aria-label=\"\xE4\xBD\x8D\xE7\xBD\xAE\"><ol>"; // 位置
        for (const STocNode* node : place->second.branch) {
            top += "<li>";
            if (node == place->second.branch.back())
                top += "<span aria-current=\"page\">" + EscapeMarkup(node->strTitle) + "</span>";
            else if (node->strPath.empty())
                top += EscapeMarkup(node->strTitle);
            else
                top += "<a href=\"" + Href(root, node->strPath) + "\">" +
                       EscapeMarkup(node->strTitle) + "</a>";
            top += "</li>";
        }
        top += "</ol></nav>";
    }
    top += "<div class=\"qm-page\">";
    return top;
}

std::string CSiteRun::FrameBottom(const std::string& path, const std::string& root) const
{
    std::string bottom = "</div>";
    auto place = m_places.find(path);
    if (place != m_places.end()) {
        const std::size_t n = place->second.nOrder;
        bottom += "<nav class=\"qm-pager\" aria-label=\"\xE7\xBF\xBB\xE9\xA1\xB5\">"; // 翻页
        if (n > 0)
            bottom += "<a rel=\"prev\" href=\"" + Href(root, m_order[n - 1]->strPath) +
                      "\">\xE2\x80\xB9 " + EscapeMarkup(m_order[n - 1]->strTitle) + "</a>";
        if (n + 1 < m_order.size())
            bottom += "<a rel=\"next\" href=\"" + Href(root, m_order[n + 1]->strPath) + "\">" +
                      EscapeMarkup(m_order[n + 1]->strTitle) + " \xE2\x80\xBA</a>";
        bottom += "</nav>";
    }
    bottom += "</main></div></div>";
    return bottom;
}

CSitePage::SFrame CSiteRun::FrameFor(const std::string& path, bool bHome) const
{
    const std::string root = RootOf(path);
    CSitePage::SFrame frame;
    frame.strHead = "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                    "<link rel=\"stylesheet\" href=\"" +
                    Href(root, "_site/site.css") + "\">";
    // The home page shows search results before anything else, so it loads
    // the contents (megabytes in a large book) after them, from its script.
    if (!bHome)
        frame.strHead += "<script src=\"" + Href(root, "_site/toc.js") + "\" defer></script>";
    frame.strHead += "<script src=\"" + Href(root, "_site/site.js") + "\" defer></script>";
    if (bHome && !m_strHome.empty())
        frame.strHead +=
            "<noscript><meta http-equiv=\"refresh\" content=\"0; url=" + Href(root, m_strHome) +
            "\"></noscript>";
    frame.strTop = FrameTop(path, root);
    frame.strBottom = FrameBottom(path, root);
    return frame;
}

std::string CSiteRun::SitePage(const std::string& path, const std::string& title,
                               const std::string& body, const std::string& head) const
{
    const std::string page = "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><title>" +
                             EscapeMarkup(title) + "</title>" + head + "</head><body>" + body +
                             "</body></html>\n";
    return CSitePage::WithFrame(page, FrameFor(path, path == "index.html"));
}

void AppendJson(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else if (c == '<') {
            out += "\\u003c";
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendTocJson(std::string& out, const std::vector<STocNode>& nodes)
{
    out += '[';
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i != 0)
            out += ",\n";
        out += '[';
        AppendJson(out, nodes[i].strTitle);
        out += ',';
        AppendJson(out, nodes[i].strPath.empty() ? std::string()
                                                 : UrlPath(nodes[i].strPath) + nodes[i].strAnchor);
        if (!nodes[i].children.empty()) {
            out += ',';
            AppendTocJson(out, nodes[i].children);
        }
        out += ']';
    }
    out += ']';
}

std::string CSiteRun::TocScript() const
{
    std::string out = "window.QM=window.QM||{};QM.tocData=";
    AppendTocJson(out, m_toc);
    out += ";\n";
    return out;
}

void CSiteRun::CollectKeywords(const std::vector<CSitemapEntry>& entries, SKeywords& keywords)
{
    for (const CSitemapEntry& entry : entries) {
        const std::string keyword = BookText(entry.m_strName);
        for (const std::string& local : entry.m_vecLocal) {
            const std::string path = FindFile(local);
            if (path.empty()) {
                Report("Error: Site: the index keyword \"" + keyword +
                       "\" names a page the book does not hold: " + BookText(local));
                continue;
            }
            // Pages that share a keyword are told apart by the contents entry
            // above them: the class of a member function.
            auto place = m_places.find(path);
            std::string label;
            if (place != m_places.end() && place->second.branch.size() > 1)
                label = place->second.branch[place->second.branch.size() - 2]->strTitle;
            if (label.empty()) {
                auto title = m_pageTitles.find(path);
                label = title != m_pageTitles.end() ? title->second : path;
            }
            const std::size_t hash = local.find('#');
            const std::string href =
                UrlPath(path) + (hash == std::string::npos ? "" : BookText(local.substr(hash)));
            auto& targets = keywords[keyword];
            if (std::find_if(targets.begin(), targets.end(), [&href](const auto& target) {
                    return target.first == href;
                }) == targets.end())
                targets.emplace_back(href, label);
        }
        CollectKeywords(entry.m_children, keywords);
    }
}

std::string CSiteRun::KeywordScript()
{
    // One entry a keyword, however many items of the index name it (the
    // index has an item for each page), in the order a reader looks for
    // them: letter case aside, then as written.
    SKeywords keywords;
    CollectKeywords(m_pBook->GetIndex(), keywords);
    std::vector<const SKeywords::value_type*> sorted;
    for (const auto& keyword : keywords)
        sorted.push_back(&keyword);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        return LowerAscii(a->first) < LowerAscii(b->first);
    });
    std::string out = "QM.keywordsLoaded([";
    bool bFirst = true;
    for (const auto* keyword : sorted) {
        if (!bFirst)
            out += ",\n";
        bFirst = false;
        out += '[';
        AppendJson(out, keyword->first);
        out += ",[";
        bool bFirstTarget = true;
        for (const auto& [href, label] : keyword->second) {
            if (!bFirstTarget)
                out += ',';
            bFirstTarget = false;
            out += '[';
            AppendJson(out, href);
            out += ',';
            AppendJson(out, label);
            out += ']';
        }
        out += "]]";
    }
    out += "]);\n";
    return out;
}

void AppendContentsList(std::string& out, const std::vector<STocNode>& nodes)
{
    out += "<ul>";
    for (const STocNode& node : nodes) {
        out += "<li>";
        if (node.strPath.empty())
            out += EscapeMarkup(node.strTitle);
        else
            out += "<a href=\"" + Href("../", node.strPath) + EscapeMarkup(node.strAnchor) + "\">" +
                   EscapeMarkup(node.strTitle) + "</a>";
        if (!node.children.empty())
            AppendContentsList(out, node.children);
        out += "</li>";
    }
    out += "</ul>";
}

std::string CSiteRun::ContentsPage() const
{
    std::string body = "<h1>\xE7\x9B\xAE\xE5\xBD\x95</h1><div class=\"qm-contents\">"; // 目录
    AppendContentsList(body, m_toc);
    body += "</div>";
    // Pages the contents do not name are still pages of the book.
    std::string others;
    for (const SSourceFile& file : m_files) {
        if (!IsPage(file.strPath) || m_places.contains(file.strPath))
            continue;
        auto title = m_pageTitles.find(file.strPath);
        const std::string text =
            title != m_pageTitles.end() && !title->second.empty() ? title->second : file.strPath;
        others +=
            "<li><a href=\"" + Href("../", file.strPath) + "\">" + EscapeMarkup(text) + "</a></li>";
    }
    if (!others.empty())
        body += "<h2>\xE5\x85\xB6\xE4\xBB\x96\xE9\xA1\xB5\xE9\xA1\xB5</h2><ul>" + others +
                "</ul>"; // 其他页面
    return SitePage("_site/contents.html", m_strTitle, body);
}

void CSiteRun::RemoveStale()
{
    for (const auto& [path, file] : m_old.m_files) {
        if (m_emitted.contains(path))
            continue;
        const std::size_t slash = path.rfind('/');
        const std::string folder =
            slash == std::string::npos ? std::string() : path.substr(0, slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const int dirFd = FolderFd(folder, false);
        struct stat st;
        if (dirFd < 0 || ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISREG(st.st_mode) || !(SFileStamp::FromStat(st) == file.stamp)) {
            Report("Site: changed since the site wrote it, left alone: " + path);
            continue;
        }
        if (::unlinkat(dirFd, name.c_str(), 0) == 0) {
            ++m_result.nRemoved;
            // Folders the removal emptied go too; any other stays.
            std::string up = folder;
            while (!up.empty()) {
                const std::size_t cut = up.rfind('/');
                const std::string parent =
                    cut == std::string::npos ? std::string() : up.substr(0, cut);
                const std::string leaf = cut == std::string::npos ? up : up.substr(cut + 1);
                auto open = m_folders.find(up);
                if (open != m_folders.end()) {
                    ::close(open->second);
                    m_folders.erase(open);
                }
                if (::unlinkat(FolderFd(parent, false), leaf.c_str(), AT_REMOVEDIR) != 0)
                    break;
                up = parent;
            }
        }
    }
    // Anything else in the folder is not the site's to touch; a book inside
    // the site's folder is the book.
    std::error_code ec;
    const fs::path root(m_strSite);
    const fs::path book = fs::weakly_canonical(m_strBook, ec);
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
            if (fs::equivalent(it->path(), book, typeError))
                it.disable_recursion_pending();
            continue;
        }
        const std::string path = it->path().lexically_relative(root).generic_string();
        if (path != CSiteRecord::FILE_NAME && !m_emitted.contains(path))
            Report("Site: not written by the site, left alone: " + path);
    }
}

void CSiteRun::CheckLinks()
{
    for (const auto& [page, links] : m_links) {
        std::set<std::string> said;
        for (const std::string& link : links) {
            if (!IsRelativeLink(link))
                continue;
            std::string target = PercentDecode(link.substr(0, link.find_first_of("?#")));
            if (target.empty())
                continue;
            std::string resolved;
            if (ResolveLink(page, target, resolved) && m_emitted.contains(resolved))
                continue;
            if (!said.insert(link).second)
                continue;
            const std::string line = page + ": broken link to " + link;
            Report("Warning: Site: " + line);
            m_result.brokenLinks.push_back(line);
        }
    }
}

CSiteWriter::SResult CSiteRun::Run()
{
    m_result.bOk = true;
    std::error_code ec;
    const fs::path book = fs::weakly_canonical(m_strBook, ec);
    const fs::path site = fs::weakly_canonical(m_strSite, ec);
    const auto [bookEnd, siteAt] =
        std::mismatch(book.begin(), book.end(), site.begin(), site.end());
    if (bookEnd == book.end()) {
        Report("Error: Site: the site may not go inside the book's folder: " + m_strSite);
        return m_result;
    }

    m_files = ListBook(m_strBook);

    // Everything the site is made of, so that an unchanged book is seen
    // from the stamps alone.
    std::uint64_t nKey = HashBytes(CSiteAssets::Version() + " " + std::to_string(SITE_FORMAT));
    nKey = HashBytes(fs::absolute(m_strBook).string() + '\n', nKey);
    fs::path bookFolder(m_strBook);
    for (const auto& entry : fs::directory_iterator(bookFolder, ec)) {
        struct stat st;
        if (HasExtension(entry.path().filename().string(), {"hhp", "hhc", "hhk"}) &&
            ::lstat(entry.path().c_str(), &st) == 0)
            nKey = HashBytes(entry.path().filename().string() + ' ' + std::to_string(st.st_size) +
                                 ' ' + std::to_string(SFileStamp::FromStat(st).nMtimeNs) + ' ' +
                                 std::to_string(st.st_ino) + '\n',
                             nKey);
    }
    for (const SSourceFile& file : m_files)
        nKey = HashBytes(file.strPath + ' ' + std::to_string(file.st.st_size) + ' ' +
                             std::to_string(SFileStamp::FromStat(file.st).nMtimeNs) + ' ' +
                             std::to_string(file.st.st_ino) + '\n',
                         nKey);
    m_new.m_nKey = nKey;

    if (!OpenSite()) {
        Report("Error: Site: cannot make the folder " + m_strSite);
        return m_result;
    }
    std::string recordBytes;
    const std::string recordPath = m_strSite + "/" + CSiteRecord::FILE_NAME;
    if (ReadWhole(recordPath, recordBytes) && m_old.Parse(recordBytes) && m_old.m_nKey == nKey) {
        bool bSame = true;
        for (const auto& [path, file] : m_old.m_files) {
            struct stat st;
            if (::fstatat(m_nSiteFd, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(st.st_mode) || !(SFileStamp::FromStat(st) == file.stamp)) {
                bSame = false;
                break;
            }
        }
        if (bSame) {
            for (const std::string& message : m_old.m_messages) {
                Log(message);
                if (message.starts_with("Error:"))
                    m_result.bOk = false;
                if (message.starts_with("Warning: Site: "))
                    m_result.brokenLinks.push_back(message.substr(15));
            }
            m_result.bUnchanged = true;
            m_result.nUnchanged = static_cast<int>(m_old.m_files.size());
            LogSummary();
            return m_result;
        }
    }

    // The sitemaps are read only when something is to be done.
    CFolderHelpBook helpBook;
    std::string strError;
    if (!helpBook.OpenFolder(m_strBook, strError)) {
        Report("Error: Site: " + BookText(strError) + " " + m_strBook);
        return m_result;
    }
    m_pBook = &helpBook;
    m_strTitle = BookText(helpBook.GetTitle());

    for (const SSourceFile& file : m_files)
        m_byLowerPath.emplace(LowerAscii(file.strPath), file.strPath);
    for (const CSitemapEntry& entry : helpBook.GetContents())
        m_toc.push_back(ReadTocNode(entry));
    std::vector<const STocNode*> branch;
    for (const STocNode& node : m_toc)
        Place(node, branch);
    if (!helpBook.GetDefaultTopic().empty())
        m_strHome = FindFile(helpBook.GetDefaultTopic());
    if (m_strHome.empty() && !m_order.empty())
        m_strHome = m_order.front()->strPath;

    // The files are read, framed and written on several threads; what they
    // found is taken in file order, so the Log and the index do not depend
    // on which thread was first.
    std::vector<const SSourceFile*> published;
    for (const SSourceFile& file : m_files) {
        if (file.strPath == "index.html" || file.strPath.starts_with("_site/")) {
            Report("Site: the name is the site's own, the book's file is left out: " +
                   file.strPath);
            continue;
        }
        const std::size_t slash = file.strPath.rfind('/');
        if (slash != std::string::npos)
            FolderFd(file.strPath.substr(0, slash), true);
        published.push_back(&file);
    }
    FolderFd(SEARCH_FOLDER, true);
    // A thread takes a folder's files at a time: threads that write into
    // one folder wait for each other on its lock.
    std::vector<std::size_t> starts;
    for (std::size_t n = 0; n < published.size(); ++n) {
        if (n == 0 || FolderOf(published[n]->strPath) != FolderOf(published[n - 1]->strPath))
            starts.push_back(n);
    }
    starts.push_back(published.size());
    std::vector<SDone> done(published.size());
    std::atomic<std::size_t> nNext{0};
    std::atomic<std::size_t> nDone{0};
    std::atomic<bool> bStop{false};
    auto work = [&]() {
        for (std::size_t g = nNext++; g + 1 < starts.size() && !bStop; g = nNext++) {
            for (std::size_t n = starts[g]; n < starts[g + 1]; ++n) {
                if (m_hooks.cancelled && m_hooks.cancelled()) {
                    bStop = true;
                    break;
                }
                done[n] = Publish(*published[n]);
                if (m_hooks.progress)
                    m_hooks.progress(++nDone, published.size());
            }
        }
    };
    const unsigned nThreads = std::clamp(std::thread::hardware_concurrency(), 1u, SITE_THREADS);
    std::vector<std::thread> threads;
    for (unsigned n = 1; n < nThreads; ++n)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();

    if (bStop) {
        // What was written is kept and recorded, and so is what the last
        // writing left: the next writing starts from both.
        for (SDone& result : done) {
            if (!result.emitted.strPath.empty())
                Apply(result.emitted);
        }
        for (const auto& [path, file] : m_old.m_files)
            m_new.m_files.emplace(path, file);
        m_new.m_nKey = 0;
        m_new.m_messages.clear();
        Report("Site: cancelled; " + std::to_string(m_result.nWritten) + " file(s) written");
        m_result.bOk = false;
        m_result.bCancelled = true;
        WriteRecord();
        return m_result;
    }

    CSiteSearchIndex index;
    for (std::size_t n = 0; n < published.size(); ++n) {
        SDone& result = done[n];
        const std::string& path = published[n]->strPath;
        if (!result.strMessage.empty())
            Report(result.strMessage);
        if (result.emitted.strPath.empty())
            continue;
        Apply(result.emitted);
        if (!result.bPage)
            continue;
        m_pageTitles[path] = result.search.strTitle;
        m_links.emplace_back(path, std::move(result.links));
        index.Add(std::move(result.search));
    }

    Emit("_site/site.css", CSiteAssets::StyleSheet());
    Emit("_site/site.js", CSiteAssets::Script());
    Emit("_site/toc.js", TocScript());
    Emit("_site/keywords.js", KeywordScript());
    Emit("_site/contents.html", ContentsPage());
    std::string home = "<h1>" + EscapeMarkup(m_strTitle) +
                       "</h1><div id=\"search-results\" class=\"qm-results\" aria-live=\"polite\">";
    if (!m_strHome.empty())
        home +=
            "<p><a href=\"" + Href("", m_strHome) + "\">" +
            EscapeMarkup(m_places.contains(m_strHome) ? m_places[m_strHome].branch.back()->strTitle
                                                      : m_strHome) +
            "</a></p>";
    home += "</div>";
    Emit("index.html", SitePage("index.html", m_strTitle, home));
    for (const auto& [name, bytes] : index.Write())
        Emit(std::string(SEARCH_FOLDER) + "/" + name, bytes);

    RemoveStale();
    CheckLinks();
    LogSummary();

    WriteRecord();
    return m_result;
}

void CSiteRun::WriteRecord()
{
    int nErrno = 0;
    if (CAtomicFile::WriteAt(m_nSiteFd, CSiteRecord::FILE_NAME, m_new.Format(), false, nErrno) !=
        ATOMIC_OK)
        Report("Error: Site: cannot write " + m_strSite + "/" + CSiteRecord::FILE_NAME);
}

} // namespace

CSiteWriter::SResult CSiteWriter::Write(const std::string& nativeBook,
                                        const std::string& nativeSite, const SHooks& hooks)
{
    CSiteRun run(nativeBook, nativeSite, hooks);
    return run.Run();
}
