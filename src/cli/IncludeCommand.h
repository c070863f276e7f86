#pragma once

#include <string>

#include "ProjectCommand.h"

// include PROJECT PATH SRC on|off: sets or clears the include flag of one
// listed source file of a chapter and saves. Like the file list's check box
// it does not import; run import to apply it.
class CIncludeCommand : public CNodeCommand
{
public:
    CIncludeCommand() : CNodeCommand(CHAPTER) {}

    CLI::App* Register(CLI::App& parent) override;

private:
    int RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream& out,
              std::ostream& err) override;

    std::string m_strSource;
    std::string m_strState;
};
