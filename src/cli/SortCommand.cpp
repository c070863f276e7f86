#include "SortCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CSortCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand("sort", "Sort a node's direct children and save");
    AddProjectArg(*sub);
    AddPathArg(*sub, "Node path of the node (\"\" for the top level)")->required();
    return sub;
}

int CSortCommand::RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream&, std::ostream& err)
{
    CContentsCommands::SortChildren(doc, node);
    return SaveAndReport(doc, err);
}
