#pragma once

#include <string>

#include "CliCommand.h"

class CBuildMark;
class CHelpCompiler;
class COutputRecorder;

// build PROJECT [--chm] [--site]: import every chapter, generate the pages of
// the whole tree, write the help files, save; with --chm then compile and
// check the help book as compile does; with --site then write the web help as
// site does.
class CBuildCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    int Build(std::ostream& out, std::ostream& err);
    // Compiles; a compile that finds the book current has its output kept in
    // the mark, which is then stored with the inputs as they are after it.
    bool CompileAndMark(CHelpCompiler& compiler, CBuildMark& mark, COutputRecorder& recorder);
    void StoreMark(CBuildMark& mark) const;

    std::string m_strProject;
    bool m_bCompile = false;
    bool m_bSite = false;
};
