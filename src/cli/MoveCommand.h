#pragma once

#include <string>

#include "CliCommand.h"

// move-up / move-down PROJECT PATH: moves a node one place among its
// siblings (a node already first or last stays) and saves. The parent's
// children are no longer kept sorted afterwards.
class CMoveCommand : public CCliCommand
{
public:
    explicit CMoveCommand(bool bUp) : m_bUp(bUp) {}

    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    bool m_bUp;
    std::string m_strProject;
    std::string m_strPath;
};
