#pragma once

#include <string>

#include "ImportOptionArgs.h"
#include "ProjectCommand.h"

// settings PROJECT [--source-root DIR] [import options]: prints the project's
// settings; with --source-root it first sets the source root folder and
// saves, with an import option (--engine, --include-dir, ...) it first
// writes the project's import settings file.
class CSettingsCommand : public CProjectCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;

private:
    bool ChangesProject() const override;
    int Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err) override;

    std::string m_strSourceRoot;
    CImportOptionArgs m_importArgs;
};
