/*
 * Serves both move-up and move-down: the flag given to the constructor picks the subcommand that
 * Register adds and the direction in which Execute moves. Execute opens, finds, moves and saves in
 * that order, and returns early when opening or finding fails.
 */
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
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_option("PATH", m_strPath, "Node path of the node to move")->required();
    return sub;
}

int CMoveCommand::Execute(std::ostream& out, std::ostream& err)
{
    (void)out;
    CQuillmateDoc doc;
    if (!OpenProjectForChange(m_strProject, doc, err))
        return EXIT_FAILED;
    int nExitCode = EXIT_OK;
    CContTreeNode* node = FindNodeArg(doc, m_strPath, nExitCode, err);
    if (node == nullptr)
        return nExitCode;
    if (m_bUp)
        CContentsCommands::MoveUp(doc, *node);
    else
        CContentsCommands::MoveDown(doc, *node);
    // Reached whether or not the node had room to move, so a node already first still leads to a
    // save.
    return SaveProject(doc, err) ? EXIT_OK : EXIT_FAILED;
}
