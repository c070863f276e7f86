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
    AddProjectArg(*sub);
    return sub;
}

int CHelpFilesCommand::Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err)
{
    CCliLogSink log(out, err);
    return CHelpFiles::Generate(doc) ? EXIT_OK : EXIT_FAILED;
}
