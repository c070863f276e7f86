/*
 * Opens the project for reading, has CHelpFiles write the help files and turns its result into the
 * exit code.
 */
#include "HelpFilesCommand.h"

#include <CLI/CLI.hpp>

#include "CliLogSink.h"
#include "CliSupport.h"
#include "helpfiles/HelpFiles.h"
#include "project/QuillmateDoc.h"

CLI::App* CHelpFilesCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "helpfiles", "Write the .hhp, .hhc and .hhk files into the DocFiles folder");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    return sub;
}

int CHelpFilesCommand::Execute(std::ostream& out, std::ostream& err)
{
    CQuillmateDoc doc;
    if (!OpenProject(m_strProject, doc, err))
        return EXIT_FAILED;
    // Installed only after opening, because opening errors are printed directly on `err`.
    CCliLogSink log(out, err);
    return CHelpFiles::Generate(doc) ? EXIT_OK : EXIT_FAILED;
}
