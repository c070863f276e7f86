#include "helpfiles/ChmStaging.h"

#include <linux/magic.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "model/TextMatch.h"
#include "platform/CodePage.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PREFIX = "quillmate-chm-";

// The GB2312 form of a UTF-8 name, the form the contents and index files
// use; a name that has none keeps its bytes.
std::string StagedName(const std::string& utf8)
{
    std::string gb;
    return Utf8ToGb2312(utf8, gb) ? gb : utf8;
}

bool IsLeftOut(const fs::path& path)
{
    const std::string name = path.filename().string();
    return name.empty() || name.front() == '.' || EqualNoCase(path.extension().string(), ".hhp") ||
           EqualNoCase(path.extension().string(), ".chm");
}

// Folders of earlier compiles whose process is gone: "quillmate-chm-PID-XXXXXX".
void RemoveAbandoned(const fs::path& temp)
{
    std::error_code ec;
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, PREFIX.size(), PREFIX) != 0)
            continue;
        const std::size_t dash = name.find('-', PREFIX.size());
        if (dash == std::string::npos || dash == PREFIX.size())
            continue;
        char* pidEnd = nullptr;
        const long pid = std::strtol(name.c_str() + PREFIX.size(), &pidEnd, 10);
        struct stat st;
        if (pidEnd != name.c_str() + dash || pid <= 0 || lstat(it->path().c_str(), &st) != 0 ||
            !S_ISDIR(st.st_mode) || st.st_uid != getuid())
            continue;
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

// A folder in memory (tmpfs) we may write, with `bytesNeeded` free: a
// staging folder of thousands of folders and links is made and removed there
// in a blink, where a disk that discards freed blocks takes seconds for each
// thousand.
bool IsRoomyMemoryFolder(const char* folder, std::uint64_t bytesNeeded)
{
    struct statfs fsInfo;
    struct statvfs space;
    struct stat st;
    return folder != nullptr && folder[0] == '/' && statfs(folder, &fsInfo) == 0 &&
           fsInfo.f_type == TMPFS_MAGIC && stat(folder, &st) == 0 && S_ISDIR(st.st_mode) &&
           access(folder, W_OK | X_OK) == 0 && statvfs(folder, &space) == 0 &&
           static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize >= bytesNeeded;
}

} // namespace

std::vector<std::string> CChmStaging::CandidateRoots()
{
    std::vector<std::string> roots;
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (!ec)
        roots.push_back(temp.string());
    // An explicit TMPDIR is the only place asked for.
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir != nullptr && tmpdir[0] != '\0')
        return roots;
    const char* const memoryFolders[] = {std::getenv("XDG_RUNTIME_DIR"), "/dev/shm"};
    for (const char* memory : memoryFolders) {
        if (memory != nullptr && memory[0] == '/')
            roots.emplace_back(memory);
    }
    return roots;
}

std::string CChmStaging::ChooseRoot(std::uint64_t bytesNeeded)
{
    const std::vector<std::string> roots = CandidateRoots();
    for (std::size_t i = 1; i < roots.size(); ++i) {
        if (IsRoomyMemoryFolder(roots[i].c_str(), bytesNeeded))
            return roots[i];
    }
    return roots.empty() ? std::string() : roots.front();
}

CChmStaging::~CChmStaging()
{
    std::error_code ec;
    if (!m_strPath.empty())
        fs::remove_all(m_strPath, ec);
}

bool CChmStaging::Create()
{
    for (const std::string& root : CandidateRoots())
        RemoveAbandoned(root);
    // Room for the book the compiler writes there (never larger than what
    // it packs), twice over.
    std::uint64_t bytes = 64ull << 20;
    for (const auto& [relative, stamp] : m_stamps)
        bytes += 2 * stamp.first;
    const fs::path temp = ChooseRoot(bytes);
    if (temp.empty())
        return false;
    std::string pattern =
        (temp / (std::string(PREFIX) + std::to_string(getpid()) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        return false;
    m_strPath = pattern;
    return true;
}

bool CChmStaging::Collect(const std::string& docFiles, const std::vector<std::string>& skip)
{
    std::error_code ec;
    const fs::path root = fs::canonical(docFiles, ec);
    if (ec)
        return false;
    std::vector<fs::path> skipped;
    for (const std::string& path : skip) {
        std::error_code ecSkip;
        fs::path canonical = fs::weakly_canonical(path, ecSkip);
        if (!ecSkip)
            skipped.push_back(canonical);
    }
    const std::string rootPrefix = root.string() + "/";

    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& source = it->path();
        std::string relative;
        std::string staged;
        for (const fs::path& part : source.lexically_relative(root)) {
            if (!relative.empty()) {
                relative += '/';
                staged += '/';
            }
            relative += part.string();
            staged += StagedName(part.string());
        }
        std::error_code ecEntry;
        const fs::file_status status = it->symlink_status(ecEntry);
        if (ecEntry)
            continue;
        if (fs::is_directory(status)) {
            if (IsLeftOut(source)) {
                it.disable_recursion_pending();
                continue;
            }
            m_folders.push_back(staged);
            m_names.emplace(staged, relative);
            continue;
        }
        if (IsLeftOut(source))
            continue;
        // A link counts only when it ends at a regular file inside DocFiles;
        // the staged link then points at that file itself.
        fs::path target = source;
        if (fs::is_symlink(status)) {
            target = fs::canonical(source, ecEntry);
            if (ecEntry || target.string().compare(0, rootPrefix.size(), rootPrefix) != 0)
                continue;
        }
        struct stat st;
        if (stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        bool bSkip = false;
        for (const fs::path& path : skipped)
            bSkip = bSkip || path == target;
        if (bSkip)
            continue;
        m_files.emplace_back(staged, target.string());
        m_names.emplace(staged, relative);
        m_stamps[relative] = {static_cast<std::uint64_t>(st.st_size),
                              static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 +
                                  st.st_mtim.tv_nsec};
    }
    return !ec;
}

bool CChmStaging::Link()
{
    std::error_code ec;
    for (const std::string& folder : m_folders) {
        if (!fs::create_directory(fs::path(m_strPath) / folder, ec) || ec)
            return false;
    }
    for (const auto& [staged, target] : m_files) {
        fs::create_symlink(target, fs::path(m_strPath) / staged, ec);
        if (ec)
            return false;
    }
    return true;
}

bool CChmStaging::WriteFile(const std::string& name, std::string_view bytes)
{
    const fs::path path = fs::path(m_strPath) / name;
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    bool bWritten =
        file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr && std::fclose(file) != 0)
        bWritten = false;
    return bWritten;
}

bool CChmStaging::WriteSitemap(const std::string& name, std::string_view text)
{
    return WriteFile(name, SlashLocals(text));
}

bool CChmStaging::WriteProject(const std::string& name, std::string hhp,
                               const std::string& defaultTopic)
{
    hhp += "\r\n[FILES]\r\n";
    if (!defaultTopic.empty())
        hhp += defaultTopic + "\r\n";
    for (const auto& [staged, target] : m_files)
        hhp += staged + "\r\n";
    return WriteFile(name, hhp);
}

std::string CChmStaging::SlashLocals(std::string_view text)
{
    std::string result(text);
    std::size_t at = 0;
    while ((at = result.find('<', at)) != std::string::npos) {
        // The tag's end, past quoted values that may hold '>'.
        std::size_t end = at + 1;
        char quote = 0;
        for (; end < result.size(); ++end) {
            const char c = result[end];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        std::string lower = result.substr(at, end - at);
        for (char& c : lower)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        const std::size_t value = lower.find("value");
        const bool bLocal =
            lower.compare(0, 6, "<param") == 0 && (lower.find("\"local\"") != std::string::npos ||
                                                   lower.find("'local'") != std::string::npos ||
                                                   lower.find("=local") != std::string::npos);
        if (bLocal && value != std::string::npos) {
            for (std::size_t i = at + value; i < end; ++i) {
                if (result[i] == '\\')
                    result[i] = '/';
            }
        }
        at = end;
    }
    return result;
}

bool CChmStaging::StaysInside(std::string_view local)
{
    local = local.substr(0, local.find('#'));
    if (local.empty())
        return true;
    if (local.front() == '/' || local.front() == '\\' || local.find(':') != std::string_view::npos)
        return false;
    int nDepth = 0;
    std::size_t start = 0;
    while (start <= local.size()) {
        std::size_t end = local.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = local.size();
        const std::string_view part = local.substr(start, end - start);
        if (part == "..") {
            if (--nDepth < 0)
                return false;
        } else if (!part.empty() && part != ".") {
            ++nDepth;
        }
        start = end + 1;
    }
    return true;
}
