#pragma once

#include <string>

#include "CliCommand.h"

// include PROJECT PATH SRC on|off: sets or clears the include flag of one
// listed source file of a chapter and saves. Like the file list's check box
// it does not import; run import to apply it.
class CIncludeCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::string m_strPath;
    std::string m_strSource;
    std::string m_strState;
};
