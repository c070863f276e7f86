#pragma once

#include <string>
#include <vector>

#include "ClangImport/ImportRecords.h"

class CClangLibrary;

// Parses one C or C++ file with libclang, function bodies skipped, and keeps
// what the file itself declares: classes (their templates and
// specialisations, nested ones too) and functions (members wherever they are
// defined, free ones in any namespace or extern "C"). What the file includes
// only helps the compiler understand it.
class CClangFileParser
{
public:
    // `text` is the file's bytes; `args` the compiler options (include
    // folders, defines, language standard). The records name the file
    // `modelPath`.
    static SFileRecords Parse(const CClangLibrary& lib, void* index, const std::string& nativePath,
                              const std::string& modelPath, const std::string& text,
                              const std::vector<std::string>& args);

    // The options that say the file's language, from its extension and the
    // chosen standard ("c11" makes a ".h" a C header), unless `args` say it.
    static std::vector<std::string> LanguageArgs(const std::string& nativePath,
                                                 const std::vector<std::string>& args);
};
