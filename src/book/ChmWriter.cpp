#include "book/ChmWriter.h"

#include <algorithm>

#include "book/ChmContainer.h"
#include "book/ChmDirectoryWriter.h"
#include "book/LzxCompressor.h"

namespace {

constexpr std::size_t ITSF_SIZE = 0x60;
constexpr std::size_t HEADER_SECTION0_SIZE = 0x18;
constexpr std::size_t ITSP_SIZE = 0x54;
constexpr std::uint32_t CHUNK_SIZE = 0x1000;
constexpr std::size_t RESET_TABLE_HEADER = 0x28;

constexpr const char* SECTION_PREFIX = "::DataSpace/Storage/MSCompressed/";
constexpr const char* LZX_GUID = "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}";

void Append16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Append32(std::string& out, std::uint32_t value)
{
    Append16(out, value & 0xFFFF);
    Append16(out, value >> 16);
}

void Append64(std::string& out, std::uint64_t value)
{
    Append32(out, static_cast<std::uint32_t>(value));
    Append32(out, static_cast<std::uint32_t>(value >> 32));
}

void Put64(std::string& bytes, std::size_t at, std::uint64_t value)
{
    std::string le;
    Append64(le, value);
    bytes.replace(at, 8, le);
}

// An ASCII text as UTF-16LE.
std::string Utf16(std::string_view ascii)
{
    std::string out;
    for (char c : ascii)
        Append16(out, static_cast<unsigned char>(c));
    return out;
}

// The names of the two sections, each a counted UTF-16 string with a
// terminator, after the file's length in 16-bit words and the count.
std::string NameList()
{
    std::string body;
    for (std::string_view name :
         {std::string_view("Uncompressed"), std::string_view("MSCompressed")}) {
        Append16(body, static_cast<std::uint32_t>(name.size()));
        body += Utf16(name);
        Append16(body, 0);
    }
    std::string out;
    Append16(out, static_cast<std::uint32_t>((body.size() + 4) / 2));
    Append16(out, 2);
    return out + body;
}

std::string ControlData(std::uint32_t nResetFrames)
{
    std::string out;
    Append32(out, 6); // 32-bit words that follow
    out += "LZXC";
    Append32(out, 2); // sizes in frames
    Append32(out, nResetFrames);
    Append32(out, CLzxCompressor::WINDOW_SIZE / CLzxCompressor::FRAME_SIZE);
    // Windows per reset: one reader multiplies its reset count by it.
    Append32(out, 1);
    Append32(out, 0);
    return out;
}

std::string ResetTable(const CLzxCompressor::SStream& stream)
{
    std::string out;
    Append32(out, 2);
    Append32(out, static_cast<std::uint32_t>(stream.frameOffsets.size()));
    Append32(out, 8);
    Append32(out, RESET_TABLE_HEADER);
    Append64(out, stream.nUncompressed);
    Append64(out, stream.bytes.size());
    Append64(out, CLzxCompressor::FRAME_SIZE);
    for (std::uint64_t offset : stream.frameOffsets)
        Append64(out, offset);
    return out;
}

std::string ItspHeader(std::uint32_t nLanguage)
{
    // {5D02926A-212E-11D0-9DF9-00A0C922E6EC}
    static constexpr unsigned char GUID[16] = {0x6A, 0x92, 0x02, 0x5D, 0x2E, 0x21, 0xD0, 0x11,
                                               0x9D, 0xF9, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC};
    std::string out("ITSP", 4);
    Append32(out, 1);
    Append32(out, ITSP_SIZE);
    Append32(out, 0x0A);
    out.resize(0x28, '\0'); // the chunk fields: the directory writer's
    Append32(out, 0xFFFFFFFF);
    out.resize(0x30, '\0');
    Append32(out, nLanguage);
    out.append(reinterpret_cast<const char*>(GUID), 16);
    Append32(out, ITSP_SIZE);
    Append32(out, 0xFFFFFFFF);
    Append32(out, 0xFFFFFFFF);
    Append32(out, 0xFFFFFFFF);
    return out;
}

} // namespace

void CChmWriter::Add(std::string name, std::string bytes)
{
    m_files.push_back({std::move(name), std::move(bytes)});
}

bool CChmWriter::Write(std::string& out, std::string& strError)
{
    std::vector<SChmEntry> entries;
    entries.reserve(m_files.size() + 6);
    std::size_t nTotal = 0;
    for (const SFile& file : m_files)
        nTotal += file.bytes.size();
    std::string section;
    section.reserve(nTotal);
    for (SFile& file : m_files) {
        entries.push_back({file.strName, 1, section.size(), file.bytes.size()});
        section += file.bytes;
        std::string().swap(file.bytes);
    }
    const CLzxCompressor::SStream stream = CLzxCompressor::Compress(section, m_nThreads);
    std::string().swap(section);

    // The stored section: the compressed stream last, its small files first.
    const std::string prefix = SECTION_PREFIX;
    std::string stored;
    auto store = [&](std::string name, const std::string& bytes) {
        entries.push_back({std::move(name), 0, stored.size(), bytes.size()});
        stored += bytes;
    };
    store("::DataSpace/NameList", NameList());
    store(prefix + "ControlData", ControlData(CLzxCompressor::RESET_FRAMES));
    std::string span;
    Append64(span, stream.nUncompressed);
    store(prefix + "SpanInfo", span);
    store(prefix + "Transform/List", Utf16(LZX_GUID));
    store(prefix + "Transform/" + LZX_GUID + "/InstanceData/ResetTable", ResetTable(stream));
    store(prefix + "Content", stream.bytes);

    std::sort(entries.begin(), entries.end(), [](const SChmEntry& a, const SChmEntry& b) {
        return CChmContainer::CompareNames(a.strName, b.strName) < 0;
    });
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (CChmContainer::CompareNames(entries[i - 1].strName, entries[i].strName) == 0) {
            strError = "a name is given twice: " + entries[i].strName;
            return false;
        }
    }
    std::string directory;
    if (!CChmDirectoryWriter::WriteDirectory(entries, ItspHeader(m_nLanguage), CHUNK_SIZE,
                                             directory, strError))
        return false;

    out.clear();
    out.reserve(ITSF_SIZE + HEADER_SECTION0_SIZE + directory.size() + stored.size());
    out += "ITSF";
    Append32(out, 3);
    Append32(out, ITSF_SIZE);
    Append32(out, 1);
    Append32(out, 0); // time stamp: none, so that the same files give the same book
    Append32(out, m_nLanguage);
    out.resize(0x38, '\0');
    CChmContainer::SetHeaderIdentifiers(out);
    Append64(out, ITSF_SIZE);
    Append64(out, HEADER_SECTION0_SIZE);
    Append64(out, ITSF_SIZE + HEADER_SECTION0_SIZE);
    Append64(out, directory.size());
    Append64(out, ITSF_SIZE + HEADER_SECTION0_SIZE + directory.size());
    Append32(out, 0x01FE);
    Append32(out, 0);
    const std::size_t nFileSizeAt = out.size();
    Append64(out, 0);
    Append32(out, 0);
    Append32(out, 0);
    out += directory;
    out += stored;
    Put64(out, nFileSizeAt, out.size());
    return true;
}
