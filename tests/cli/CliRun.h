#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "CliApp.h"

// One run of quillmate-cli inside the test process.
struct CCliResult
{
    int m_nCode = -1;
    std::string m_strOut;
    std::string m_strErr;

    // Standard output split at line ends (the last, empty piece dropped).
    std::vector<std::string> OutLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(m_strOut);
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }
};

inline CCliResult RunCli(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    CCliResult result;
    result.m_nCode = CCliApp().Run(args, out, err);
    result.m_strOut = out.str();
    result.m_strErr = err.str();
    return result;
}
