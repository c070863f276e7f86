#include "BuildCommand.h"

#include <CLI/CLI.hpp>

#include "CliBuildReport.h"
#include "CliSupport.h"
#include "build/BuildOperation.h"
#include "helpfiles/HelpCompiler.h"

CLI::App* CBuildCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "build", "Import every chapter, generate all pages, write the help files and save");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_flag("--chm", m_bCompile,
                  "Then compile the help files into DocFiles/<project name>.chm (as compile "
                  "does)");
    sub->add_option("--compiler", m_strCompiler,
                    "The help compiler of --chm: quillmate (our own) or chmcmd (Debian "
                    "fp-utils); without it, the one the project's settings name "
                    "(help-compiler), our own unless they name one")
        ->check(CLI::IsMember({"quillmate", "chmcmd"}));
    sub->add_flag("--site", m_bSite,
                  "Then write the web help into Site beside the project file (as site does)");
    return sub;
}

int CBuildCommand::Execute(std::ostream& out, std::ostream& err)
{
    std::string model;
    if (!NativeToModelPath(m_strProject, model, err))
        return EXIT_FAILED;
    CHelpCompiler::ECompiler compiler = CHelpCompiler::ECompiler::Own;
    CCliBuildReport report(out, err);
    CBuildOperation build(report);
    // Without --compiler, the one the project's settings name.
    if (CHelpCompiler::ParseCompiler(m_strCompiler, compiler))
        build.SetCompiler(compiler);
    if (!build.Build(model, m_bCompile))
        return EXIT_FAILED;
    if (!m_bSite)
        return EXIT_OK;
    std::vector<std::string> brokenLinks;
    const bool bOk = CBuildOperation(report).Site(model, std::string(), brokenLinks);
    for (const std::string& line : brokenLinks)
        err << line << '\n';
    return bOk ? EXIT_OK : EXIT_FAILED;
}
