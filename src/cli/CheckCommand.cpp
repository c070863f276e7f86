#include "CheckCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CCheckCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "check", "Check a node (its pages and help entries are written) or uncheck it, and save");
    AddProjectArg(*sub);
    AddPathArg(*sub, "Node path of the chapter, class or function")->required();
    sub->add_option("STATE", m_strState, "on or off")
        ->required()
        ->check(CLI::IsMember({"on", "off"}));
    return sub;
}

int CCheckCommand::RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream&, std::ostream& err)
{
    if (&node == doc.GetRoot()) {
        err << "quillmate-cli: the root has no check mark; name a chapter, class or function\n";
        return EXIT_FAILED;
    }
    CContentsCommands::SetCheck(doc, node, m_strState == "on");
    return SaveAndReport(doc, err);
}
