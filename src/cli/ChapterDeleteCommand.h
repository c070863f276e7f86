#pragma once

#include <string>

#include "CliCommand.h"

// chapter delete PROJECT PATH: deletes a chapter with everything below it
// and saves.
class CChapterDeleteCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::string m_strPath;
};
