#pragma once

#include <map>
#include <string>
#include <vector>

#include "ClangImport/ClangOptions.h"

// The compiler options of each file of an import: the project's own (its
// standard, include folders, defines and what pkg-config gives for its
// packages), or, where a compile database is given, a source's own flags and
// a header those of a translation unit that includes it.
class CCompileFlags
{
public:
    // Runs pkg-config and reads the compile database. What fails is described
    // in `problems` (one English line each); the rest still applies.
    void Prepare(const SClangOptions& options, std::vector<std::string>& problems);

    // The options for one file (native path).
    std::vector<std::string> ArgsFor(const std::string& nativePath) const;

    // Turns one compile database entry's command into the options that
    // matter for reading (include folders, defines, standard, language,
    // target, forced includes, a few language -f options), relative folders
    // made absolute against `directory`. Options that write files or load
    // code (-o, -MF, -fplugin=, -fmodules-cache-path=, -Xclang ...) and every
    // option not known to shape parsing are left out.
    static std::vector<std::string> FilterCommand(const std::vector<std::string>& command,
                                                  const std::string& directory);
    // Splits a shell command line as the compile database writes it.
    static std::vector<std::string> SplitCommand(const std::string& command);
    // Reads a compile database's text into file -> options.
    static bool ReadDatabase(const std::string& text,
                             std::map<std::string, std::vector<std::string>>& entries,
                             std::string& error);

private:
    const std::vector<std::string>* FindUnitFor(const std::string& header) const;

    std::vector<std::string> m_projectArgs;
    std::map<std::string, std::vector<std::string>> m_units; // absolute source path -> options
    std::multimap<std::string, std::string> m_includers;     // included file name -> source
};
