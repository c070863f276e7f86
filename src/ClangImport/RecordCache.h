#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

    bool Load(const std::string& modelPath, std::uint64_t key, SFileRecords& records) const;
    // Failing to store only costs the next import a parse.
    void Store(const std::string& modelPath, std::uint64_t key, const SFileRecords& records) const;

    // The entry's bytes, and reading them back (false: not an entry of this key).
    static std::string Encode(std::uint64_t key, const SFileRecords& records);
    static bool Decode(std::string_view bytes, std::uint64_t key, SFileRecords& records);

private:
    std::string EntryPath(const std::string& modelPath) const;

    std::string m_strFolder;
};
