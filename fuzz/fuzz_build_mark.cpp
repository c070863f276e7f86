// Arbitrary bytes as a build's mark and as the list of sources read ahead:
// decoding refuses what it cannot read, and what it accepts encodes back to
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ClangImport/SourceReadAhead.h"
#include "project/BuildMark.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CBuildMark mark;
    if (CBuildMark::Decode(bytes, mark) && mark.Encode() != bytes)
        __builtin_trap();
    std::vector<std::string> paths;
    if (CSourceReadAhead::DecodeList(bytes, paths) && CSourceReadAhead::EncodeList(paths) != bytes)
        __builtin_trap();
    return 0;
}
