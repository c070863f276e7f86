#pragma once

#include <string>
#include <vector>

#include "CliCommand.h"

// parse FILE... [--json]: imports the files into a scratch chapter and prints
// what it holds; nothing is written. With --json the parser's log lines go
// to the error stream, so that the output is JSON alone.
class CParseCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::vector<std::string> m_vecFiles;
    bool m_bJson = false;
};
