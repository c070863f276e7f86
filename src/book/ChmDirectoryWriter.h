#pragma once

#include <functional>
#include <string>
#include <vector>

#include "book/ChmEntry.h"

class CChmContainer;

// Writes a compiled book again with a new directory: the entries renamed,
// sorted as the format requires (CChmContainer::CompareNames), packed into
// listing chunks with their quick-reference hints, an index tree over them
// when there is more than one, and the header's "first listing chunk" 0. The
// container header gets the format's two identifiers (one compiler writes the
// first twice). The headers' other fields and the content sections are copied
// unchanged; only the sizes and offsets that follow from the new directory
// change.
class CChmDirectoryWriter
{
public:
    // The stored name an entry gets in the new book.
    using Renamer = std::function<std::string(const std::string& storedName)>;

    // The new book's bytes in `out`; false with `strError` when the entries
    // cannot be written (a name too long for a chunk).
    static bool Rewrite(const CChmContainer& book, const Renamer& rename, std::string& out,
                        std::string& strError);
    // The same with the new directory's entries given whole (any order).
    static bool Rewrite(const CChmContainer& book, std::vector<SChmEntry> entries, std::string& out,
                        std::string& strError);

    // The directory alone: the 0x54-byte directory header (from `header`,
    // its counts and chunk numbers set) and the chunks, for `entries` in
    // the order given.
    static bool WriteDirectory(const std::vector<SChmEntry>& entries, std::string header,
                               std::uint32_t nChunkSize, std::string& out, std::string& strError);
};
