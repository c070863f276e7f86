#pragma once

#include <ostream>

namespace CLI {
class App;
}

// Exit codes of quillmate-cli.
enum
{
    EXIT_OK = 0,
    EXIT_FAILED = 1, // the operation failed: unreadable project, refused title, missing node...
    EXIT_USAGE = 2,  // the command line itself is wrong
};

// One subcommand: it declares its own options on the subcommand it is given
// and runs once the command line has been parsed.
class CCliCommand
{
public:
    virtual ~CCliCommand() = default;

    // Adds the subcommand (with its options, bound to members) below `parent`
    // and returns it.
    virtual CLI::App* Register(CLI::App& parent) = 0;
    // Runs with the parsed options. Normal output goes to `out`, messages
    // about failures to `err`; returns the exit code.
    virtual int Execute(std::ostream& out, std::ostream& err) = 0;
};
