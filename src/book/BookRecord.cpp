#include "book/BookRecord.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>

#include "platform/AtomicFile.h"
#include "platform/ByteHash.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"

namespace {

constexpr std::string_view MAGIC = "quillmate-book 2";
// Times closer than this to the compile's start are not trusted: file systems
// keep times in steps of up to two seconds.
constexpr std::int64_t RACY_NS = std::int64_t{2} * 1000000000;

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

} // namespace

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
    return ReadBinaryFile(docFiles + FILE_NAME, text, 4096) && StatBook(book, stamp) &&
           text == RecordText(fingerprint, stamp);
}

void CBookRecord::Write(const std::string& docFiles, const std::string& book,
                        std::uint64_t fingerprint, std::int64_t newestNs, std::int64_t startNs)
{
    SFileStamp stamp;
    if (!StatBook(book, stamp) || newestNs >= startNs - RACY_NS) {
        Remove(docFiles);
        return;
    }
    int nErrno = 0;
    CAtomicFile::Write(docFiles + FILE_NAME, RecordText(fingerprint, stamp), false, nErrno);
}

void CBookRecord::Remove(const std::string& docFiles)
{
    std::string native;
    if (ToNativePath(docFiles + FILE_NAME, native))
        std::remove(native.c_str());
}
