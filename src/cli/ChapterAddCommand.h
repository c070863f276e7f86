#pragma once

#include <string>
#include <vector>

#include "ProjectCommand.h"

// chapter add PROJECT TITLE [--under PATH] [--doc FILE] [--file SRC]...:
// inserts a chapter (at the top level, or as the last child of the chapter
// PATH), imports its sources and saves.
class CChapterAddCommand : public CProjectCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;

private:
    int Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err) override;

    std::string m_strTitle;
    std::string m_strUnder;
    std::string m_strDoc;
    std::vector<std::string> m_vecFiles;
};
