#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A fresh work folder for a desktop benchmark, made from `pattern` (ending in
// "XXXXXX"), with the settings store inside it and Qt drawing offscreen
// unless told otherwise; empty when it cannot be made.
inline std::string MakeBenchWorkFolder(std::string pattern)
{
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return {};
    }
    setenv("HOME", (pattern + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    if (getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return pattern;
}
