#include "project/BuildMark.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/BinaryReader.h"
#include "platform/ByteHash.h"
#include "platform/FileAt.h"
#include "platform/PlatformPath.h"
#include "platform/UsableCores.h"
#include "project/ImportSettings.h"

namespace {

constexpr std::string_view MARK_MAGIC = "QMBLD003";
// A mark is the program's own small file; anything larger is none.
constexpr std::size_t MAX_MARK_BYTES = std::size_t{256} << 20;
// Folders deeper than this make no mark hold: a build never makes them.
constexpr int MAX_DEPTH = 64;

// Feeds the number as eight bytes, lowest first, so the result does not depend on the machine's
// byte order.
std::uint64_t HashNumber(std::uint64_t value, std::uint64_t hash)
{
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return HashBytes(std::string_view(bytes, sizeof bytes), hash);
}

// The change time catches a file whose modification time was set back after an edit. The access
// time is left out, since merely reading a page could otherwise alter the digest.
std::uint64_t HashStat(const struct stat& st, std::uint64_t hash)
{
    hash = HashNumber(static_cast<std::uint64_t>(st.st_mode), hash);
    hash = HashNumber(static_cast<std::uint64_t>(st.st_size), hash);
    hash = HashNumber(static_cast<std::uint64_t>(st.st_ino), hash);
    hash = HashNumber(static_cast<std::uint64_t>(st.st_dev), hash);
    hash = HashNumber(static_cast<std::uint64_t>(st.st_mtim.tv_sec), hash);
    hash = HashNumber(static_cast<std::uint64_t>(st.st_mtim.tv_nsec), hash);
    hash = HashNumber(static_cast<std::uint64_t>(st.st_ctim.tv_sec), hash);
    return HashNumber(static_cast<std::uint64_t>(st.st_ctim.tv_nsec), hash);
}

// Folders with at least this many folders in them have those hashed on
// threads of their own: a documentation folder's chapter holds thousands.
constexpr std::size_t THREADED_FOLDERS = 16;
constexpr unsigned MAX_THREADS = 8;

bool HashFolder(int fd, int depth, std::uint64_t& hash, bool bThreads);

// The digests of the folders `names` inside the open folder dirFd, each
// hashed on its own from the start, spread over threads.
bool HashFoldersApart(int dirFd, int depth, const std::vector<std::string>& names,
                      std::vector<std::uint64_t>& digests)
{
    digests.assign(names.size(), FNV_OFFSET_BASIS);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> bOk{true};
    auto work = [&] {
        for (std::size_t i = next++; i < names.size() && bOk; i = next++) {
            const int child = depth < MAX_DEPTH
                                  ? openat(dirFd, names[i].c_str(),
                                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                  : -1;
            if (child < 0 || !HashFolder(child, depth + 1, digests[i], false))
                bOk = false;
        }
    };
    std::vector<std::thread> threads;
    const unsigned nThreads = std::min(UsableCores(), MAX_THREADS);
    try {
        for (unsigned i = 1; i < nThreads; ++i)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads, or this one alone.
    }
    work();
    for (std::thread& thread : threads)
        thread.join();
    return bOk;
}

// Every entry below the folder open at `fd` (closed here), in name order:
// name, kind, size, identity and times; a folder among many by its digest.
bool HashFolder(int fd, int depth, std::uint64_t& hash, bool bThreads)
{
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return false;
    }
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (entry == nullptr) {
            if (errno != 0) {
                closedir(dir);
                return false;
            }
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    std::vector<struct stat> stats(names.size());
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (fstatat(dirfd(dir), names[i].c_str(), &stats[i], AT_SYMLINK_NOFOLLOW) != 0) {
            closedir(dir);
            return false;
        }
        if (S_ISDIR(stats[i].st_mode))
            folders.push_back(names[i]);
    }
    std::vector<std::uint64_t> digests;
    const bool bApart = bThreads && folders.size() >= THREADED_FOLDERS;
    if (bApart && !HashFoldersApart(dirfd(dir), depth, folders, digests)) {
        closedir(dir);
        return false;
    }
    bool bOk = true;
    std::size_t nFolder = 0;
    for (std::size_t i = 0; i < names.size() && bOk; ++i) {
        const std::string& name = names[i];
        hash = HashBytes(std::string_view(name.c_str(), name.size() + 1), hash);
        hash = HashStat(stats[i], hash);
        if (!S_ISDIR(stats[i].st_mode))
            continue;
        if (bApart) {
            hash = HashNumber(digests[nFolder++], hash);
        } else {
            const int child = depth < MAX_DEPTH
                                  ? openat(dirfd(dir), name.c_str(),
                                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                  : -1;
            bOk = child >= 0 && HashFolder(child, depth + 1, hash, bThreads);
        }
        hash = HashBytes(std::string_view("/", 1), hash);
    }
    closedir(dir);
    return bOk;
}

// The bytes of a regular file, eight at a step (a project file is megabytes),
// and its size; a file that is not there hashes as such.
bool HashFile(const std::string& native, std::uint64_t& hash)
{
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Only a missing file counts as absent. Any other failure to open says nothing about the
        // contents, so no digest can be given.
        if (errno != ENOENT)
            return false;
        hash = HashNumber(~std::uint64_t{0}, hash);
        return true;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::vector<char> buffer(std::size_t{1} << 16);
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        const auto n = static_cast<std::size_t>(got);
        std::size_t i = 0;
        // A piece of 20 bytes takes two steps of eight, and HashBytes takes the last 4. The memcpy
        // reads a word without needing an aligned address.
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, buffer.data() + i, 8);
            hash = (hash ^ word) * FNV_PRIME;
        }
        hash = HashBytes(std::string_view(buffer.data() + i, n - i), hash);
        // Where the pieces fall is part of what was hashed.
        hash = HashNumber(n, hash);
        total += n;
    }
    ::close(fd);
    hash = HashNumber(total, hash);
    return true;
}

using CReader = CBinaryReader;

void PutChunks(std::string& out, const std::vector<CBuildMark::SChunk>& chunks)
{
    PutNumber(out, chunks.size());
    for (const CBuildMark::SChunk& chunk : chunks) {
        PutNumber(out, static_cast<std::uint64_t>(chunk.nKind));
        PutText(out, chunk.bytes);
    }
}

bool ReadChunks(CReader& in, std::vector<CBuildMark::SChunk>& chunks)
{
    std::size_t count = 0;
    if (!in.Count(count, 16))
        return false;
    chunks.resize(count);
    for (CBuildMark::SChunk& chunk : chunks) {
        std::uint64_t kind = 0;
        if (!in.Number(kind) || kind > CBuildMark::CHUNK_ERROR || !in.Text(chunk.bytes))
            return false;
        chunk.nKind = static_cast<CBuildMark::EChunk>(kind);
    }
    return true;
}

} // namespace

std::optional<std::uint64_t> CBuildMark::DigestInputs() const
{
    std::uint64_t hash = HashBytes(MARK_MAGIC);
    // Another build of the program may print or write otherwise.
    struct stat self;
    if (stat("/proc/self/exe", &self) != 0)
        return std::nullopt;
    hash = HashStat(self, hash);
    std::string native;
    for (const std::string& file : m_files) {
        hash = HashBytes(std::string_view(file.c_str(), file.size() + 1), hash);
        if (!ToNativePath(file, native) || !HashFile(native, hash))
            return std::nullopt;
    }
    if (!ToNativePath(m_strDocFiles, native))
        return std::nullopt;
    hash = HashBytes(std::string_view(native.c_str(), native.size() + 1), hash);
    const int fd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            return std::nullopt;
        hash = HashBytes("no folder", hash);
    } else if (!HashFolder(fd, 0, hash, true)) {
        return std::nullopt;
    }
    return hash;
}

std::string CBuildMark::Encode() const
{
    // Each list is preceded by its length, which Decode needs to size the vector before reading
    // the items. A field added here needs its read at the same place there.
    std::string out(MARK_MAGIC);
    PutNumber(out, m_files.size());
    for (const std::string& file : m_files)
        PutText(out, file);
    PutText(out, m_strDocFiles);
    PutText(out, m_strProjName);
    PutNumber(out, m_chapters.size());
    for (const SChapter& chapter : m_chapters) {
        PutNumber(out, chapter.paths.size());
        for (const std::string& path : chapter.paths)
            PutText(out, path);
        PutNumber(out, chapter.nFilesKey);
    }
    PutNumber(out, m_nInputs);
    PutChunks(out, m_output);
    PutChunks(out, m_bookOutput);
    PutNumber(out, m_nCompiler);
    return out;
}

bool CBuildMark::Decode(std::string_view bytes, CBuildMark& mark)
{
    // The former contents are gone even when decoding fails, so `mark` is to be used only after
    // true is returned.
    mark = CBuildMark();
    if (!bytes.starts_with(MARK_MAGIC))
        return false;
    CReader in(bytes.substr(MARK_MAGIC.size()));
    std::size_t count = 0;
    if (!in.Count(count))
        return false;
    mark.m_files.resize(count);
    for (std::string& file : mark.m_files) {
        if (!in.Text(file))
            return false;
    }
    if (!in.Text(mark.m_strDocFiles) || !in.Text(mark.m_strProjName) || !in.Count(count, 16))
        return false;
    mark.m_chapters.resize(count);
    for (SChapter& chapter : mark.m_chapters) {
        // Reusing count is harmless: m_chapters already has its size and the outer loop runs over
        // the vector.
        if (!in.Count(count))
            return false;
        chapter.paths.resize(count);
        for (std::string& path : chapter.paths) {
            if (!in.Text(path))
                return false;
        }
        if (!in.Number(chapter.nFilesKey))
            return false;
    }
    // Bytes left over after the last field also make the mark invalid.
    const bool bRead = in.Number(mark.m_nInputs) && ReadChunks(in, mark.m_output) &&
                       ReadChunks(in, mark.m_bookOutput) && in.Number(mark.m_nCompiler) &&
                       in.AtEnd();
    if (!bRead)
        mark = CBuildMark();
    return bRead;
}

std::string CBuildMark::PathFor(std::string_view nativeProject)
{
    return CImportSettings::CachePathFor(nativeProject) + "/" + FILE_NAME;
}

bool CBuildMark::Load(std::string_view nativeProject)
{
    std::string bytes;
    return ReadFolderEntry(CImportSettings::CachePathFor(nativeProject), FILE_NAME, bytes,
                           MAX_MARK_BYTES) &&
           Decode(bytes, *this);
}

void CBuildMark::Store(std::string_view nativeProject) const
{
    // The folder is the import's: a project without it has no cache to keep.
    WriteFolderEntry(CImportSettings::CachePathFor(nativeProject), FILE_NAME, Encode(), false);
}

void CBuildMark::Remove(std::string_view nativeProject)
{
    RemoveFolderEntry(CImportSettings::CachePathFor(nativeProject), FILE_NAME);
}
