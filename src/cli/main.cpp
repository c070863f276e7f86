/*
 * Passes the arguments after the program name to CCliApp and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "CliApp.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return CCliApp().Run(args, std::cout, std::cerr);
}
