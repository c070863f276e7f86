#pragma once

#include <string>

#include "CliCommand.h"
#include "ImportOptionArgs.h"

// settings PROJECT [--source-root DIR] [import options]: prints the project's
// settings; with --source-root it first sets the source root folder and
// saves, with an import option (--engine, --include-dir, ...) it first
// writes the project's import settings file.
class CSettingsCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::string m_strSourceRoot;
    CImportOptionArgs m_importArgs;
};
