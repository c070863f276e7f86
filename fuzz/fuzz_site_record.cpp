// Arbitrary bytes as the record a site keeps of the files it wrote: a
// record it accepts names no path that leaves the site, and reads back the
// same after it is written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "book/SiteRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CSiteRecord record;
    if (!record.Parse(text))
        return 0;
    for (const auto& [path, file] : record.m_files) {
        if (!CSiteRecord::IsSafePath(path))
            std::abort();
    }
    CSiteRecord again;
    if (!again.Parse(record.Format()) || again.m_files.size() != record.m_files.size() ||
        again.m_nKey != record.m_nKey)
        std::abort();
    return 0;
}
