#include "SettingsCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "NodeJson.h"
#include "project/ImportSettings.h"
#include "project/QuillmateDoc.h"

CLI::App* CSettingsCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "settings", "Print the project's settings, or set its source root folder");
    AddProjectArg(*sub);
    sub->add_option("--source-root", m_strSourceRoot,
                    "New source root folder (stored source paths are not rewritten)");
    m_importArgs.Register(*sub);
    m_importArgs.RegisterPageLanguage(*sub);
    return sub;
}

bool CSettingsCommand::ChangesProject() const
{
    return !m_strSourceRoot.empty() || m_importArgs.IsAnyGiven();
}

int CSettingsCommand::Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err)
{
    // A damaged settings file stops the command before anything is saved.
    CImportSettings settings;
    std::string error;
    if (!settings.ReadForProject(doc.GetProjectFilePath(), error)) {
        PrintError(err, CImportSettings::DescribeProjectFailure(doc.GetProjectFilePath(), error));
        return EXIT_FAILED;
    }
    if (!m_strSourceRoot.empty()) {
        std::string sourceRoot;
        if (!NativeToModelPath(m_strSourceRoot, sourceRoot, err))
            return EXIT_USAGE;
        doc.SetSourceRoot(sourceRoot);
        if (!SaveProject(doc, err))
            return EXIT_FAILED;
    }
    if (m_importArgs.IsAnyGiven()) {
        if (!m_importArgs.Apply(settings, err))
            return EXIT_USAGE;
        if (!settings.SaveForProject(doc.GetProjectFilePath(), error)) {
            PrintError(err, error);
            return EXIT_FAILED;
        }
    }
    const CNodeJson::Json project = CNodeJson::FromProject(doc)["project"];
    for (const auto& [key, value] : project.items())
        out << key << ": " << (value.is_string() ? value.get<std::string>() : value.dump()) << "\n";
    out << "engine: " << CImportSettings::EngineName(settings.m_nEngine) << "\n";
    if (!settings.m_clang.m_strStd.empty())
        out << "std: " << settings.m_clang.m_strStd << "\n";
    for (const std::string& dir : settings.m_clang.m_includeDirs)
        out << "include-dir: " << dir << "\n";
    for (const std::string& define : settings.m_clang.m_defines)
        out << "define: " << define << "\n";
    for (const std::string& package : settings.m_clang.m_packages)
        out << "pkg: " << package << "\n";
    if (!settings.m_clang.m_strCompileCommands.empty())
        out << "compile-commands: " << settings.m_clang.m_strCompileCommands << "\n";
    if (settings.m_clang.m_bPlainComments)
        out << "plain-comments: on\n";
    if (settings.m_optPageLanguage)
        out << "page-language: " << CImportSettings::PageLanguageName(*settings.m_optPageLanguage)
            << "\n";
    if (settings.m_nHelpCompiler != CImportSettings::HELP_COMPILER_QUILLMATE)
        out << "help-compiler: " << CImportSettings::HelpCompilerName(settings.m_nHelpCompiler)
            << "\n";
    return EXIT_OK;
}
