#pragma once

#include <string>

#include "CliCommand.h"

// tree PROJECT [--json]: prints the contents tree, as text or as JSON with
// the project's settings.
class CTreeCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    bool m_bJson = false;
};
