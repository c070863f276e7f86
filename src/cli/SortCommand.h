#pragma once

#include <string>

#include "ProjectCommand.h"

// sort PROJECT PATH: sorts the node's direct children by its kind's rule,
// keeps them sorted after later imports, and saves.
class CSortCommand : public CNodeCommand
{
public:
    CSortCommand() : CNodeCommand(ANY_NODE) {}

    CLI::App* Register(CLI::App& parent) override;

private:
    int RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream& out,
              std::ostream& err) override;
};
