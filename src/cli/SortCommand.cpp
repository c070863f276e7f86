/*
 * Opens the project for change, finds the node the path argument names, sorts its direct children
 * through CContentsCommands and saves. A failure at any step returns before the save.
 */
#include "SortCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CSortCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand("sort", "Sort a node's direct children and save");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_option("PATH", m_strPath, "Node path of the node (\"\" for the top level)")
        ->required();
    return sub;
}

int CSortCommand::Execute(std::ostream& out, std::ostream& err)
{
    (void)out;
    CQuillmateDoc doc;
    if (!OpenProjectForChange(m_strProject, doc, err))
        return EXIT_FAILED;
    // Returned as FindNodeArg left it when no node is found, so that case can have an exit code
    // other than EXIT_FAILED.
    int nExitCode = EXIT_OK;
    CContTreeNode* node = FindNodeArg(doc, m_strPath, nExitCode, err);
    if (node == nullptr)
        return nExitCode;
    CContentsCommands::SortChildren(doc, *node);
    return SaveProject(doc, err) ? EXIT_OK : EXIT_FAILED;
}
