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
        "compile", "Write the help files, compile them into DocFiles/<project name>.chm and "
                   "check that every page is inside");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_option("--compiler", m_strCompiler,
                    "The help compiler: quillmate (our own, the default) or chmcmd (Debian "
                    "fp-utils)")
        ->check(CLI::IsMember({"quillmate", "chmcmd"}));
    return sub;
}

int CCompileCommand::Execute(std::ostream& out, std::ostream& err)
{
    CQuillmateDoc doc;
    if (!OpenProject(m_strProject, doc, err))
        return EXIT_FAILED;
    CCliLogSink log(out, err);
    CInterruptGuard interrupt;
    if (!CStarterPage::WriteIfMissing(doc))
        return EXIT_FAILED;
    CHelpCompiler::ECompiler compiler = CHelpCompiler::ECompiler::Own;
    CHelpCompiler::ParseCompiler(m_strCompiler, compiler);
    return CHelpCompiler::CompileProject(doc, LogText, compiler) ? EXIT_OK : EXIT_FAILED;
}
