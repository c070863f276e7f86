#pragma once

#include <string>
#include <vector>

#include "CliCommand.h"

// chapter add PROJECT TITLE [--under PATH] [--doc FILE] [--file SRC]...:
// inserts a chapter (at the top level, or as the last child of the chapter
// PATH), imports its sources and saves.
class CChapterAddCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::string m_strTitle;
    std::string m_strUnder;
    std::string m_strDoc;
    std::vector<std::string> m_vecFiles;
};
