#include "CompileCommand.h"

#include <CLI/CLI.hpp>

#include "CliBuildReport.h"
#include "CliSupport.h"
#include "build/BuildOperation.h"

CLI::App* CCompileCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "compile", "Write the help files, compile them with chmcmd (Debian fp-utils) into "
                   "DocFiles/<project name>.chm and check that every page is inside");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    return sub;
}

int CCompileCommand::Execute(std::ostream& out, std::ostream& err)
{
    std::string model;
    if (!NativeToModelPath(m_strProject, model, err))
        return EXIT_FAILED;
    CCliBuildReport report(out, err);
    return CBuildOperation(report).Compile(model) ? EXIT_OK : EXIT_FAILED;
}
