#include "book/ChmDirectoryWriter.h"

#include <algorithm>

#include "book/ChmContainer.h"

namespace {

constexpr std::size_t ITSP_SIZE = 0x54;
constexpr std::size_t PMGL_HEADER = 0x14;
constexpr std::size_t PMGI_HEADER = 0x08;
// A quick-reference hint for every fifth entry of a chunk (1 + 2^2).
constexpr std::uint32_t DENSITY = 2;
constexpr std::size_t QUICKREF_SPACING = 1 + (std::size_t{1} << DENSITY);
constexpr std::uint32_t NO_CHUNK = 0xFFFFFFFF;

void Put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Put64(std::string& bytes, std::size_t at, std::uint64_t value)
{
    Put32(bytes, at, static_cast<std::uint32_t>(value));
    Put32(bytes, at + 4, static_cast<std::uint32_t>(value >> 32));
}

void AppendEncInt(std::string& out, std::uint64_t value)
{
    char groups[10];
    int n = 0;
    do {
        groups[n++] = static_cast<char>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 1)
        out += static_cast<char>(groups[--n] | 0x80);
    out += groups[0];
}

// The room at a chunk's end for the entry count and the hints of n entries.
std::size_t TailSize(std::size_t nEntries)
{
    return 2 + 2 * (nEntries == 0 ? 0 : (nEntries - 1) / QUICKREF_SPACING);
}

// Entries packed into chunks of one kind: each chunk's entry bytes, where
// each entry starts, and the name of its first entry.
struct SPackedChunk
{
    std::string body;
    std::vector<std::size_t> starts;
    std::string firstName;
};

bool Pack(const std::vector<std::pair<std::string, std::string>>& entries, std::size_t nHeader,
          std::size_t nChunkSize, std::vector<SPackedChunk>& chunks, std::string& strError)
{
    for (const auto& [name, encoded] : entries) {
        if (nHeader + encoded.size() + TailSize(1) > nChunkSize) {
            strError = "a name is too long for a directory chunk: " + name;
            return false;
        }
        if (chunks.empty() || nHeader + chunks.back().body.size() + encoded.size() +
                                      TailSize(chunks.back().starts.size() + 1) >
                                  nChunkSize) {
            chunks.emplace_back();
            chunks.back().firstName = name;
        }
        SPackedChunk& chunk = chunks.back();
        chunk.starts.push_back(chunk.body.size());
        chunk.body += encoded;
    }
    return true;
}

// A chunk's bytes: its header as given, the entries, then from the end the
// entry count and the offset (from the first entry) of every fifth entry.
std::string FinishChunk(std::string header, const SPackedChunk& chunk, std::size_t nChunkSize)
{
    std::string bytes = std::move(header);
    Put32(bytes, 4, static_cast<std::uint32_t>(nChunkSize - bytes.size() - chunk.body.size()));
    bytes += chunk.body;
    bytes.resize(nChunkSize, '\0');
    const std::size_t nEntries = chunk.starts.size();
    bytes[nChunkSize - 2] = static_cast<char>(nEntries & 0xFF);
    bytes[nChunkSize - 1] = static_cast<char>((nEntries >> 8) & 0xFF);
    for (std::size_t m = 1; m * QUICKREF_SPACING < nEntries; ++m) {
        const std::size_t at = nChunkSize - 2 - 2 * m;
        const std::size_t offset = chunk.starts[m * QUICKREF_SPACING];
        bytes[at] = static_cast<char>(offset & 0xFF);
        bytes[at + 1] = static_cast<char>((offset >> 8) & 0xFF);
    }
    return bytes;
}

} // namespace

bool CChmDirectoryWriter::WriteDirectory(const std::vector<SChmEntry>& entries, std::string header,
                                         std::uint32_t nChunkSize, std::string& out,
                                         std::string& strError)
{
    std::vector<std::pair<std::string, std::string>> listed;
    listed.reserve(entries.size());
    for (const SChmEntry& entry : entries) {
        std::string encoded;
        AppendEncInt(encoded, entry.strName.size());
        encoded += entry.strName;
        AppendEncInt(encoded, entry.nSection);
        AppendEncInt(encoded, entry.nOffset);
        AppendEncInt(encoded, entry.nLength);
        listed.emplace_back(entry.strName, std::move(encoded));
    }
    std::vector<SPackedChunk> listing;
    if (!Pack(listed, PMGL_HEADER, nChunkSize, listing, strError))
        return false;
    if (listing.empty())
        listing.emplace_back();

    std::string chunks;
    const auto nListing = static_cast<std::uint32_t>(listing.size());
    std::vector<std::pair<std::string, std::uint32_t>> level;
    for (std::uint32_t i = 0; i < nListing; ++i) {
        std::string chunkHeader("PMGL", 4);
        chunkHeader.resize(PMGL_HEADER, '\0');
        Put32(chunkHeader, 0x0C, i == 0 ? NO_CHUNK : i - 1);
        Put32(chunkHeader, 0x10, i + 1 == nListing ? NO_CHUNK : i + 1);
        chunks += FinishChunk(std::move(chunkHeader), listing[i], nChunkSize);
        level.emplace_back(listing[i].firstName, i);
    }

    // Index levels over the listing until one chunk holds the whole level:
    // each entry names the first entry of a chunk of the level below.
    std::uint32_t nChunks = nListing;
    std::uint32_t nDepth = 1;
    std::uint32_t nRoot = NO_CHUNK;
    while (level.size() > 1) {
        std::vector<std::pair<std::string, std::string>> indexed;
        for (const auto& [name, nChunk] : level) {
            std::string encoded;
            AppendEncInt(encoded, name.size());
            encoded += name;
            AppendEncInt(encoded, nChunk);
            indexed.emplace_back(name, std::move(encoded));
        }
        std::vector<SPackedChunk> index;
        if (!Pack(indexed, PMGI_HEADER, nChunkSize, index, strError))
            return false;
        level.clear();
        for (const SPackedChunk& chunk : index) {
            std::string chunkHeader("PMGI", 4);
            chunkHeader.resize(PMGI_HEADER, '\0');
            chunks += FinishChunk(std::move(chunkHeader), chunk, nChunkSize);
            level.emplace_back(chunk.firstName, nChunks++);
        }
        ++nDepth;
        nRoot = level.back().second;
    }

    header.resize(ITSP_SIZE, '\0');
    Put32(header, 0x10, nChunkSize);
    Put32(header, 0x14, DENSITY);
    Put32(header, 0x18, nDepth);
    Put32(header, 0x1C, nRoot);
    Put32(header, 0x20, 0);
    Put32(header, 0x24, nListing - 1);
    Put32(header, 0x2C, nChunks);
    out = std::move(header) + chunks;
    return true;
}

bool CChmDirectoryWriter::Rewrite(const CChmContainer& book, const Renamer& rename,
                                  std::string& out, std::string& strError)
{
    std::vector<SChmEntry> entries = book.GetEntries();
    for (SChmEntry& entry : entries)
        entry.strName = rename(entry.strName);
    return Rewrite(book, std::move(entries), out, strError);
}

bool CChmDirectoryWriter::Rewrite(const CChmContainer& book, std::vector<SChmEntry> entries,
                                  std::string& out, std::string& strError)
{
    const CChmContainer::SLayout& layout = book.GetLayout();
    const std::string& bytes = book.GetBytes();
    std::stable_sort(entries.begin(), entries.end(), [](const SChmEntry& a, const SChmEntry& b) {
        return CChmContainer::CompareNames(a.strName, b.strName) < 0;
    });

    std::string directory;
    if (!WriteDirectory(entries, bytes.substr(layout.nDirectoryOffset, ITSP_SIZE),
                        layout.nChunkSize, directory, strError))
        return false;

    out.clear();
    out.reserve(bytes.size() + directory.size());
    out.append(bytes, 0, layout.nDirectoryOffset);
    out += directory;
    out.append(bytes, layout.nContentOffset, std::string::npos);
    // One compiler writes the first identifier twice; libmspack then refuses
    // the book.
    std::string identifiers = out.substr(0, 0x38);
    CChmContainer::SetHeaderIdentifiers(identifiers);
    out.replace(0, 0x38, identifiers);
    Put64(out, 0x50, directory.size());
    if (layout.nVersion == 3)
        Put64(out, 0x58, layout.nDirectoryOffset + directory.size());
    Put64(out, layout.nHeaderSection0 + 8, out.size());
    return true;
}
