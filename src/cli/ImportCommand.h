#pragma once

#include <optional>
#include <string>

#include "CliCommand.h"

// import PROJECT [PATH]: parses the sources of the chapter PATH, or of every
// chapter (parents before children), rebuilds their class and function
// nodes and saves.
class CImportCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::optional<std::string> m_strPath;
};
