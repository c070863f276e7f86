#include "ClangImport/ClangGroupParser.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "ClangImport/ClangFileParser.h"
#include "ClangImport/ClangUnitReader.h"
#include "ClangImport/IncludeGuard.h"

namespace {

struct SInclusions
{
    const CClangLibrary* m_pLib = nullptr;
    std::unordered_map<CXFile, CXFile> m_includer; // where a file was first included from
    std::unordered_map<CXFile, int> m_entries;     // how often the unit entered it
};

void OnInclusion(CXFile included, CXSourceLocation* stack, unsigned depth, CXClientData data)
{
    SInclusions& inclusions = *static_cast<SInclusions*>(data);
    ++inclusions.m_entries[included];
    if (depth == 0)
        return;
    CXFile from = nullptr;
    inclusions.m_pLib->clang_getExpansionLocation(stack[0], &from, nullptr, nullptr, nullptr);
    inclusions.m_includer.emplace(included, from);
}

std::string Extension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Whether a header the compiler does not take as guarded reads nothing when
// entered again (CIncludeGuard), its first entry having defined the guard.
bool ReadsNothingAgain(const CClangLibrary& lib, CXTranslationUnit unit, CXFile file,
                       const std::string& text)
{
    const CIncludeGuard::SVerdict verdict = CIncludeGuard::Check(text);
    if (!verdict.bReadsNothingAgain || verdict.nDefineLine == 0)
        return verdict.bReadsNothingAgain;
    const CXCursor defined = lib.clang_getCursor(
        unit, lib.clang_getLocation(unit, file, verdict.nDefineLine, verdict.nDefineColumn));
    return lib.clang_getCursorKind(defined) == CXCursor_MacroDefinition;
}

} // namespace

bool CClangGroupParser::CanGroup(const std::string& nativePath)
{
    if (nativePath.empty() || nativePath.front() != '/' ||
        nativePath.find_first_of("\"\\\n\r") != std::string::npos)
        return false;
    const std::string extension = Extension(nativePath);
    return extension != "c" && extension != "cc" && extension != "cpp" && extension != "cxx" &&
           extension != "c++";
}

void CClangGroupParser::Parse(const CClangLibrary& lib, void* index,
                              const std::vector<SFile>& files, const std::vector<std::string>& args,
                              std::vector<SFileRecords>& results, std::vector<bool>& alone,
                              bool bPlainComments, const ParsedHook& onParsed)
{
    results.assign(files.size(), {});
    alone.assign(files.size(), true);
    if (files.empty()) {
        if (onParsed)
            onParsed(0, alone);
        return;
    }

    // A name beside the first header that no file of the chapter has: the
    // unit exists only in memory.
    const std::string& first = files.front().m_strNativePath;
    const std::string umbrellaPath = first.substr(0, first.rfind('/') + 1) + ".quillmate-group.h";
    std::string umbrella;
    std::vector<CXUnsavedFile> unsaved;
    unsaved.reserve(files.size() + 1);
    for (const SFile& file : files)
        unsaved.push_back({file.m_strNativePath.c_str(), file.m_pText->data(),
                           static_cast<unsigned long>(file.m_pText->size())});
    // Shallower folders first: a library's own headers include the ones
    // deeper down (wx/slider.h its port's wx/gtk/slider.h, stdio.h its
    // bits/), which stand in the unit only when they are entered from there.
    std::vector<std::size_t> order(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        order[i] = i;
    auto depth = [&](std::size_t i) {
        return std::count(files[i].m_strNativePath.begin(), files[i].m_strNativePath.end(), '/');
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return depth(a) < depth(b); });
    for (const std::size_t i : order)
        umbrella += "#include \"" + files[i].m_strNativePath + "\"\n";
    unsaved.push_back(
        {umbrellaPath.c_str(), umbrella.data(), static_cast<unsigned long>(umbrella.size())});

    std::string failure;
    CXTranslationUnit unit = CClangFileParser::ParseUnit(
        lib, index, umbrellaPath, CClangFileParser::UnitArgs(first, args), unsaved, failure);
    if (unit == nullptr) {
        if (onParsed)
            onParsed(0, alone);
        return;
    }

    std::unordered_map<CXFile, std::size_t> targetOf;
    std::vector<CXFile> fileOf(files.size(), nullptr);
    for (std::size_t i = 0; i < files.size(); ++i) {
        fileOf[i] = lib.clang_getFile(unit, files[i].m_strNativePath.c_str());
        if (fileOf[i] != nullptr)
            targetOf.emplace(fileOf[i], i);
    }
    SInclusions inclusions;
    inclusions.m_pLib = &lib;
    lib.clang_getInclusions(unit, OnInclusion, &inclusions);

    std::vector<bool> clean(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto entries = inclusions.m_entries.find(fileOf[i]);
        // A guarded header entered again (wx/defs.h from inside what it
        // includes, Qt's QString from every header that names it) reads
        // nothing the second time.
        clean[i] =
            files[i].m_bTarget && fileOf[i] != nullptr && targetOf.at(fileOf[i]) == i &&
            entries != inclusions.m_entries.end() &&
            (entries->second == 1 || lib.clang_isFileMultipleIncludeGuarded(unit, fileOf[i]) != 0 ||
             ReadsNothingAgain(lib, unit, fileOf[i], *files[i].m_pText));
    }
    // An error belongs to the header that brought its file into the unit.
    bool bGroupFailed = false;
    const unsigned count = lib.clang_getNumDiagnostics(unit);
    for (unsigned d = 0; d < count && !bGroupFailed; ++d) {
        CXDiagnostic diagnostic = lib.clang_getDiagnostic(unit, d);
        if (lib.clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error) {
            CXFile file = nullptr;
            lib.clang_getExpansionLocation(lib.clang_getDiagnosticLocation(diagnostic), &file,
                                           nullptr, nullptr, nullptr);
            std::size_t hops = 0;
            auto target = targetOf.end();
            while (file != nullptr && hops++ < 4096) {
                target = targetOf.find(file);
                if (target != targetOf.end())
                    break;
                const auto includer = inclusions.m_includer.find(file);
                file = includer == inclusions.m_includer.end() ? nullptr : includer->second;
            }
            if (target == targetOf.end())
                bGroupFailed = true;
            else
                clean[target->second] = false;
        }
        lib.clang_disposeDiagnostic(diagnostic);
    }

    if (!bGroupFailed) {
        for (std::size_t i = 0; i < files.size(); ++i)
            alone[i] = !clean[i];
    }
    if (onParsed)
        onParsed(CClangFileParser::UnitMemory(lib, unit), alone);
    if (!bGroupFailed) {
        std::vector<CClangUnitReader::STarget> targets;
        for (std::size_t i = 0; i < files.size(); ++i) {
            results[i].m_strPath = files[i].m_strModelPath;
            if (clean[i] && files[i].m_bTarget)
                targets.push_back({fileOf[i], *files[i].m_pText, &results[i]});
        }
        std::unordered_set<CXFile> includers;
        for (const CClangUnitReader::STarget& target : targets) {
            std::size_t hops = 0;
            for (auto from = inclusions.m_includer.find(target.m_file);
                 from != inclusions.m_includer.end() && from->second != nullptr && hops++ < 4096;
                 from = inclusions.m_includer.find(from->second)) {
                if (!includers.insert(from->second).second)
                    break;
            }
        }
        CClangUnitReader reader(lib, unit, std::move(targets));
        reader.SetPlainComments(bPlainComments);
        reader.SetIncluders(std::move(includers));
        reader.Run();
    }
    lib.clang_disposeTranslationUnit(unit);
}
