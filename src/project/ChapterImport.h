#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/ImportFailure.h"

class CContTreeNodeManual;
class CImportSettings;
class CQuillmateDoc;
class CRunContext;
class CSourceReadAhead;

// Imports a chapter with the engine the project's settings file names: the
// compatible engine (the chapter's own ImportSources) when the file is
// absent or says so, the clang engine otherwise.
class CChapterImport
{
public:
    static std::vector<CImportFailure> Run(CQuillmateDoc& doc, CContTreeNodeManual& chapter);

    // The same with the settings given; `cacheFolder` (model form) may be
    // empty: nothing is cached. The run (its cancel request) and the sources
    // read ahead for it may be null.
    static std::vector<CImportFailure>
    RunWith(const CImportSettings& settings, CContTreeNodeManual& chapter,
            std::string_view sourceRoot, std::string_view cacheFolder,
            const CRunContext* pRun = nullptr, CSourceReadAhead* pReadAhead = nullptr);
};
