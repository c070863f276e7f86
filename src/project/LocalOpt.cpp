/*
 * Keeps one string, the source root, in a small binary file and reads it back. The record is an
 * 8-byte header, made of two 32-bit numbers stored lowest byte first, followed by the string in
 * the form WriteFileString gives it. Write builds the record through a memory stream and hands the
 * finished bytes to SafeWriteFile. Read loads the file, checks both header numbers and parses the
 * string through a stream over the loaded bytes. The two must agree on layout, so a change in one
 * needs its match in the other.
 */
#include "project/LocalOpt.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/TextRecord.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"
#include "project/SafeFileWrite.h"

namespace {

constexpr std::uint32_t LOCAL_OPT_MAGIC = 0xF39C;
constexpr std::uint32_t LOCAL_OPT_VERSION = 1;

// Shifts instead of copying memory, so the file is the same whatever the byte order of the
// machine: 0xF39C is stored as 9C F3 00 00.
void PutU32(unsigned char* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t GetU32(const unsigned char* bytes)
{
    std::uint32_t value = 0;
    // Starts at the highest byte, the reverse of PutU32: 9C F3 00 00 builds up as 0, 0, 0xF3 and
    // then 0xF39C.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

bool CLocalOpt::Write(std::string_view path) const
{
    if (path.empty())
        return false;
    // The record is made in memory and then replaces the old file whole, so a
    // failed or interrupted save never leaves a damaged options file behind.
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    if (memory == nullptr)
        return false;
    unsigned char header[8];
    PutU32(header, LOCAL_OPT_MAGIC);
    PutU32(header + 4, LOCAL_OPT_VERSION);
    bool bOk = std::fwrite(header, 1, sizeof header, memory) == sizeof header;
    bOk = bOk && WriteFileString(memory, m_strSourceRoot);
    // The memory stream fills in buffer and size for certain only once it is flushed or closed, so
    // they are not used before this line. fclose stands first in the condition so that it also
    // runs when a write has failed.
    bOk = std::fclose(memory) == 0 && bOk;
    // The size is given because the header contains zero bytes, at which a plain C string would
    // end.
    const std::string bytes(buffer != nullptr ? buffer : "", size);
    std::free(buffer);
    std::string strError;
    return bOk && SafeWriteFile(path, bytes, strError);
}

bool CLocalOpt::Read(std::string_view path, std::string* pstrReason)
{
    if (path.empty())
        return false;
    std::string data;
    EReadFailure failure = EReadFailure::none;
    if (!ReadBinaryFile(path, data, MAX_FILE_BYTES, &failure)) {
        if (pstrReason != nullptr)
            *pstrReason = DescribeReadFailure(failure, MAX_FILE_BYTES);
        return false;
    }
    // The header check below reads bytes 0 to 7, so a shorter file is turned away here, with no
    // reason given.
    if (data.size() < 8)
        return false;
    const auto* header = reinterpret_cast<const unsigned char*>(data.data());
    if (GetU32(header) != LOCAL_OPT_MAGIC || GetU32(header + 4) != LOCAL_OPT_VERSION)
        return false;
    // The stream reads straight from the storage of data, which must stay alive and unchanged
    // until fclose.
    std::FILE* file = fmemopen(data.data(), data.size(), "rb");
    if (file == nullptr)
        return false;
    std::fseek(file, 8, SEEK_SET);
    // ReadFileString leaves the text alone when the record is cut short.
    std::string root;
    bool bOk = ReadFileString(file, root);
    std::fclose(file);
    if (bOk)
        m_strSourceRoot = std::move(root);
    return bOk;
}
