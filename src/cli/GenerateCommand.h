#pragma once

#include <string>

#include "CliCommand.h"

// generate PROJECT [PATH]: writes the pages of the subtree PATH (default: the
// whole tree) where the page tracking allows it, and saves the new page times.
class CGenerateCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::string m_strPath;
};
