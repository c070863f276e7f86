#include "ImportOptionArgs.h"

#include <filesystem>
#include <ostream>

#include <CLI/CLI.hpp>

#include "project/ImportSettings.h"

namespace {

// Folders and files are kept absolute: the settings outlive the folder the
// command ran in.
std::string Absolute(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // The error_code form reports failure instead of throwing, and the path then stays as typed.
    // Normalizing works on the text alone: from /a/b, the argument ../inc becomes /a/inc.
    return error ? path : absolute.lexically_normal().string();
}

} // namespace

void CImportOptionArgs::Register(CLI::App& app, bool bEngineOnly)
{
    m_pApp = &app;
    app.add_option("--engine", m_strEngine,
                   "Import engine: clang (the compiler's view) or compatible (the heuristic "
                   "parser of older projects)")
        ->check(CLI::IsMember({"clang", "compatible"}));
    if (bEngineOnly)
        return;
    app.add_option("--include-dir", m_includeDirs,
                   "Include folder for the clang engine (repeatable)");
    app.add_option("--define", m_defines,
                   "NAME or NAME=VALUE defined for the clang engine (repeatable)");
    app.add_option("--std", m_strStd, "Language standard for the clang engine (c++17, c11, ...)");
    app.add_option("--pkg", m_packages,
                   "pkg-config package whose include folders and defines the clang engine uses "
                   "(repeatable)");
    app.add_option("--compile-commands", m_strCompileCommands,
                   "compile_commands.json: a source takes its own flags, a header those of a unit "
                   "that includes it");
    app.add_option("--plain-comments", m_strPlainComments,
                   "on: a declaration without a doc comment takes the ordinary comment right "
                   "before or after it (off by default)")
        ->check(CLI::IsMember({"on", "off"}));
}

void CImportOptionArgs::RegisterPageLanguage(CLI::App& app)
{
    m_pApp = &app;
    app.add_option("--page-language", m_strPageLanguage,
                   "Language of the headings and placeholders of the pages the clang engine "
                   "generates, and of the book's starter page: zh or en")
        ->check(CLI::IsMember({"zh", "en"}));
    app.add_option("--help-compiler", m_strHelpCompiler,
                   "The compiler of the book for compile and build --chm: quillmate (our own, "
                   "the default) or chmcmd (Debian fp-utils)")
        ->check(CLI::IsMember({"quillmate", "chmcmd"}));
}

bool CImportOptionArgs::IsAnyGiven() const
{
    if (m_pApp == nullptr)
        return false;
    for (const char* name :
         {"--engine", "--include-dir", "--define", "--std", "--pkg", "--compile-commands",
          "--plain-comments", "--page-language", "--help-compiler"}) {
        try {
            if (m_pApp->count(name) > 0)
                return true;
        } catch (const CLI::OptionNotFound&) {
        }
    }
    return false;
}

bool CImportOptionArgs::Apply(CImportSettings& settings, std::ostream& err) const
{
    if (m_pApp == nullptr)
        return true;
    auto given = [this](const char* name) {
        try {
            return m_pApp->count(name) > 0;
        } catch (const CLI::OptionNotFound&) {
            return false;
        }
    };
    if (given("--engine") && !CImportSettings::ParseEngine(m_strEngine, settings.m_nEngine)) {
        err << "Error: unknown engine " << m_strEngine << " (clang or compatible)\n";
        return false;
    }
    if (given("--include-dir")) {
        settings.m_clang.m_includeDirs.clear();
        for (const std::string& dir : m_includeDirs)
            settings.m_clang.m_includeDirs.push_back(Absolute(dir));
    }
    if (given("--define"))
        settings.m_clang.m_defines = m_defines;
    if (given("--std"))
        settings.m_clang.m_strStd = m_strStd;
    if (given("--pkg"))
        settings.m_clang.m_packages = m_packages;
    if (given("--compile-commands"))
        settings.m_clang.m_strCompileCommands =
            m_strCompileCommands.empty() ? std::string() : Absolute(m_strCompileCommands);
    if (given("--plain-comments"))
        settings.m_clang.m_bPlainComments = m_strPlainComments == "on";
    if (given("--page-language")) {
        EPageLanguage language{};
        if (!CImportSettings::ParsePageLanguage(m_strPageLanguage, language)) {
            err << "Error: unknown page language " << m_strPageLanguage << " (zh or en)\n";
            return false;
        }
        settings.m_optPageLanguage = language;
    }
    if (given("--help-compiler") &&
        !CImportSettings::ParseHelpCompiler(m_strHelpCompiler, settings.m_nHelpCompiler)) {
        err << "Error: unknown help compiler " << m_strHelpCompiler << " (quillmate or chmcmd)\n";
        return false;
    }
    return true;
}
