#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

    // The fingerprint of a compile: the help project's text, the hashes of
    // the contents and index files' bytes (HashBytes), `files`
    // (CChmStaging::GetFilesHash) and the compiler with its environment.
    static std::uint64_t Fingerprint(std::string_view hhp, std::uint64_t hhc, std::uint64_t hhk,
                                     std::uint64_t files, std::string_view environment);

    // True when the record in the model folder `docFiles` holds `fingerprint`
    // and the book at the model path `book` is the one recorded.
    static bool IsCurrent(const std::string& docFiles, const std::string& book,
                          std::uint64_t fingerprint);
    // Records a good compile that began at `startNs` (nanoseconds since the
    // epoch) of files whose latest time is `newestNs`, or removes the record
    // when that is too close to the start.
    static void Write(const std::string& docFiles, const std::string& book,
                      std::uint64_t fingerprint, std::int64_t newestNs, std::int64_t startNs);
    static void Remove(const std::string& docFiles);
};
