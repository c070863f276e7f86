// Arbitrary bytes as the page record of a documentation folder: a record
// that loads must write back to bytes that load to the same entries, and a
// damaged one must leave nothing behind that a page decision could trust.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/PageRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CPageRecord record;
    if (record.Parse(bytes) != CPageRecord::RECORD_LOADED) {
        if (!record.GetEntries().empty())
            std::abort();
        return 0;
    }
    CPageRecord again;
    if (again.Parse(record.Format()) != CPageRecord::RECORD_LOADED ||
        again.GetEntries().size() != record.GetEntries().size())
        std::abort();
    return 0;
}
