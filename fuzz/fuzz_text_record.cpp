// Feeds arbitrary bytes to both text record readers: neither may read outside
// the data, and a failed read must leave the text as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/TextRecord.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    CArchive ar(bytes);
    try {
        while (ar.Remaining() > 0) {
            std::string text;
            ReadArchiveString(ar, text);
        }
    } catch (const CArchiveException&) {
    }

    std::string copy(bytes);
    std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
    if (file == nullptr)
        return 0;
    for (;;) {
        std::string text = "sentinel";
        if (!ReadFileString(file, text)) {
            if (text != "sentinel")
                __builtin_trap();
            break;
        }
        if (text.size() > size)
            __builtin_trap();
    }
    std::fclose(file);
    return 0;
}
