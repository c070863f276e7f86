#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ClangImport/ClangLibrary.h"
#include "ClangImport/ImportRecords.h"

// Parses one C or C++ file with libclang, function bodies skipped, and keeps
// what the file itself declares (CClangUnitReader). What the file includes
// only helps the compiler understand it.
class CClangFileParser
{
public:
    // `text` is the file's bytes; `args` the compiler options (include
    // folders, defines, language standard). The records name the file
    // `modelPath`. `bPlainComments`: CClangUnitReader::SetPlainComments.
    // `onParsed` is told what the unit holds (UnitMemory) before it is read.
    static SFileRecords Parse(const CClangLibrary& lib, void* index, const std::string& nativePath,
                              const std::string& modelPath, const std::string& text,
                              const std::vector<std::string>& args, bool bPlainComments = false,
                              const std::function<void(std::size_t)>& onParsed = {});

    // The options that say the file's language, from its extension and the
    // chosen standard ("c11" makes a ".h" a C header), unless `args` say it.
    static std::vector<std::string> LanguageArgs(const std::string& nativePath,
                                                 const std::vector<std::string>& args);

    // What libclang is given for a file parsed with `args`: its language,
    // `args`, no warnings and no limit to the errors.
    static std::vector<std::string> UnitArgs(const std::string& nativePath,
                                             const std::vector<std::string>& args);

    // Parses `nativePath` (function bodies skipped, going on after errors);
    // null, with `failure` saying why, when libclang gives up.
    static CXTranslationUnit ParseUnit(const CClangLibrary& lib, void* index,
                                       const std::string& nativePath,
                                       const std::vector<std::string>& unitArgs,
                                       std::vector<CXUnsavedFile>& unsaved, std::string& failure);

    // About what a parsed unit holds in this process, in bytes: libclang's
    // own count of its tables, and what its allocations add around them.
    static std::size_t UnitMemory(const CClangLibrary& lib, CXTranslationUnit unit);

    // "file:line: message", as the Log shows a file's first error.
    static std::string DiagnosticText(const CClangLibrary& lib, CXDiagnostic diagnostic);
};
