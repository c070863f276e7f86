#include "helpfiles/ChmStaging.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "model/TextMatch.h"
#include "platform/AtomicFile.h"
#include "platform/ByteHash.h"
#include "platform/CodePage.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PREFIX = "quillmate-chm-";

// The GB2312 form of a UTF-8 name, the form the contents and index files
// use; a name that has none keeps its bytes.
std::string StagedName(const std::string& utf8)
{
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return utf8;
    std::string gb;
    return Utf8ToGb2312(utf8, gb) ? gb : utf8;
}

bool HasExtension(std::string_view name, std::string_view extension)
{
    return name.size() > extension.size() &&
           EqualNoCase(name.substr(name.size() - extension.size()), extension);
}

bool IsLeftOut(std::string_view name)
{
    // Walk asks this before it looks at the type, so a folder with such a name is left out with
    // all it holds.
    return name.empty() || name.front() == '.' || HasExtension(name, ".hhp") ||
           HasExtension(name, ".chm");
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
        // The number must reach exactly to the dash: `4711-` passes, `47x1-` does not. lstat does
        // not follow a link, so only a real folder owned by this user goes on.
        if (pidEnd != name.c_str() + dash || pid <= 0 || lstat(it->path().c_str(), &st) != 0 ||
            !S_ISDIR(st.st_mode) || st.st_uid != getuid())
            continue;
        // Signal 0 sends nothing and only asks whether the process exists. Another failure, such
        // as EPERM for a different user's process, leaves the folder alone.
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
    // Each struct is read only after the call that fills it. 20480 available blocks of 4096 bytes
    // count as 80 MiB.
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
    // With TMPDIR set to a folder that does not exist, temp_directory_path fails, the list is
    // empty and Create returns false.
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
    // remove_all deletes symbolic links without following them, so the documents they point at
    // stay. m_strPath is empty until Create succeeds.
    if (!m_strPath.empty())
        fs::remove_all(m_strPath, ec);
}

bool CChmStaging::Create()
{
    // An earlier run may have chosen another root than this one will, so all of them are swept.
    for (const std::string& root : CandidateRoots())
        RemoveAbandoned(root);
    // Room for the book the compiler writes there (never larger than what
    // it packs), twice over.
    std::uint64_t bytes = 64ull << 20;
    // 100 MiB of documents ask for 64 + 200 = 264 MiB.
    bytes += 2 * m_nBytes;
    const fs::path temp = ChooseRoot(bytes);
    if (temp.empty())
        return false;
    std::string pattern =
        (temp / (std::string(PREFIX) + std::to_string(getpid()) + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place and creates the folder for this user alone. The process
    // number before them is what RemoveAbandoned reads back.
    if (mkdtemp(pattern.data()) == nullptr)
        return false;
    m_strPath = pattern;
    return true;
}

bool CChmStaging::Collect(const std::string& docFiles, const std::vector<std::string>& skip,
                          bool bStage)
{
    char* root = realpath(docFiles.c_str(), nullptr);
    if (root == nullptr)
        return false;
    m_strRoot = root;
    std::free(root);
    m_bStage = bStage;
    m_skipped.clear();
    m_unlisted.clear();
    m_made.clear();
    m_files.clear();
    m_sources.clear();
    m_names.clear();
    m_strRelative.clear();
    m_strStaged.clear();
    m_nFilesHash = FNV_OFFSET_BASIS;
    m_nBytes = 0;
    m_times.clear();
    // Only a file inside DocFiles can be met by the walk.
    const std::string rootPrefix = m_strRoot + '/';
    for (const std::string& path : skip) {
        std::error_code ecSkip;
        const std::string canonical = fs::weakly_canonical(path, ecSkip).string();
        if (!ecSkip && canonical.compare(0, rootPrefix.size(), rootPrefix) == 0)
            m_skipped.push_back(canonical.substr(rootPrefix.size()));
    }
    const int fd = open(m_strRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool bRead = true;
    Walk(fd, bRead);
    return bRead;
}

bool CChmStaging::Walk(int fd, bool& bRead)
{
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        close(fd);
        bRead = false;
        return false;
    }
    // The listing is read whole and sorted: the files are taken in the order
    // of their names, not in the order the folder happens to list them.
    struct SEntry
    {
        std::uint32_t nOffset; // into names, which ends each name with a NUL
        std::uint32_t nLength;
        unsigned char type;
    };
    std::string names;
    std::vector<SEntry> entries;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (entry == nullptr) {
            bRead = bRead && errno == 0;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || IsLeftOut(name))
            continue;
        // The compiler takes "\\" for a folder and a line break ends a line
        // of the help project: either name makes every compile fail.
        if (name.find_first_of("\\\r\n") != std::string_view::npos) {
            m_unlisted.push_back(m_strRelative + std::string(name));
            continue;
        }
        entries.push_back({static_cast<std::uint32_t>(names.size()),
                           static_cast<std::uint32_t>(name.size()), entry->d_type});
        names.append(name);
        names.push_back('\0');
    }
    const auto nameOf = [&names](const SEntry& entry) {
        return std::string_view(names).substr(entry.nOffset, entry.nLength);
    };
    std::sort(entries.begin(), entries.end(),
              [&](const SEntry& a, const SEntry& b) { return nameOf(a) < nameOf(b); });

    bool bSame = true;
    const std::size_t relativeSize = m_strRelative.size();
    const std::size_t stagedSize = m_strStaged.size();
    for (const SEntry& entry : entries) {
        const std::string_view name = nameOf(entry);
        const char* cName = names.c_str() + entry.nOffset;
        unsigned char type = entry.type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(fd, cName, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISDIR(st.st_mode)   ? DT_DIR
                   : S_ISLNK(st.st_mode) ? DT_LNK
                   : S_ISREG(st.st_mode) ? DT_REG
                                         : DT_UNKNOWN;
        }
        if (type == DT_REG || type == DT_LNK) {
            AddFile(fd, cName, name.size(), type, bSame);
            continue;
        }
        if (type != DT_DIR)
            continue;
        const int child = openat(fd, cName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0)
            continue;
        std::string stagedName;
        const std::size_t mark = m_made.size();
        m_strRelative.append(name);
        if (m_bStage) {
            stagedName = StagedName(std::string(name));
            m_strStaged += stagedName;
            m_made.push_back({m_strStaged, {}});
            if (m_strStaged != m_strRelative)
                m_names.emplace(m_strStaged, m_strRelative);
            m_strStaged += '/';
        }
        m_strRelative += '/';
        const bool bChildSame = Walk(child, bRead);
        m_strRelative.resize(relativeSize);
        m_strStaged.resize(stagedSize);
        if (m_bStage && bChildSame && stagedName == name) {
            // The folder itself, linked, stands for all it holds.
            m_made.resize(mark);
            m_made.push_back(
                {m_strStaged + stagedName, m_strRoot + '/' + m_strRelative + stagedName});
        } else {
            bSame = false;
        }
    }
    closedir(dir);
    return bSame;
}

bool CChmStaging::AddFile(int fd, const char* name, std::size_t nLength, unsigned char type,
                          bool& bSame)
{
    const std::string_view fileName(name, nLength);
    const auto isSkipped = [this](std::string_view folder, std::string_view file) {
        return std::any_of(m_skipped.begin(), m_skipped.end(), [&](const std::string& skipped) {
            return skipped.size() == folder.size() + file.size() &&
                   skipped.compare(0, folder.size(), folder) == 0 &&
                   skipped.compare(folder.size(), file.size(), file) == 0;
        });
    };
    struct stat st;
    std::string target; // the native path a staged link points at
    if (type == DT_LNK) {
        // A link counts only when it ends at a regular file inside DocFiles;
        // the staged link then points at that file itself.
        target = m_strRoot + '/' + m_strRelative + std::string(fileName);
        char* resolved = realpath(target.c_str(), nullptr);
        if (resolved == nullptr)
            return false;
        target = resolved;
        std::free(resolved);
        if (target.compare(0, m_strRoot.size() + 1, m_strRoot + '/') != 0 ||
            stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            isSkipped({}, std::string_view(target).substr(m_strRoot.size() + 1)))
            return false;
    } else {
        if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            isSkipped(m_strRelative, fileName))
            return false;
        if (m_bStage)
            target = m_strRoot + '/' + m_strRelative + std::string(fileName);
    }
    // Path, a NUL no name holds, then size and time in eight bytes each.
    const SFileStamp stamp = SFileStamp::FromStat(st);
    char numbers[17] = {};
    for (int i = 0; i < 8; ++i) {
        numbers[1 + i] = static_cast<char>(stamp.nSize >> (8 * i));
        numbers[9 + i] = static_cast<char>(static_cast<std::uint64_t>(stamp.nMtimeNs) >> (8 * i));
    }
    m_nFilesHash = HashBytes(m_strRelative, m_nFilesHash);
    m_nFilesHash = HashBytes(fileName, m_nFilesHash);
    m_nFilesHash = HashBytes(std::string_view(numbers, sizeof numbers), m_nFilesHash);
    m_nBytes += stamp.nSize;
    m_times.emplace_back(m_strRelative + std::string(fileName), stamp.nMtimeNs);
    if (!m_bStage)
        return true;

    const std::string stagedName = StagedName(std::string(fileName));
    std::string stagedPath = m_strStaged + stagedName;
    std::string relativePath = m_strRelative + std::string(fileName);
    bSame = bSame && stagedName == fileName && type == DT_REG;
    m_files.push_back(stagedPath);
    m_sources.emplace_back(relativePath, target);
    if (stagedPath != relativePath)
        m_names.emplace(stagedPath, std::move(relativePath));
    m_made.push_back({std::move(stagedPath), std::move(target)});
    return true;
}

std::vector<std::string> CChmStaging::GetFilesSince(std::int64_t nNs) const
{
    std::vector<std::string> files;
    for (const auto& [path, nMtimeNs] : m_times)
        if (nMtimeNs >= nNs)
            files.push_back(path);
    return files;
}

bool CChmStaging::Link()
{
    // An empty target stands for a folder. Both calls fail on a path that exists, as when two
    // names have the same staged form; what was made by then is left for the destructor.
    for (const SMade& made : m_made) {
        const std::string path = m_strPath + '/' + made.strStaged;
        if (made.strTarget.empty() ? mkdir(path.c_str(), 0700) != 0
                                   : symlink(made.strTarget.c_str(), path.c_str()) != 0)
            return false;
    }
    return true;
}

bool CChmStaging::WriteFile(const std::string& name, std::string_view bytes)
{
    const fs::path path = fs::path(m_strPath) / name;
    // The `x` refuses a name that exists. The folder holds links to the real documents, and
    // opening one of those for writing would overwrite the document behind it.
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
    // The keys are views into the strings of m_files, which must not change while the map is in
    // use.
    std::unordered_map<std::string_view, std::size_t> counts;
    auto folderOf = [](std::string_view path) {
        const std::size_t slash = path.rfind('/');
        return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    };
    for (const std::string& staged : m_files)
        ++counts[folderOf(staged)];
    std::vector<const std::string*> order;
    order.reserve(m_files.size());
    for (const std::string& staged : m_files)
        order.push_back(&staged);
    // Folders with the most files come first, equal counts go by folder name, and the files of one
    // folder keep the walk's order. With a/1.htm, b/1.htm and b/2.htm, the two files of b lead.
    std::stable_sort(order.begin(), order.end(), [&](const std::string* a, const std::string* b) {
        const std::string_view folderA = folderOf(*a);
        const std::string_view folderB = folderOf(*b);
        const std::size_t countA = counts[folderA];
        const std::size_t countB = counts[folderB];
        return countA != countB ? countA > countB : folderA < folderB;
    });
    for (const std::string* staged : order)
        hhp += *staged + "\r\n";
    return WriteFile(name, hhp);
}

std::string CChmStaging::SlashLocals(std::string_view text)
{
    // Replacements are one byte for one, so positions stay valid throughout. In GB2312 both bytes
    // of a Chinese character are 0xA1 or higher and cannot be mistaken for a backslash, a quote or
    // an angle bracket.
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
            // A Local parameter with the value a\b.htm gets a/b.htm. The lowered copy is as long
            // as the tag, so at + value is the same spot in `result`.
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
    // The depth may return to zero but not go below it: a/../b.htm runs 1, 0, 1 and passes,
    // a/../../b.htm runs 1, 0, -1 and is refused. Empty parts and single dots change nothing.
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
