#pragma once

#include <string>

#include "ProjectCommand.h"

// generate PROJECT [PATH]: writes the pages of the subtree PATH (default: the
// whole tree) where the page tracking allows it, and saves the new page times.
class CGenerateCommand : public CNodeCommand
{
public:
    CGenerateCommand() : CNodeCommand(ANY_NODE) {}

    CLI::App* Register(CLI::App& parent) override;

private:
    int RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream& out,
              std::ostream& err) override;
};
