#pragma once

#include <atomic>

// What one import of the clang engine did, for a reader who measures it:
// with QUILLMATE_IMPORT_STATS=1 in the environment, Print writes one line
// to stderr.
class CClangImportStats
{
public:
    std::atomic<int> m_nUnits{0};      // shared units parsed, the first round's
    std::atomic<int> m_nLaterUnits{0}; // and the later rounds'
    std::atomic<int> m_nFiles{0};      // files handed to the compiler
    std::atomic<int> m_nOwnErrors{0};  // headers that kept their unit's view with its errors
    std::atomic<int> m_nAlone{0};      // files parsed by themselves
    std::atomic<int> m_nSources{0};    // of those, files that never share a unit

    void Print() const;
};
