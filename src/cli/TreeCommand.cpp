/*
 * Opens the project and writes its contents tree to the output stream, as JSON from CNodeJson
 * indented by two spaces or as text from CTreePrinter. Nothing is saved, and EXIT_FAILED is
 * returned only when the project does not open.
 */
#include "TreeCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "NodeJson.h"
#include "TreePrinter.h"
#include "project/QuillmateDoc.h"

CLI::App* CTreeCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand("tree", "Print the contents tree");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_flag("--json", m_bJson, "Print {\"project\": {...}, \"root\": NODE} as JSON");
    return sub;
}

int CTreeCommand::Execute(std::ostream& out, std::ostream& err)
{
    CQuillmateDoc doc;
    if (!OpenProject(m_strProject, doc, err))
        return EXIT_FAILED;
    if (m_bJson)
        out << CNodeJson::FromProject(doc).dump(2) << "\n";
    else
        CTreePrinter::Print(out, *doc.GetRoot());
    return EXIT_OK;
}
