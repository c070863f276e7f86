#pragma once

#include <string>

#include "CliCommand.h"
#include "ImportOptionArgs.h"

// new LOCATION NAME [--source-root DIR] [--engine E]: creates the folder
// LOCATION/NAME with a new, empty project in it and prints the project file's
// path. The project imports with the clang engine (its settings file says
// so) unless --engine compatible, which writes no settings file.
class CNewCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strLocation;
    std::string m_strName;
    std::string m_strSourceRoot;
    CImportOptionArgs m_importArgs;
};
