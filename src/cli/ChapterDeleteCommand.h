#pragma once

#include <string>

#include "ProjectCommand.h"

// chapter delete PROJECT PATH: deletes a chapter with everything below it
// and saves.
class CChapterDeleteCommand : public CNodeCommand
{
public:
    CChapterDeleteCommand() : CNodeCommand(CHAPTER) {}

    CLI::App* Register(CLI::App& parent) override;

private:
    int RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream& out,
              std::ostream& err) override;
};
