#include "TreeCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "NodeJson.h"
#include "TreePrinter.h"
#include "project/QuillmateDoc.h"

CLI::App* CTreeCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand("tree", "Print the contents tree");
    AddProjectArg(*sub);
    sub->add_flag("--json", m_bJson, "Print {\"project\": {...}, \"root\": NODE} as JSON");
    return sub;
}

int CTreeCommand::Run(CQuillmateDoc& doc, std::ostream& out, std::ostream&)
{
    if (m_bJson)
        out << CNodeJson::FromProject(doc).dump(2) << "\n";
    else
        CTreePrinter::Print(out, *doc.GetRoot());
    return EXIT_OK;
}
