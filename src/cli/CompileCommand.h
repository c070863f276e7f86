#pragma once

#include <string>

#include "CliCommand.h"

// compile PROJECT [--compiler quillmate|chmcmd]: writes the help files (as
// helpfiles does), compiles them into DocFiles/<project name>.chm (with our
// own writer, or chmcmd; unless told, the one the project's settings name)
// and checks that every page is in the book (CBuildOperation). The project
// itself is not changed.
class CCompileCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::string m_strCompiler; // empty: the one the project's settings name
};
