#pragma once

#include <string_view>
#include <vector>

#include "model/ImportFailure.h"

class CContTreeNodeManual;
class CRunContext;
class IImportEngine;

// A chapter's import through a record engine: the found marks cleared, the
// listed C and C++ files (relative ones below the source root) handed to the
// engine, its records merged, then what no file mentions any more swept
// and the children sorted where asked. Files of other kinds are named in the
// Log as skipped. As with the compatible engine, a file that cannot be read
// is a failure and stops the sweep.
class CRecordImport
{
public:
    // The run's cancel request (if given) stops it between its steps.
    static std::vector<CImportFailure> Run(CContTreeNodeManual& chapter, IImportEngine& engine,
                                           std::string_view sourceRoot,
                                           const CRunContext* pRun = nullptr);
};
