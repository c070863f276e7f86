#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/ChmEntry.h"

// The container of a compiled help book (.chm), read from its bytes with
// every offset, length and count checked against what is there.
//
// The directory is read chunk by chunk from its first chunk to its last, in
// file order: the header's "first listing chunk" field (which one compiler
// writes wrong) and the chunks' own links are never followed, so neither a
// wrong field nor a chunk that names itself can hide entries or loop. An
// object of the compressed section is unpacked with libmspack's LZX decoder,
// handed the container's own entries for its control data, so libmspack never
// walks the directory either.
//
// A damaged or crafted book is refused when it is loaded or when an object is
// read; nothing here reads outside the bytes, divides by a field or runs
// longer than the bytes are long.
class CChmContainer
{
public:
    // Objects larger than this are not unpacked: far above any real page, far
    // below what would exhaust memory.
    static constexpr std::uint64_t MAX_OBJECT_BYTES = std::uint64_t{256} << 20;
    // Books larger than this are not read at all.
    static constexpr std::uint64_t MAX_BOOK_BYTES = std::uint64_t{2} << 30;

    // Where the parts of the container lie, for a rewrite of its directory.
    struct SLayout
    {
        std::uint32_t nVersion = 0;
        std::uint64_t nHeaderSection0 = 0;
        std::uint64_t nDirectoryOffset = 0;
        std::uint64_t nDirectoryLength = 0;
        std::uint64_t nContentOffset = 0;
        std::uint32_t nChunkSize = 0;
        std::uint32_t nDensity = 0;
    };

    // The reason Load gives for bytes that are not a book at all (as against
    // a damaged one).
    static constexpr const char* NOT_A_BOOK = "not a compiled help file";

    CChmContainer();
    ~CChmContainer();
    CChmContainer(const CChmContainer&) = delete;
    CChmContainer& operator=(const CChmContainer&) = delete;

    // Reads the headers and the whole directory. False when the bytes are not
    // a book or the book is damaged; `strError` then says what is wrong (in
    // English, for a developer: the caller says "damaged" to the user).
    bool Load(std::string bytes, std::string& strError);
    bool LoadFile(const std::string& nativePath, std::string& strError);

    // Every entry, in directory order.
    const std::vector<SChmEntry>& GetEntries() const { return m_entries; }
    // The entry stored under `name` (ASCII letters in any case), or null.
    const SChmEntry* Find(std::string_view name) const;
    // The bytes of an entry's object. False when they cannot be had (the
    // book is damaged there); `bytes` is then empty.
    bool Read(const SChmEntry& entry, std::string& bytes) const;

    // Damage that Load passed over to keep the rest of the book: directory
    // chunks that are no directory chunk (their entries are lost), and
    // listings whose names are out of order (a name changed).
    std::size_t GetLostChunks() const { return m_nLostChunks; }
    bool HasDisorderedNames() const { return m_bDisordered; }
    // True when the entry's place in its section does not fit its
    // neighbours: the objects of a section lie end to end (or one object
    // under several names), so an entry that starts inside another one or
    // leaves a gap has a damaged section, offset or length, as may the entry
    // before the break.
    // Its bytes may be another object's or a part of its own. An entry of a
    // section that does not exist is suspect too (and cannot be read).
    bool IsSuspect(const SChmEntry& entry) const;

    const std::string& GetBytes() const { return m_bytes; }
    const SLayout& GetLayout() const { return m_layout; }

    // The order of names in a directory: bytes compared with ASCII letters
    // folded to lower case (as the readers' index searches compare them).
    static int CompareNames(std::string_view a, std::string_view b);

    // Sets the two identifiers of the container header (its first 0x38
    // bytes) to the format's own.
    static void SetHeaderIdentifiers(std::string& header);

    // Reads one ENCINT (7 bits a byte, most significant first) at `at`,
    // advancing it; false when it runs past `end` or beyond 64 bits.
    static bool ReadEncInt(std::string_view bytes, std::size_t& at, std::size_t end,
                           std::uint64_t& value);

private:
    bool ReadHeaders(std::string& strError);
    bool ReadDirectory(std::string& strError);
    bool ReadCompressed(const SChmEntry& entry, std::string& bytes) const;
    void FindSuspects();

    std::string m_bytes;
    SLayout m_layout;
    std::vector<SChmEntry> m_entries;
    // Indexes into m_entries, by CompareNames.
    std::vector<std::size_t> m_sorted;
    // By place in m_entries.
    std::vector<bool> m_suspect;
    std::size_t m_nLostChunks = 0;
    bool m_bDisordered = false;

    struct SDecoder;
    std::unique_ptr<SDecoder> m_pDecoder;
};
