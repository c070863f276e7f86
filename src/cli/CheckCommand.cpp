/*
 * Sets or clears the mark of a single node and saves; the parser has already limited the state to
 * two words, so Execute only has to find the node, turn down the root and pass on a boolean.
 */
#include "CheckCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CCheckCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "check", "Check a node (its pages and help entries are written) or uncheck it, and save");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_option("PATH", m_strPath, "Node path of the chapter, class or function")->required();
    // IsMember compares exactly, so "ON" is a usage error and Execute can take whatever is not
    // "on" as "off".
    sub->add_option("STATE", m_strState, "on or off")
        ->required()
        ->check(CLI::IsMember({"on", "off"}));
    return sub;
}

int CCheckCommand::Execute(std::ostream& out, std::ostream& err)
{
    (void)out;
    CQuillmateDoc doc;
    if (!OpenProject(m_strProject, doc, err))
        return EXIT_FAILED;
    int nExitCode = EXIT_OK;
    // FindNodeArg rather than FindChapterArg, because classes and functions can be marked too.
    CContTreeNode* node = FindNodeArg(doc, m_strPath, nExitCode, err);
    if (node == nullptr)
        return nExitCode;
    if (node == doc.GetRoot()) {
        err << "quillmate-cli: the root has no check mark; name a chapter, class or function\n";
        return EXIT_FAILED;
    }
    CContentsCommands::SetCheck(doc, *node, m_strState == "on");
    return SaveProject(doc, err) ? EXIT_OK : EXIT_FAILED;
}
