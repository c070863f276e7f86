#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}
class CImportSettings;

// The import options that `parse` and `settings` share: --engine,
// --include-dir, --define, --std, --pkg, --compile-commands and
// --plain-comments. A list
// option given replaces the list (give it again for each element).
class CImportOptionArgs
{
public:
    // `bEngineOnly`: only --engine (for `new`).
    void Register(CLI::App& app, bool bEngineOnly = false);
    // --page-language and --help-compiler, for the commands that keep a
    // project's settings.
    void RegisterPageLanguage(CLI::App& app);
    bool IsAnyGiven() const;
    // Sets what was given; false (and a message on err) for a bad engine name.
    bool Apply(CImportSettings& settings, std::ostream& err) const;

private:
    CLI::App* m_pApp = nullptr;
    std::string m_strEngine;
    std::vector<std::string> m_includeDirs;
    std::vector<std::string> m_defines;
    std::string m_strStd;
    std::vector<std::string> m_packages;
    std::string m_strCompileCommands;
    std::string m_strPlainComments;
    std::string m_strPageLanguage;
    std::string m_strHelpCompiler;
};
