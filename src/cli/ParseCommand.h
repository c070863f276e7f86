#pragma once

#include <string>
#include <vector>

#include "CliCommand.h"
#include "ImportOptionArgs.h"

// parse FILE... [--json] [--engine E] [import options]: imports the files into
// a scratch chapter and prints what it holds; nothing is written. The clang
// engine reads them unless --engine compatible. With --json the log lines go
// to the error stream, so that the output is JSON alone.
class CParseCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

private:
    std::vector<std::string> m_vecFiles;
    bool m_bJson = false;
    CImportOptionArgs m_importArgs;
};
