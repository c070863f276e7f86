#pragma once

#include <string>

#include "ProjectCommand.h"

// check PROJECT PATH on|off: sets or clears the check mark of a chapter, class
// or function, as the class lists' check boxes do, and saves. A node without
// the mark is left out of the pages and the help files.
class CCheckCommand : public CNodeCommand
{
public:
    CCheckCommand() : CNodeCommand(ANY_NODE) {}

    CLI::App* Register(CLI::App& parent) override;

private:
    int RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream& out,
              std::ostream& err) override;

    std::string m_strState;
};
