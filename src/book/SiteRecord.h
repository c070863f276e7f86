#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AtomicFile.h"

// What the last writing of a site left in the site's folder: the key of
// everything it was made from, the lines it reported, and every file it
// wrote with the hash of its bytes and its stamp just after the write. Only
// the files named here are ever replaced or removed by the next writing.
//
// A text file, one item a line: "quillmate-site 1", "key HEX", "msg TEXT"
// and "file HASH SIZE MTIME PATH" (HASH and the key in hex, SIZE and MTIME in
// decimal, PATH relative to the site with "/" separators).
class CSiteRecord
{
public:
    static constexpr const char* FILE_NAME = ".quillmate-site";

    struct SFile
    {
        std::uint64_t nHash = 0;
        SFileStamp stamp;
    };

    std::uint64_t m_nKey = 0;
    std::vector<std::string> m_messages;
    std::map<std::string, SFile> m_files;

    // False, with nothing kept, for text that is not a whole record, and for
    // one naming a path that could reach out of the site ("..", absolute,
    // empty components).
    bool Parse(std::string_view text);
    std::string Format() const;

    // Whether `path` is relative and stays inside the folder it is taken in.
    static bool IsSafePath(std::string_view path);
};
