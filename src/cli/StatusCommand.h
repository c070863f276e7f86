#pragma once

#include <string>

#include "ProjectCommand.h"

// status PROJECT [--json]: every page of the project with its node and state
// (new, current, edited, stale, missing, orphan, manual, blocked). Text: one line per
// page, "STATE  PATH  NODE", and for a stale page its declaration lines as
// generated then ("-") and now ("+"). JSON: {"pages": [{"path", "node",
// "state"}]}, the path relative to the documentation folder in this system's
// form, the node as the other commands take it (null for an orphan).
class CStatusCommand : public CProjectCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;

private:
    bool ChangesProject() const override { return false; }
    int Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err) override;

    bool m_bJson = false;
};
