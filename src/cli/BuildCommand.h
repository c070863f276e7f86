#pragma once

#include <string>

#include "CliCommand.h"

// build PROJECT [--chm [--compiler quillmate|chmcmd]] [--site]: import every chapter, generate the
// pages of the whole tree, write the help files, save; with --chm then compile and check the help
// book as compile does; with --site then write the web help as site does (CBuildOperation).
class CBuildCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::string m_strProject;
    bool m_bCompile = false;
    bool m_bSite = false;
    std::string m_strCompiler; // empty: the one the project's settings name
};
