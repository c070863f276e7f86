#pragma once

#include <string>

#include "ProjectCommand.h"

// tree PROJECT [--json]: prints the contents tree, as text or as JSON with
// the project's settings.
class CTreeCommand : public CProjectCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;

private:
    bool ChangesProject() const override { return false; }
    int Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err) override;

    bool m_bJson = false;
};
