#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ClangImport/ImportRecords.h"

// What the clang engine recorded for each file, kept in a folder beside the
// project so that a file whose bytes and compiler options are unchanged is
// not parsed again. One file per source; a damaged or foreign entry is a miss.
class CRecordCache
{
public:
    explicit CRecordCache(std::string nativeFolder) : m_strFolder(std::move(nativeFolder)) {}

    // The key of a file: its bytes and the options it is parsed with.
    static std::uint64_t MakeKey(std::string_view text, std::string_view options);
    // The same key in two steps: what depends on the bytes alone, then the
    // key of bytes of that digest and size with these options.
    static std::uint64_t TextDigest(std::string_view text);
    static std::uint64_t KeyOf(std::uint64_t digest, std::size_t size, std::string_view options);

    bool Load(const std::string& modelPath, std::uint64_t key, SFileRecords& records) const;
    // Failing to store only costs the next import a parse.
    void Store(const std::string& modelPath, std::uint64_t key, const SFileRecords& records) const;

    // The entry's bytes, and reading them back (false: not an entry of this key).
    static std::string Encode(std::uint64_t key, const SFileRecords& records);
    static bool Decode(std::string_view bytes, std::uint64_t key, SFileRecords& records);

    // The mark a chapter's import leaves once its records are merged: the key
    // of all its files together (`filesKey`), the fingerprint of the chapter
    // the merge left, and the Log text the merge wrote (in its pieces). An
    // import of the same files into a chapter that still has that
    // fingerprint merges nothing, and writes that text again.
    bool LoadChapterMark(std::uint64_t filesKey, std::uint64_t chapter,
                         const std::vector<std::string>& paths,
                         std::vector<std::string>& log) const;
    void StoreChapterMark(std::uint64_t filesKey, std::uint64_t chapter,
                          const std::vector<std::string>& paths,
                          const std::vector<std::string>& log) const;
    static std::string EncodeMark(std::uint64_t filesKey, std::uint64_t chapter,
                                  const std::vector<std::string>& paths,
                                  const std::vector<std::string>& log);
    // False unless the mark is of these keys and paths.
    static bool DecodeMark(std::string_view bytes, std::uint64_t filesKey, std::uint64_t chapter,
                           const std::vector<std::string>& paths, std::vector<std::string>& log);

    // Largest entry read back; a larger one is a miss.
    static constexpr std::size_t MAX_ENTRY_BYTES = std::size_t{256} << 20;

private:
    static std::string EntryName(const std::string& modelPath);
    static std::string MarkName(const std::vector<std::string>& paths);
    // Entries of the folder, opened as ReadFolderEntry/WriteFolderEntry do:
    // no link followed, no special file opened. False for an entry that is
    // not there, is empty or cannot be read whole.
    bool ReadWhole(const std::string& name, std::string& bytes) const;
    void WriteWhole(const std::string& name, const std::string& bytes) const;

    std::string m_strFolder;
};
