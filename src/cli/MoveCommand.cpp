#include "MoveCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CMoveCommand::Register(CLI::App& parent)
{
    CLI::App* sub =
        m_bUp
            ? parent.add_subcommand("move-up", "Move a node one place towards the front and save")
            : parent.add_subcommand("move-down", "Move a node one place towards the back and save");
    AddProjectArg(*sub);
    AddPathArg(*sub, "Node path of the node to move")->required();
    return sub;
}

int CMoveCommand::RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream&, std::ostream& err)
{
    if (m_bUp)
        CContentsCommands::MoveUp(doc, node);
    else
        CContentsCommands::MoveDown(doc, node);
    return SaveAndReport(doc, err);
}
