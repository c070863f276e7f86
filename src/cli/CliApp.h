#pragma once

#include <ostream>
#include <string>
#include <vector>

// The command line program: parses the arguments (without the program name)
// and runs one subcommand. Returns the process exit code.
class CCliApp
{
public:
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
