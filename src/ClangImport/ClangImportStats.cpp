#include "ClangImport/ClangImportStats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void CClangImportStats::Print() const
{
    const char* on = std::getenv("QUILLMATE_IMPORT_STATS");
    if (on == nullptr || std::strcmp(on, "1") != 0)
        return;
    std::fprintf(stderr,
                 "units %d, files %d, parsed alone %d (sources %d), later-round units %d, "
                 "kept with their own errors %d\n",
                 m_nUnits.load(), m_nFiles.load(), m_nAlone.load(), m_nSources.load(),
                 m_nLaterUnits.load(), m_nOwnErrors.load());
}
