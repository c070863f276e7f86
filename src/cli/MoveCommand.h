#pragma once

#include <string>

#include "ProjectCommand.h"

// move-up / move-down PROJECT PATH: moves a node one place among its
// siblings (a node already first or last stays) and saves. The parent's
// children are no longer kept sorted afterwards.
class CMoveCommand : public CNodeCommand
{
public:
    explicit CMoveCommand(bool bUp) : CNodeCommand(ANY_NODE), m_bUp(bUp) {}

    CLI::App* Register(CLI::App& parent) override;

private:
    int RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream& out,
              std::ostream& err) override;

    bool m_bUp;
};
