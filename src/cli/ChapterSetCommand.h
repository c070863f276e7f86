#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ProjectCommand.h"

// chapter set PROJECT PATH [--title T] [--doc FILE] [--file SRC]...: edits a
// chapter like the node property dialog (the files given replace its list),
// re-imports its sources and saves.
class CChapterSetCommand : public CNodeCommand
{
public:
    CChapterSetCommand() : CNodeCommand(CHAPTER) {}

    CLI::App* Register(CLI::App& parent) override;

private:
    int RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream& out,
              std::ostream& err) override;

    std::optional<std::string> m_strTitle;
    std::optional<std::string> m_strDoc;
    std::vector<std::string> m_vecFiles;
};
