// Arbitrary bytes as a ".lopt" file read by CLocalOpt::Read: a failed read must
// keep the previous source root, and a successful one must take exactly the
// bytes of the record that follows a valid header.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/PlatformPath.h"
#include "project/LocalOpt.h"

namespace {

// One file in /tmp, made on construction and removed on destruction. Both spellings of its path
// are kept because stdio takes the native one and CLocalOpt::Read the model one.
struct CScratchFile
{
    std::string m_strNative;
    std::string m_strModel;

    CScratchFile()
    {
        char pattern[] = "/tmp/fuzz-lopt-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0 || !FromNativePath(pattern, m_strModel))
            std::abort();
        // Only the name is needed from here: each input opens the file again.
        close(fd);
        m_strNative = pattern;
    }
    ~CScratchFile() { std::remove(m_strNative.c_str()); }
};

std::uint32_t GetU32(const std::uint8_t* bytes)
{
    // Little-endian whatever the host's order: 9C F3 00 00 gives 0xF39C.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) |
           (static_cast<std::uint32_t>(bytes[3]) << 24);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so one file serves every input; "wb" empties it first, so no bytes of a longer
    // earlier input remain.
    static CScratchFile scratch;
    std::FILE* file = std::fopen(scratch.m_strNative.c_str(), "wb");
    if (file == nullptr)
        return 0;
    const bool bWritten = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !bWritten)
        return 0;

    CLocalOpt opt;
    opt.m_strSourceRoot = "sentinel";
    if (!opt.Read(scratch.m_strModel)) {
        if (opt.m_strSourceRoot != "sentinel")
            __builtin_trap();
        return 0;
    }

    // The size test comes first, so GetU32 never reads past the data, and the subtraction below
    // cannot wrap.
    if (size < 12 || GetU32(data) != 0xF39C || GetU32(data + 4) != 1)
        __builtin_trap();
    const std::uint32_t length = GetU32(data + 8);
    if (length > size - 12)
        __builtin_trap();
    std::string expected(reinterpret_cast<const char*>(data) + 12, length);
    // The text ends at the first NUL inside the record: length 5 over "ab\0cd" gives "ab".
    expected.resize(expected.find('\0') == std::string::npos ? expected.size()
                                                             : expected.find('\0'));
    if (opt.m_strSourceRoot != expected)
        __builtin_trap();
    return 0;
}
