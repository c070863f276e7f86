#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the last good compile of a book took in, kept in DocFiles beside the
// book: a fingerprint of the help files, of the names, sizes and times of
// every file the book holds, and of the compiler's locale, and the size and
// time of the book it made. A compile whose fingerprint is the recorded one,
// with the book still as it was made, has nothing to do.
//
// A file whose time is not safely before the compile began could change again
// within the same tick of a coarse clock without its time telling: the record
// keeps a hash of its bytes too, and a compile finds the book current only
// while the file still holds them.
class CBookRecord
{
public:
    static constexpr const char* FILE_NAME = ".quillmate-book";
    // Times closer than this to the compile's start are not trusted: file
    // systems keep times in steps of up to two seconds.
    static constexpr std::int64_t RACY_NS = std::int64_t{2} * 1000000000;

    // A file of DocFiles (path relative to it, native) and a hash of its bytes.
    struct SFileHash
    {
        std::string strPath;
        std::uint64_t nHash = 0;
        bool operator==(const SFileHash&) const = default;
    };
    // Hashes the bytes of each of `files` in the model folder `docFiles`;
    // false when one cannot be read.
    static bool HashFiles(const std::string& docFiles, std::vector<SFileHash>& files);

    // The fingerprint of a compile: the help project's text, the hashes of
    // the contents and index files' bytes (HashBytes), `files`
    // (CChmStaging::GetFilesHash) and the compiler with its environment.
    static std::uint64_t Fingerprint(std::string_view hhp, std::uint64_t hhc, std::uint64_t hhk,
                                     std::uint64_t files, std::string_view environment);

    // True when the record in the model folder `docFiles` holds `fingerprint`,
    // the book at the model path `book` is the one recorded and every file
    // recorded with its hash still holds those bytes.
    static bool IsCurrent(const std::string& docFiles, const std::string& book,
                          std::uint64_t fingerprint);
    // Records a good compile, with `racy` the files too new for their times
    // to tell a change (hashed as the book took them in).
    static void Write(const std::string& docFiles, const std::string& book,
                      std::uint64_t fingerprint, const std::vector<SFileHash>& racy);
    static void Remove(const std::string& docFiles);
};
