#pragma once

#include <string>
#include <vector>

#include "ClangImport/ImportRecords.h"

// An import engine that turns a chapter's files into plain records, which
// CRecordMerge then puts into the tree. (The compatible engine, the
// declaration parser, fills the tree as it reads and is run by the chapter's
// own ImportSources.)
class IImportEngine
{
public:
    virtual ~IImportEngine() = default;
    // False when the engine cannot run at all; `problems` says why, and also
    // holds what it will run without (English lines for the Log).
    virtual bool Prepare(std::vector<std::string>& problems) = 0;
    // One record per path (model form, absolute), in the same order. False
    // when files had to be parsed and the engine found it cannot run after
    // all (`problems` says why): then nothing of `records` may be used.
    virtual bool ParseFiles(const std::vector<std::string>& paths,
                            std::vector<SFileRecords>& records,
                            std::vector<std::string>& problems) = 0;
};
