#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

// What the last good compile of a book took in, kept in DocFiles beside the
// book: a fingerprint of the help files, of the names, sizes and times of
// every file the book holds, and of the compiler's locale, and the size and
// time of the book it made. A compile whose fingerprint is the recorded one,
// with the book still as it was made, has nothing to do.
//
// A file whose time is not safely before the compile began could change again
// within the same tick of a coarse clock without its time telling; such a
// compile writes no record, so the next one compiles again.
class CBookRecord
{
public:
    static constexpr const char* FILE_NAME = ".quillmate-book";

    using Stamps = std::map<std::string, std::pair<std::uint64_t, std::int64_t>>;

    static std::uint64_t Fingerprint(std::string_view hhp, std::string_view hhc,
                                     std::string_view hhk, const Stamps& stamps,
                                     std::string_view environment);

    // True when the record in the model folder `docFiles` holds `fingerprint`
    // and the book at the model path `book` is the one recorded.
    static bool IsCurrent(const std::string& docFiles, const std::string& book,
                          std::uint64_t fingerprint);
    // Records a good compile that began at `startNs` (nanoseconds since the
    // epoch), or removes the record when a stamp is too close to it.
    static void Write(const std::string& docFiles, const std::string& book,
                      std::uint64_t fingerprint, const Stamps& stamps, std::int64_t startNs);
    static void Remove(const std::string& docFiles);
};
