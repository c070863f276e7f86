#pragma once

#include <string>
#include <vector>

// How a project asks the compiler to read its sources: the options a user
// gives once, as they are written in the project's settings file (native
// paths).
struct SClangOptions
{
    std::string m_strStd;                   // "c++17", "c11", ...; empty: the compiler's default
    std::vector<std::string> m_includeDirs; // -I
    std::vector<std::string> m_defines;     // NAME or NAME=VALUE
    std::vector<std::string> m_packages;    // pkg-config names
    std::string m_strCompileCommands;       // compile_commands.json, or empty
    // A declaration without a doc comment takes the ordinary one next to it.
    bool m_bPlainComments = false;

    bool operator==(const SClangOptions&) const = default;
};
