#include "book/BookRecord.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>

#include "platform/AtomicFile.h"
#include "platform/ByteHash.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"

namespace {

constexpr std::string_view MAGIC = "quillmate-book 3";
// A record lists at most this many bytes of hashed files.
constexpr std::size_t MAX_RECORD = std::size_t{64} << 20;

bool StatBook(const std::string& book, SFileStamp& stamp)
{
    std::string native;
    struct stat st;
    if (!ToNativePath(book, native) || lstat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp = SFileStamp::FromStat(st);
    return true;
}

std::string RecordText(std::uint64_t fingerprint, const SFileStamp& book)
{
    char text[128];
    std::snprintf(text, sizeof text, "%s\r\n%016" PRIx64 "\r\n%" PRIu64 " %" PRId64 "\r\n",
                  MAGIC.data(), fingerprint, book.nSize, book.nMtimeNs);
    return text;
}

std::string HashLine(const CBookRecord::SFileHash& file)
{
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016" PRIx64 " ", file.nHash);
    return hash + file.strPath + "\r\n";
}

} // namespace

bool CBookRecord::HashFiles(const std::string& docFiles, std::vector<SFileHash>& files)
{
    std::string folder;
    if (!ToNativePath(docFiles, folder))
        return false;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    std::string buffer(std::size_t{1} << 16, '\0');
    for (SFileHash& file : files) {
        std::FILE* stream = std::fopen((folder + file.strPath).c_str(), "rb");
        if (stream == nullptr)
            return false;
        std::uint64_t hash = FNV_OFFSET_BASIS;
        std::size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0)
            hash = HashBytes(std::string_view(buffer.data(), n), hash);
        const bool bRead = std::ferror(stream) == 0;
        std::fclose(stream);
        if (!bRead)
            return false;
        file.nHash = hash;
    }
    return true;
}

std::uint64_t CBookRecord::Fingerprint(std::string_view hhp, std::uint64_t hhc, std::uint64_t hhk,
                                       std::uint64_t files, std::string_view environment)
{
    std::uint64_t hash = FNV_OFFSET_BASIS;
    for (std::string_view part : {hhp, environment}) {
        hash = HashBytes(std::to_string(part.size()), hash);
        hash = HashBytes(part, hash);
    }
    return HashBytes(std::to_string(hhc) + ' ' + std::to_string(hhk) + ' ' + std::to_string(files),
                     hash);
}

bool CBookRecord::IsCurrent(const std::string& docFiles, const std::string& book,
                            std::uint64_t fingerprint)
{
    std::string text;
    SFileStamp stamp;
    if (!ReadBinaryFile(docFiles + FILE_NAME, text, MAX_RECORD) || !StatBook(book, stamp))
        return false;
    const std::string head = RecordText(fingerprint, stamp);
    if (text.compare(0, head.size(), head) != 0)
        return false;
    std::vector<SFileHash> recorded;
    for (std::size_t at = head.size(); at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos || end < at + 18 || text[at + 16] != ' ')
            return false;
        SFileHash file;
        file.strPath = text.substr(at + 17, end - at - 17);
        if (std::sscanf(text.c_str() + at, "%16" SCNx64, &file.nHash) != 1)
            return false;
        recorded.push_back(std::move(file));
        at = end + 2;
    }
    std::vector<SFileHash> now = recorded;
    return HashFiles(docFiles, now) && now == recorded;
}

void CBookRecord::Write(const std::string& docFiles, const std::string& book,
                        std::uint64_t fingerprint, const std::vector<SFileHash>& racy)
{
    SFileStamp stamp;
    if (!StatBook(book, stamp)) {
        Remove(docFiles);
        return;
    }
    std::string text = RecordText(fingerprint, stamp);
    for (const SFileHash& file : racy)
        text += HashLine(file);
    if (text.size() > MAX_RECORD) {
        Remove(docFiles);
        return;
    }
    int nErrno = 0;
    CAtomicFile::Write(docFiles + FILE_NAME, text, false, nErrno);
}

void CBookRecord::Remove(const std::string& docFiles)
{
    std::string native;
    if (ToNativePath(docFiles + FILE_NAME, native))
        std::remove(native.c_str());
}
