#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CliCommand.h"

// chapter set PROJECT PATH [--title T] [--doc FILE] [--file SRC]...: edits a
// chapter like the node property dialog (the files given replace its list),
// re-imports its sources and saves.
class CChapterSetCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    std::string m_strPath;
    std::optional<std::string> m_strTitle;
    std::optional<std::string> m_strDoc;
    std::vector<std::string> m_vecFiles;
};
