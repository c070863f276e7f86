// Arbitrary bytes as a project's import settings file: what it understood is
// written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "project/ImportSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CImportSettings settings;
    std::string error;
    if (!CImportSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                settings, error))
        return 0;
    CImportSettings again;
    if (!CImportSettings::Parse(settings.Format(), again, error) || again != settings) {
        // Values are trimmed when read, so a value that survives a first read
        // survives the next one.
        __builtin_trap();
    }
    return 0;
}
