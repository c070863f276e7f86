#include "NewCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "helpfiles/StarterPage.h"
#include "project/ImportSettings.h"
#include "project/QuillmateDoc.h"

CLI::App* CNewCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "new", "Create a project: the folder LOCATION/NAME holding NAME.qmp and NAME.lopt");
    sub->add_option("LOCATION", m_strLocation, "Existing folder that will hold the project folder")
        ->required();
    sub->add_option("NAME", m_strName, "Project name (also the name of its folder)")->required();
    sub->add_option("--source-root", m_strSourceRoot,
                    "Folder of the documented sources; source files inside it are stored "
                    "relative to it");
    m_importArgs.Register(*sub, true);
    m_importArgs.RegisterPageLanguage(*sub);
    return sub;
}

int CNewCommand::Execute(std::ostream& out, std::ostream& err)
{
    std::string location, name, sourceRoot;
    if (!NativeToModelPath(m_strLocation, location, err) || !ArgToModelText(m_strName, name, err))
        return EXIT_USAGE;
    // The document gives the source root its trailing backslash.
    if (!m_strSourceRoot.empty() && !NativeToModelPath(m_strSourceRoot, sourceRoot, err))
        return EXIT_USAGE;
    CImportSettings settings;
    // Set before Apply, so that clang is the default and a typed --engine replaces it.
    settings.m_nEngine = CImportSettings::ENGINE_CLANG;
    if (!m_importArgs.Apply(settings, err))
        return EXIT_USAGE;
    CQuillmateDoc doc;
    std::string error;
    if (!doc.OnNewDocument(location, name, sourceRoot, error)) {
        PrintError(err, error);
        return EXIT_FAILED;
    }
    if (!settings.SaveForProject(doc.GetProjectFilePath(), error)) {
        PrintError(err, error);
        return EXIT_FAILED;
    }
    // The project stands without it: a build writes it again.
    CStarterPage::WriteIfMissing(doc, false);
    out << ToNativeForDisplay(doc.GetPathName()) << "\n";
    return EXIT_OK;
}
