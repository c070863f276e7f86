#include "CompileCommand.h"

#include <CLI/CLI.hpp>

#include "CliLogSink.h"
#include "CliSupport.h"
#include "InterruptGuard.h"
#include "helpfiles/HelpCompiler.h"
#include "helpfiles/StarterPage.h"
#include "platform/LogSink.h"
#include "project/QuillmateDoc.h"

CLI::App* CCompileCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "compile", "Write the help files, compile them with chmcmd (Debian fp-utils) into "
                   "DocFiles/<project name>.chm and check that every page is inside");
    AddProjectArg(*sub);
    return sub;
}

int CCompileCommand::Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err)
{
    CCliLogSink log(out, err);
    CInterruptGuard interrupt;
    if (!CStarterPage::WriteIfMissing(doc))
        return EXIT_FAILED;
    return CHelpCompiler::CompileProject(doc, LogText) ? EXIT_OK : EXIT_FAILED;
}
