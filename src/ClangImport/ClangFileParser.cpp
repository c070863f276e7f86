#include "ClangImport/ClangFileParser.h"

#include <cctype>
#include <cstring>

#include "ClangImport/ClangLibrary.h"
#include "ClangImport/ClangUnitReader.h"

namespace {

std::string Location(const CClangLibrary& lib, CXDiagnostic diagnostic)
{
    CXFile file = nullptr;
    unsigned line = 0;
    lib.clang_getSpellingLocation(lib.clang_getDiagnosticLocation(diagnostic), &file, &line,
                                  nullptr, nullptr);
    // A diagnostic about no file, such as one on a command line option, gets no prefix.
    if (file == nullptr)
        return {};
    return lib.Take(lib.clang_getFileName(file)) + ":" + std::to_string(line) + ": ";
}

bool EndsWithNoCase(const std::string& text, const char* suffix)
{
    // `suffix` must be lower case, since only the text is lowered: "A.CPP" ends with ".cpp", but
    // nothing ends with ".CPP".
    const std::size_t n = std::strlen(suffix);
    if (text.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i])
            return false;
    }
    return true;
}

} // namespace

std::vector<std::string> CClangFileParser::LanguageArgs(const std::string& nativePath,
                                                        const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        // An empty result leaves the caller's own choice standing, whether written as "-x" "c" or
        // joined as "-xc".
        if (arg == "-x" || arg.starts_with("-x"))
            return {};
    }
    bool bCStandard = false;
    for (const std::string& arg : args) {
        // "-std=c" also begins "-std=c++17", so what follows decides: "++17" is C++, "11" from
        // "-std=c11" is C. The flag is overwritten each time, so the last standard counts.
        if (arg.starts_with("-std=c") || arg.starts_with("-std=gnu")) {
            const std::string rest = arg.substr(arg.starts_with("-std=c") ? 6 : 8);
            bCStandard = rest.empty() || !rest.starts_with("++");
        }
    }
    if (EndsWithNoCase(nativePath, ".c"))
        return {"-x", "c"};
    if (EndsWithNoCase(nativePath, ".cc") || EndsWithNoCase(nativePath, ".cpp") ||
        EndsWithNoCase(nativePath, ".cxx") || EndsWithNoCase(nativePath, ".c++"))
        return {"-x", "c++"};
    // Only ".h" follows the standard; an ".hpp" stays a C++ header even beside "-std=c11".
    if (bCStandard && EndsWithNoCase(nativePath, ".h"))
        return {"-x", "c-header"};
    return {"-x", "c++-header"};
}

std::vector<std::string> CClangFileParser::UnitArgs(const std::string& nativePath,
                                                    const std::vector<std::string>& args)
{
    // The language goes first because "-x" applies to the inputs named after it.
    std::vector<std::string> all = LanguageArgs(nativePath, args);
    all.insert(all.end(), args.begin(), args.end());
    // Warnings are not wanted, and every error is counted.
    all.emplace_back("-w");
    all.emplace_back("-ferror-limit=0");
    return all;
}

CXTranslationUnit CClangFileParser::ParseUnit(const CClangLibrary& lib, void* index,
                                              const std::string& nativePath,
                                              const std::vector<std::string>& unitArgs,
                                              std::vector<CXUnsavedFile>& unsaved,
                                              std::string& failure)
{
    std::vector<const char*> argv;
    argv.reserve(unitArgs.size());
    for (const std::string& arg : unitArgs)
        argv.push_back(arg.c_str());
    CXTranslationUnit unit = nullptr;
    // The detailed record gives the macros their cursors.
    const unsigned options = CXTranslationUnit_SkipFunctionBodies | CXTranslationUnit_Incomplete |
                             CXTranslationUnit_KeepGoing |
                             CXTranslationUnit_DetailedPreprocessingRecord;
    const CXErrorCode code = lib.clang_parseTranslationUnit2(
        index, nativePath.c_str(), argv.data(), static_cast<int>(argv.size()), unsaved.data(),
        static_cast<unsigned>(unsaved.size()), options, &unit);
    if (code != CXError_Success || unit == nullptr) {
        failure = "libclang could not parse the file (error code " +
                  std::to_string(static_cast<int>(code)) + ")";
        return nullptr;
    }
    return unit;
}

std::size_t CClangFileParser::UnitMemory(const CClangLibrary& lib, CXTranslationUnit unit)
{
    CXTUResourceUsage usage = lib.clang_getCXTUResourceUsage(unit);
    std::size_t counted = 0;
    for (unsigned i = 0; i < usage.numEntries; ++i)
        counted += usage.entries[i].amount;
    lib.clang_disposeCXTUResourceUsage(usage);
    // Measured on the wx headers: the process grew by about half again what
    // libclang counts (83 MB counted, 125 MB grown).
    return counted + counted / 2;
}

std::string CClangFileParser::DiagnosticText(const CClangLibrary& lib, CXDiagnostic diagnostic)
{
    return Location(lib, diagnostic) + lib.Take(lib.clang_getDiagnosticSpelling(diagnostic));
}

SFileRecords CClangFileParser::Parse(const CClangLibrary& lib, void* index,
                                     const std::string& nativePath, const std::string& modelPath,
                                     const std::string& text, const std::vector<std::string>& args,
                                     bool bPlainComments,
                                     const std::function<void(std::size_t)>& onParsed)
{
    SFileRecords records;
    records.m_strPath = modelPath;

    std::vector<CXUnsavedFile> unsaved{
        {nativePath.c_str(), text.data(), static_cast<unsigned long>(text.size())}};
    CXTranslationUnit unit = ParseUnit(lib, index, nativePath, UnitArgs(nativePath, args), unsaved,
                                       records.m_strFirstError);
    if (unit == nullptr) {
        records.m_nErrors = 1;
        return records;
    }

    if (onParsed)
        onParsed(UnitMemory(lib, unit));
    const unsigned count = lib.clang_getNumDiagnostics(unit);
    for (unsigned i = 0; i < count; ++i) {
        CXDiagnostic diagnostic = lib.clang_getDiagnostic(unit, i);
        if (lib.clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error) {
            if (records.m_nErrors++ == 0)
                records.m_strFirstError = DiagnosticText(lib, diagnostic);
        }
        lib.clang_disposeDiagnostic(diagnostic);
    }

    CClangUnitReader reader(lib, unit,
                            {{lib.clang_getFile(unit, nativePath.c_str()), text, &records}});
    reader.SetPlainComments(bPlainComments);
    reader.Run();
    lib.clang_disposeTranslationUnit(unit);
    return records;
}
