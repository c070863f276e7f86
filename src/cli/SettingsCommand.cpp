#include "SettingsCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "NodeJson.h"
#include "project/QuillmateDoc.h"

CLI::App* CSettingsCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "settings", "Print the project's settings, or set its source root folder");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_option("--source-root", m_strSourceRoot,
                    "New source root folder (stored source paths are not rewritten)");
    return sub;
}

int CSettingsCommand::Execute(std::ostream& out, std::ostream& err)
{
    CQuillmateDoc doc;
    const bool bChange = !m_strSourceRoot.empty();
    if (bChange ? !OpenProjectForChange(m_strProject, doc, err)
                : !OpenProject(m_strProject, doc, err))
        return EXIT_FAILED;
    if (!m_strSourceRoot.empty()) {
        std::string sourceRoot;
        if (!NativeToModelPath(m_strSourceRoot, sourceRoot, err))
            return EXIT_USAGE;
        doc.SetSourceRoot(sourceRoot);
        if (!SaveProject(doc, err))
            return EXIT_FAILED;
    }
    const CNodeJson::Json project = CNodeJson::FromProject(doc)["project"];
    for (const auto& [key, value] : project.items())
        out << key << ": " << (value.is_string() ? value.get<std::string>() : value.dump()) << "\n";
    return EXIT_OK;
}
