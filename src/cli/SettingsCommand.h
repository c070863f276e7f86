#pragma once

#include <string>

#include "CliCommand.h"

// settings PROJECT [--source-root DIR]: prints the project's settings; with
// --source-root it first sets the source root folder and saves.
class CSettingsCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::string m_strSourceRoot;
};
