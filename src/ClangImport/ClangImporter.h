#pragma once

#include <string>
#include <vector>

#include "ClangImport/ClangOptions.h"
#include "ClangImport/CompileFlags.h"
#include "ClangImport/ImportRecords.h"
#include "ClangImport/RecordCache.h"

// The clang engine: reads a chapter's files, takes each one's records from
// the cache when its bytes and options are unchanged, and parses the others
// in parallel, one libclang index per thread: headers that share their
// options together (CClangGroupParser), the rest one by one.
class CClangImporter
{
public:
    // `cacheFolder` (native) may be empty: nothing is kept.
    CClangImporter(const SClangOptions& options, std::string cacheFolder);

    // False when libclang cannot be had (GetProblems says why). Otherwise the
    // problems with the options (a package pkg-config does not know, ...)
    // are in GetProblems and the import goes on without them.
    bool Prepare();
    const std::vector<std::string>& GetProblems() const { return m_problems; }

    // One record per path (model form, absolute), in the same order.
    std::vector<SFileRecords> ParseFiles(const std::vector<std::string>& modelPaths);

    // How many files the last ParseFiles handed to the compiler.
    int GetParsedCount() const { return m_nParsed; }

    // At most this many threads parse (0: one per core).
    void SetThreadLimit(unsigned limit) { m_nThreadLimit = limit; }

private:
    SClangOptions m_options;
    CCompileFlags m_flags;
    CRecordCache m_cache;
    std::vector<std::string> m_problems;
    int m_nParsed = 0;
    unsigned m_nThreadLimit = 0;
};
