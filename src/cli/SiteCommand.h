#pragma once

#include <ostream>
#include <string>

#include "CliCommand.h"

// site PROJECT [--out DIR]: writes the help files as helpfiles does, then the
// web help of the book into DIR (by default the folder Site beside the
// project file; never inside DocFiles), as CBuildOperation::Site does.
class CSiteCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::string m_strOut;
};
