#pragma once

#include <string>

#include "CliCommand.h"

// helpfiles PROJECT: writes the help project, contents and index files into
// the project's DocFiles folder. The project itself is not changed.
class CHelpFilesCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
};
