#pragma once

#include <string>

#include "CliCommand.h"

// status PROJECT [--json]: every page of the project with its node and state
// (new, current, edited, stale, missing, orphan, manual, blocked). Text: one line per
// page, "STATE  PATH  NODE", and for a stale page its declaration lines as
// generated then ("-") and now ("+"). JSON: {"pages": [{"path", "node",
// "state"}]}, the path relative to the documentation folder in this system's
// form, the node as the other commands take it (null for an orphan).
class CStatusCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    bool m_bJson = false;
};
