#include "BuildCommand.h"

#include <CLI/CLI.hpp>

#include "CliBuildReport.h"
#include "CliSupport.h"
#include "build/BuildOperation.h"

CLI::App* CBuildCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "build", "Import every chapter, generate all pages, write the help files and save");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_flag("--chm", m_bCompile,
                  "Then compile the help files into DocFiles/<project name>.chm (as compile "
                  "does)");
    return sub;
}

int CBuildCommand::Execute(std::ostream& out, std::ostream& err)
{
    std::string model;
    if (!NativeToModelPath(m_strProject, model, err))
        return EXIT_FAILED;
    CCliBuildReport report(out, err);
    return CBuildOperation(report).Build(model, m_bCompile) ? EXIT_OK : EXIT_FAILED;
}
