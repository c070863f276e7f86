#include "CompileCommand.h"

#include <optional>

#include <CLI/CLI.hpp>

#include "CliBuildReport.h"
#include "CliSupport.h"
#include "build/BuildOperation.h"
#include "helpfiles/HelpCompiler.h"

CLI::App* CCompileCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "compile", "Write the help files, compile them into DocFiles/<project name>.chm and "
                   "check that every page is inside");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_option("--compiler", m_strCompiler,
                    "The help compiler: quillmate (our own) or chmcmd (Debian fp-utils); "
                    "without it, the one the project's settings name (help-compiler), our own "
                    "unless they name one")
        ->check(CLI::IsMember({"quillmate", "chmcmd"}));
    return sub;
}

int CCompileCommand::Execute(std::ostream& out, std::ostream& err)
{
    std::string model;
    if (!NativeToModelPath(m_strProject, model, err))
        return EXIT_FAILED;
    // Without --compiler, the one the project's settings name.
    std::optional<CHelpCompiler::ECompiler> told;
    CHelpCompiler::ECompiler compiler = CHelpCompiler::ECompiler::Own;
    if (CHelpCompiler::ParseCompiler(m_strCompiler, compiler))
        told = compiler;
    CCliBuildReport report(out, err);
    return CBuildOperation(report).Compile(model, told) ? EXIT_OK : EXIT_FAILED;
}
