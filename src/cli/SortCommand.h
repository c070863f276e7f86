#pragma once

#include <string>

#include "CliCommand.h"

// sort PROJECT PATH: sorts the node's direct children by its kind's rule,
// keeps them sorted after later imports, and saves.
class CSortCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::string m_strPath;
};
