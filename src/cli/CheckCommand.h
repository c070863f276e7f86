#pragma once

#include <string>

#include "CliCommand.h"

// check PROJECT PATH on|off: sets or clears the check mark of a chapter, class
// or function, as the class lists' check boxes do, and saves. A node without
// the mark is left out of the pages and the help files.
class CCheckCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::string m_strPath;
    std::string m_strState;
};
