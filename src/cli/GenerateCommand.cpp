/*
 * Writes the pages of one subtree and then saves the project. The node lookup comes before any
 * page is written, so a wrong path changes nothing.
 */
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
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_option("PATH", m_strPath, "Node path of the subtree (default: the whole tree)");
    return sub;
}

int CGenerateCommand::Execute(std::ostream& out, std::ostream& err)
{
    CQuillmateDoc doc;
    if (!OpenProjectForChange(m_strProject, doc, err))
        return EXIT_FAILED;
    int nExitCode = EXIT_OK;
    // Without PATH the member stays empty, and the empty path names the root, hence the whole
    // tree.
    CContTreeNode* node = FindNodeArg(doc, m_strPath, nExitCode, err);
    if (node == nullptr)
        return nExitCode;

    CCliLogSink log(out, err);
    const bool bGenerated = CContentsCommands::GenerateDocuments(&doc, node);
    // The page times of what was written are saved even when a page failed.
    const bool bSaved = SaveProject(doc, err);
    // Both results were stored beforehand, so && cannot skip the save.
    return bGenerated && bSaved ? EXIT_OK : EXIT_FAILED;
}
