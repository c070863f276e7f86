#include "SiteCommand.h"

#include <CLI/CLI.hpp>

#include "CliBuildReport.h"
#include "CliSupport.h"
#include "build/BuildOperation.h"

CLI::App* CSiteCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "site", "Write the help files, then the book as a static web site (web help)");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_option("--out", m_strOut,
                    "The site's folder (default: Site beside the project file; not inside "
                    "DocFiles)");
    return sub;
}

int CSiteCommand::Execute(std::ostream& out, std::ostream& err)
{
    std::string model;
    if (!NativeToModelPath(m_strProject, model, err))
        return EXIT_FAILED;
    CCliBuildReport report(out, err);
    std::vector<std::string> brokenLinks;
    const bool bOk = CBuildOperation(report).Site(model, m_strOut, brokenLinks);
    for (const std::string& line : brokenLinks)
        err << line << '\n';
    return bOk ? EXIT_OK : EXIT_FAILED;
}
