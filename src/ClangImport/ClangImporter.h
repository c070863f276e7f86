#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClangImport/ClangOptions.h"
#include "ClangImport/CompileFlags.h"
#include "ClangImport/ImportRecords.h"
#include "ClangImport/RecordCache.h"

class CSourceReadAhead;

// The clang engine: reads a chapter's files, takes each one's records from
// the cache when its bytes and options are unchanged, and parses the others
// in parallel, one libclang index per thread: headers that share their
// options together (CClangGroupParser), the rest one by one.
class CClangImporter
{
public:
    // `cacheFolder` (native) may be empty: nothing is kept.
    CClangImporter(const SClangOptions& options, std::string cacheFolder);

    // Reads the options. The problems with them (a package pkg-config does
    // not know, ...) are in GetProblems and the import goes on without them.
    void Prepare();
    // The sources read ahead for the run (not owned; null: none), which the
    // import takes its files from and tells what each chapter read.
    void SetReadAhead(CSourceReadAhead* pReadAhead) { m_pReadAhead = pReadAhead; }
    const std::vector<std::string>& GetProblems() const { return m_problems; }

    // One record per path (model form, absolute), in the same order. libclang
    // is loaded only when a file is not in the cache. `nChapter`, when not 0,
    // is the fingerprint of the chapter the records are for: when the files
    // are unchanged since an import whose merge left the chapter so
    // (NoteMerged), IsUnchanged says so, the records hold only the paths and
    // read results, and GetMergeLog what that merge wrote to the Log.
    std::vector<SFileRecords> ParseFiles(const std::vector<std::string>& modelPaths,
                                         std::uint64_t nChapter = 0);
    bool IsUnchanged() const { return m_bUnchanged; }
    // The key of these files together as ParseFiles makes it for a chapter
    // mark (their paths, bytes and options), without parsing or the cache;
    // false when a file cannot be read.
    bool KeyFiles(const std::vector<std::string>& modelPaths, std::uint64_t& filesKey);
    const std::vector<std::string>& GetMergeLog() const { return m_mergeLog; }
    // The records of the last ParseFiles are merged: the chapter has this
    // fingerprint now, and the merge wrote this to the Log.
    void NoteMerged(std::uint64_t nChapter, const std::vector<std::string>& mergeLog);

    // True when the last ParseFiles had files to parse and libclang could not
    // be had: their records are empty; GetLibraryError says why.
    bool LacksLibrary() const { return m_bLacksLibrary; }
    static const std::string& GetLibraryError();

    // How many files the last ParseFiles handed to the compiler.
    int GetParsedCount() const { return m_nParsed; }

    // At most this many threads parse (0: one per core).
    void SetThreadLimit(unsigned limit) { m_nThreadLimit = limit; }

private:
    CSourceReadAhead* m_pReadAhead = nullptr;
    // Reads a file (or takes it from the reading ahead) and makes its key;
    // a REGULAR_READ_ result.
    int ReadAndKey(const std::string& modelPath, std::string& text, std::string& nativePath,
                   std::vector<std::string>& args, std::uint64_t& key, int& nErrno) const;
    static std::uint64_t AddToFilesKey(std::uint64_t filesKey, const std::string& modelPath,
                                       std::uint64_t key);

    SClangOptions m_options;
    CCompileFlags m_flags;
    CRecordCache m_cache;
    std::vector<std::string> m_problems;
    int m_nParsed = 0;
    bool m_bLacksLibrary = false;
    bool m_bUnchanged = false;
    // Every file was read, and those that needed it parsed: a chapter mark
    // may be left.
    bool m_bMarkable = false;
    std::uint64_t m_nFilesKey = 0;
    std::vector<std::string> m_markPaths;
    std::vector<std::string> m_mergeLog;
    unsigned m_nThreadLimit = 0;
};
