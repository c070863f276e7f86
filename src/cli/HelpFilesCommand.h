#pragma once

#include <string>

#include "ProjectCommand.h"

// helpfiles PROJECT: writes the help project, contents and index files into
// the project's DocFiles folder. The project itself is not changed.
class CHelpFilesCommand : public CProjectCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;

private:
    int Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err) override;
};
