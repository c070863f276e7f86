#pragma once

#include <optional>
#include <string>

#include "ProjectCommand.h"

// import PROJECT [PATH]: parses the sources of the chapter PATH, or of every
// chapter (parents before children), rebuilds their class and function
// nodes and saves.
class CImportCommand : public CProjectCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;

private:
    int Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err) override;

    std::optional<std::string> m_strPath;
};
