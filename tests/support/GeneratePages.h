#pragma once

#include <string>

#include "model/ContTreeNode.h"
#include "model/PageGeneration.h"
#include "model/PageWriter.h"

// One generation run over node's subtree into a documentation folder (its
// model path), its writer finished: what the generate command does without
// its banners and build state.
inline bool GeneratePages(CContTreeNode& node, const std::string& docFilesFolder)
{
    CPageWriter writer(docFilesFolder, CPageWriter::PANE_GENERATE_DOC);
    CPageGeneration generation(writer);
    const bool bGenerated = generation.Generate(node);
    writer.Finish();
    return bGenerated;
}
