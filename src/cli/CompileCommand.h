#pragma once

#include <string>

#include "ProjectCommand.h"

// compile PROJECT: writes the help files (as helpfiles does), compiles them
// with chmcmd into DocFiles/<project name>.chm and checks that every page is
// in the book. The project itself is not changed.
class CCompileCommand : public CProjectCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;

private:
    int Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err) override;
};
