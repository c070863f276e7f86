// Arbitrary bytes as the placing file beside a page record: every piece it
// yields formats back to a piece that yields the same entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/PageRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& [path, entry] : CPageRecord::ParsePlacing(bytes)) {
        const auto again = CPageRecord::ParsePlacing(CPageRecord::FormatPlacing(path, entry));
        if (again.size() != 1 || again[0].first != path ||
            again[0].second.nBytesHash != entry.nBytesHash ||
            again[0].second.vecDeclarations != entry.vecDeclarations ||
            again[0].second.vecSources != entry.vecSources)
            std::abort();
    }
    return 0;
}
