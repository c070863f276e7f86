// Arbitrary bytes as a cache entry and as a chapter mark of the clang engine:
// decoding refuses what it cannot read, and what it accepts encodes back to
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ClangImport/RecordCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The key is the 8 bytes after the magic, whatever they are.
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8 && 8 + i < size; ++i)
        key |= static_cast<std::uint64_t>(data[8 + i]) << (8 * i);
    // The same bytes as a chapter mark of two files (the fingerprint taken
    // from the bytes too, so that a mark can pass).
    std::uint64_t chapter = 0;
    for (std::size_t i = 0; i < 8 && 16 + i < size; ++i)
        chapter |= static_cast<std::uint64_t>(data[16 + i]) << (8 * i);
    const std::vector<std::string> paths = {"\\a.h", "\\b.h"};
    std::vector<std::string> log;
    if (CRecordCache::DecodeMark(bytes, key, chapter, paths, log)) {
        std::vector<std::string> again;
        if (!CRecordCache::DecodeMark(CRecordCache::EncodeMark(key, chapter, paths, log), key,
                                      chapter, paths, again) ||
            again != log)
            __builtin_trap();
    }
    SFileRecords records;
    if (!CRecordCache::Decode(bytes, key, records))
        return 0;
    SFileRecords again;
    if (!CRecordCache::Decode(CRecordCache::Encode(key, records), key, again) ||
        !(again == records))
        __builtin_trap();
    return 0;
}
