#pragma once

#include <string>

#include "CliCommand.h"

// compile PROJECT: writes the help files (as helpfiles does), compiles them
// with chmcmd into DocFiles/<project name>.chm and checks that every page is
// in the book (CBuildOperation). The project itself is not changed.
class CCompileCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
};
