#include "GenerateCommand.h"

#include <CLI/CLI.hpp>

#include "CliLogSink.h"
#include "CliSupport.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CGenerateCommand::Register(CLI::App& parent)
{
    CLI::App* sub =
        parent.add_subcommand("generate", "Generate the class and function pages and save");
    AddProjectArg(*sub);
    AddPathArg(*sub, "Node path of the subtree (default: the whole tree)");
    return sub;
}

int CGenerateCommand::RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream& out,
                            std::ostream& err)
{
    CCliLogSink log(out, err);
    const bool bGenerated = CContentsCommands::GenerateDocuments(&doc, &node);
    // The page times of what was written are saved even when a page failed.
    return SaveAndReport(doc, err, bGenerated);
}
