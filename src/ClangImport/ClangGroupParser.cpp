#include "ClangImport/ClangGroupParser.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "ClangImport/ClangFileParser.h"
#include "ClangImport/ClangUnitReader.h"
#include "ClangImport/IncludeGuard.h"

namespace {

struct SInclusions
{
    const CClangLibrary* m_pLib = nullptr;
    std::unordered_map<CXFile, CXFile> m_includer;               // where it was first included from
    std::unordered_map<CXFile, std::vector<CXFile>> m_includers; // every file that entered it
    std::unordered_map<CXFile, int> m_entries;                   // how often the unit entered it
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
    inclusions.m_includers[included].push_back(from);
}

std::string Extension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "/usr/c.d/list" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The text of a file of the unit; empty for one it has no buffer for.
std::string_view ContentsOf(const CClangLibrary& lib, CXTranslationUnit unit, CXFile file)
{
    std::size_t size = 0;
    const char* data = lib.clang_getFileContents(unit, file, &size);
    return data == nullptr ? std::string_view() : std::string_view(data, size);
}

// Whether an error says nothing about the other headers of the unit: an
// include that cannot be found (it is not found alone either), or an
// #error directive the header meets.
bool IsOwnError(const CClangLibrary& lib, CXTranslationUnit unit, CXDiagnostic diagnostic)
{
    if (lib.Take(lib.clang_getDiagnosticSpelling(diagnostic)).find("file not found") !=
        std::string::npos)
        return true;
    CXFile file = nullptr;
    unsigned offset = 0;
    lib.clang_getSpellingLocation(lib.clang_getDiagnosticLocation(diagnostic), &file, nullptr,
                                  nullptr, &offset);
    if (file == nullptr)
        return false;
    const std::string_view text = ContentsOf(lib, unit, file);
    if (offset > text.size())
        return false;
    std::size_t at = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    at = at == std::string_view::npos || offset == 0 ? 0 : at + 1;
    auto blanks = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
    };
    blanks();
    if (at >= text.size() || text[at] != '#')
        return false;
    ++at;
    blanks();
    return text.substr(at, 5) == "error" &&
           (at + 5 == text.size() || !IsIdentifierChar(text[at + 5]));
}

// The header of the unit that brought a file in, as an index into the
// files; -1 for a file no header brought in (the umbrella itself).
class CAttribution
{
public:
    CAttribution(const SInclusions& inclusions,
                 const std::unordered_map<CXFile, std::size_t>& targetOf)
        : m_inclusions(inclusions), m_targetOf(targetOf)
    {
    }

    long Of(CXFile file) const
    {
        std::size_t hops = 0;
        while (file != nullptr && hops++ < 4096) {
            const auto target = m_targetOf.find(file);
            if (target != m_targetOf.end())
                return static_cast<long>(target->second);
            const auto includer = m_inclusions.m_includer.find(file);
            file = includer == m_inclusions.m_includer.end() ? nullptr : includer->second;
        }
        return -1;
    }

private:
    const SInclusions& m_inclusions;
    const std::unordered_map<CXFile, std::size_t>& m_targetOf;
};

// The names a header's #include lines give, as written between the quotes
// or angle brackets.
std::vector<std::string_view> IncludedNames(std::string_view text)
{
    std::vector<std::string_view> names;
    std::size_t at = 0;
    while ((at = text.find("include", at)) != std::string_view::npos) {
        std::size_t hash = at;
        while (hash > 0 && (text[hash - 1] == ' ' || text[hash - 1] == '\t'))
            --hash;
        at += 7;
        if (hash == 0 || text[hash - 1] != '#')
            continue;
        std::size_t open = at;
        while (open < text.size() && (text[open] == ' ' || text[open] == '\t'))
            ++open;
        if (open >= text.size() || (text[open] != '"' && text[open] != '<'))
            continue;
        const std::size_t close = text.find(text[open] == '"' ? '"' : '>', open + 1);
        if (close == std::string_view::npos ||
            text.substr(open, close - open).find('\n') != std::string_view::npos)
            continue;
        names.push_back(text.substr(open + 1, close - open - 1));
    }
    return names;
}

// Headers whose guard another file took (read first in the unit) go before
// those of them that include a header by their name: otherwise the other
// file, brought in under that name from elsewhere, takes the guard again.
void OrderByIncludes(const std::vector<CClangGroupParser::SFile>& files,
                     std::vector<std::size_t>& order)
{
    std::size_t firsts = 0;
    while (firsts < order.size() && files[order[firsts]].m_nPlace == CClangGroupParser::PLACE_FIRST)
        ++firsts;
    if (firsts < 2)
        return;
    // Each path's tails after a slash: "openssl/crypto.h", "crypto.h".
    std::unordered_map<std::string_view, std::vector<std::size_t>> byTail;
    for (std::size_t k = 0; k < firsts; ++k) {
        const std::string_view path = files[order[k]].m_strNativePath;
        for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
             slash = path.find('/', slash + 1))
            byTail[path.substr(slash + 1)].push_back(k);
    }
    std::vector<std::vector<std::size_t>> after(firsts);
    std::vector<std::size_t> before(firsts, 0);
    for (std::size_t k = 0; k < firsts; ++k) {
        for (const std::string_view name : IncludedNames(*files[order[k]].m_pText)) {
            const auto named = byTail.find(name);
            if (named == byTail.end())
                continue;
            for (const std::size_t other : named->second) {
                if (other != k) {
                    after[other].push_back(k);
                    ++before[k];
                }
            }
        }
    }
    // In their order where nothing says otherwise; a cycle keeps it too.
    std::vector<std::size_t> sorted;
    std::vector<bool> placed(firsts, false);
    while (sorted.size() < firsts) {
        std::size_t next = firsts;
        for (std::size_t k = 0; k < firsts; ++k) {
            if (!placed[k] && before[k] == 0) {
                next = k;
                break;
            }
        }
        if (next == firsts) {
            for (std::size_t k = 0; k < firsts && next == firsts; ++k) {
                if (!placed[k])
                    next = k;
            }
        }
        placed[next] = true;
        sorted.push_back(order[next]);
        for (const std::size_t k : after[next]) {
            if (before[k] > 0)
                --before[k];
        }
    }
    std::copy(sorted.begin(), sorted.end(), order.begin());
}

// Whether a header the compiler does not take as guarded reads nothing when
// entered again (CIncludeGuard), its first entry having defined the guard.
bool ReadsNothingAgain(const CClangLibrary& lib, CXTranslationUnit unit, CXFile file,
                       const std::string& text)
{
    const CIncludeGuard::SVerdict verdict = CIncludeGuard::Check(text);
    if (!verdict.bReadsNothingAgain)
        return false;
    // Each name alone on its line is a macro the unit made empty.
    for (const auto& [line, column] : verdict.loneNames) {
        const CXCursor expansion =
            lib.clang_getCursor(unit, lib.clang_getLocation(unit, file, line, column));
        if (lib.clang_getCursorKind(expansion) != CXCursor_MacroExpansion)
            return false;
        const CXCursor definition = lib.clang_getCursorReferenced(expansion);
        if (lib.clang_getCursorKind(definition) != CXCursor_MacroDefinition ||
            lib.clang_Cursor_isMacroFunctionLike(definition) != 0)
            return false;
        CXToken* tokens = nullptr;
        unsigned count = 0;
        lib.clang_tokenize(unit, lib.clang_getCursorExtent(definition), &tokens, &count);
        if (tokens != nullptr)
            lib.clang_disposeTokens(unit, tokens, count);
        if (count != 1)
            return false;
    }
    if (verdict.nDefineLine == 0)
        return true;
    const CXCursor defined = lib.clang_getCursor(
        unit, lib.clang_getLocation(unit, file, verdict.nDefineLine, verdict.nDefineColumn));
    return lib.clang_getCursorKind(defined) == CXCursor_MacroDefinition;
}

const char SENTINEL_TYPE[] = "typedef int ";
const char SENTINEL_NAME[] = "quillmate_unit_mark_";

} // namespace

bool CClangGroupParser::CanGroup(const std::string& nativePath)
{
    // The path is pasted between quotes in an #include line, which a quote or line break would cut
    // short. It must be absolute so that it does not depend on the umbrella's folder.
    if (nativePath.empty() || nativePath.front() != '/' ||
        nativePath.find_first_of("\"\\\n\r") != std::string::npos)
        return false;
    const std::string extension = Extension(nativePath);
    return extension != "c" && extension != "cc" && extension != "cpp" && extension != "cxx" &&
           extension != "c++";
}

std::string CClangGroupParser::GuardOf(std::string_view text, unsigned& line)
{
    line = 1;
    std::size_t at = 0;
    // Blanks and comments up to the first directive.
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            ++line;
            ++at;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++at;
        } else if (text.substr(at, 2) == "//") {
            at = text.find('\n', at);
            if (at == std::string_view::npos)
                return {};
        } else if (text.substr(at, 2) == "/*") {
            const std::size_t end = text.find("*/", at + 2);
            if (end == std::string_view::npos)
                return {};
            line += static_cast<unsigned>(std::count(text.begin() + static_cast<long>(at),
                                                     text.begin() + static_cast<long>(end), '\n'));
            at = end + 2;
        } else {
            break;
        }
    }
    if (at >= text.size() || text[at] != '#')
        return {};
    const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
    const std::string_view directive = text.substr(at + 1, lineEnd - at - 1);
    std::size_t k = 0;
    auto blanks = [&] {
        while (k < directive.size() && (directive[k] == ' ' || directive[k] == '\t'))
            ++k;
    };
    auto word = [&] {
        const std::size_t from = k;
        while (k < directive.size() && IsIdentifierChar(directive[k]))
            ++k;
        return directive.substr(from, k - from);
    };
    blanks();
    const std::string_view keyword = word();
    blanks();
    if (keyword == "ifndef")
        return std::string(word());
    if (keyword != "if" || k >= directive.size() || directive[k] != '!')
        return {};
    ++k;
    blanks();
    if (word() != "defined")
        return {};
    blanks();
    const bool bParen = k < directive.size() && directive[k] == '(';
    if (bParen)
        ++k;
    blanks();
    const std::string_view name = word();
    blanks();
    if (bParen && (k >= directive.size() || directive[k] != ')'))
        return {};
    return std::string(name);
}

void CClangGroupParser::Parse(const CClangLibrary& lib, void* index,
                              const std::vector<SFile>& files, const std::vector<std::string>& args,
                              std::vector<SFileRecords>& results, std::vector<SOutcome>& outcomes,
                              bool bPlainComments, const ParsedHook& onParsed)
{
    results.assign(files.size(), {});
    outcomes.assign(files.size(), {});
    auto parsed = [&](std::size_t nHeld) {
        if (onParsed)
            onParsed(nHeld, outcomes);
    };
    if (files.empty()) {
        parsed(0);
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
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (files[a].m_nPlace != files[b].m_nPlace)
            return files[a].m_nPlace < files[b].m_nPlace;
        return depth(a) < depth(b);
    });
    OrderByIncludes(files, order);
    // After each header a declaration that tells whether the header left
    // the global scope as it found it: a namespace or block left open takes
    // in every header after it, errors or not.
    for (std::size_t k = 0; k < order.size(); ++k)
        umbrella += "#include \"" + files[order[k]].m_strNativePath + "\"\n" + SENTINEL_TYPE +
                    SENTINEL_NAME + std::to_string(k) + ";\n";
    unsaved.push_back(
        {umbrellaPath.c_str(), umbrella.data(), static_cast<unsigned long>(umbrella.size())});

    std::string failure;
    CXTranslationUnit unit = CClangFileParser::ParseUnit(
        lib, index, umbrellaPath, CClangFileParser::UnitArgs(first, args), unsaved, failure);
    if (unit == nullptr) {
        parsed(0);
        return;
    }
    CXFile umbrellaFile = lib.clang_getFile(unit, umbrellaPath.c_str());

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
    const CAttribution attribution(inclusions, targetOf);

    // Whether the scope after position k is the global one, and which
    // file's position opened the scope that is open there.
    std::vector<bool> global(order.size(), false);
    std::vector<long> opener(order.size(), -1);
    std::unordered_map<CXFile, std::size_t> positionOf;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (fileOf[order[k]] != nullptr)
            positionOf.emplace(fileOf[order[k]], k);
        const unsigned line = static_cast<unsigned>(2 * k + 2);
        const unsigned column = sizeof(SENTINEL_TYPE);
        CXCursor mark =
            lib.clang_getCursor(unit, lib.clang_getLocation(unit, umbrellaFile, line, column));
        global[k] = lib.clang_getCursorKind(mark) == CXCursor_TypedefDecl &&
                    lib.clang_getCursorKind(lib.clang_getCursorSemanticParent(mark)) ==
                        CXCursor_TranslationUnit;
        if (!global[k])
            opener[k] = k > 0 && !global[k - 1] ? opener[k - 1] : static_cast<long>(k);
    }
    // The position of the umbrella's include that first brought a file in.
    auto positionOfEntry = [&](CXFile file) -> long {
        std::size_t hops = 0;
        while (file != nullptr && hops++ < 4096) {
            const auto includer = inclusions.m_includer.find(file);
            if (includer == inclusions.m_includer.end())
                return -1;
            if (includer->second == umbrellaFile) {
                const auto position = positionOf.find(file);
                return position == positionOf.end() ? -1 : static_cast<long>(position->second);
            }
            file = includer->second;
        }
        return -1;
    };

    std::vector<std::set<std::size_t>> clashes(files.size());
    // Read again for its errors, which another context may not give it; or
    // because the unit could not read it as it stands alone.
    std::vector<bool> retry(files.size(), false);
    std::vector<bool> apart(files.size(), false);
    std::vector<bool> readable(files.size(), false);
    for (std::size_t i = 0; i < files.size(); ++i)
        readable[i] = fileOf[i] != nullptr && targetOf.at(fileOf[i]) == i &&
                      inclusions.m_entries.count(fileOf[i]) != 0;

    // An error belongs to the header that brought its file into the unit; one
    // in the umbrella shows in its marks.
    std::vector<int> errors(files.size(), 0);
    std::vector<std::string> firstError(files.size());
    std::vector<bool> ownFirst(files.size(), false);
    bool bGroupFailed = false;
    long lastTarget = -1;
    const unsigned count = lib.clang_getNumDiagnostics(unit);
    for (unsigned d = 0; d < count && !bGroupFailed; ++d) {
        CXDiagnostic diagnostic = lib.clang_getDiagnostic(unit, d);
        if (lib.clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error) {
            // The notes name what it clashed with: a previous definition,
            // the macro that expanded into the error.
            std::vector<CXFile> noteFiles;
            CXDiagnosticSet notes = lib.clang_getChildDiagnostics(diagnostic);
            const unsigned noteCount =
                notes == nullptr ? 0 : lib.clang_getNumDiagnosticsInSet(notes);
            for (unsigned n = 0; n < noteCount; ++n) {
                CXDiagnostic note = lib.clang_getDiagnosticInSet(notes, n);
                CXFile noteFile = nullptr;
                lib.clang_getExpansionLocation(lib.clang_getDiagnosticLocation(note), &noteFile,
                                               nullptr, nullptr, nullptr);
                noteFiles.push_back(noteFile);
                lib.clang_disposeDiagnostic(note);
            }
            CXFile file = nullptr;
            lib.clang_getExpansionLocation(lib.clang_getDiagnosticLocation(diagnostic), &file,
                                           nullptr, nullptr, nullptr);
            // One the compiler places in no file (a token it pasted) is
            // where its first placed note is, or else in the header the
            // error before it was in: the compiler reports as it reads.
            for (std::size_t n = 0; file == nullptr && n < noteFiles.size(); ++n)
                file = noteFiles[n];
            const bool bPlaced = file != nullptr;
            long target = file != nullptr && file == umbrellaFile ? -2 : attribution.Of(file);
            if (!bPlaced && lastTarget >= 0)
                target = lastTarget;
            if (target >= 0)
                lastTarget = target;
            if (target == -1) {
                bGroupFailed = true;
            } else if (target >= 0) {
                const std::size_t t = static_cast<std::size_t>(target);
                // What follows a missing include is mostly its consequence.
                if (errors[t]++ == 0) {
                    firstError[t] = CClangFileParser::DiagnosticText(lib, diagnostic);
                    ownFirst[t] = IsOwnError(lib, unit, diagnostic);
                }
                if (!ownFirst[t])
                    retry[t] = true;
                for (CXFile noteFile : noteFiles) {
                    const long other = attribution.Of(noteFile);
                    if (other >= 0 && other != target) {
                        clashes[t].insert(static_cast<std::size_t>(other));
                        retry[t] = true;
                    }
                }
            }
        }
        lib.clang_disposeDiagnostic(diagnostic);
    }
    if (bGroupFailed) {
        lib.clang_disposeTranslationUnit(unit);
        parsed(0);
        return;
    }

    // Read inside a scope an earlier header left open: apart from it.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!readable[i])
            continue;
        const long position = positionOfEntry(fileOf[i]);
        if (position > 0 && !global[static_cast<std::size_t>(position - 1)]) {
            const std::size_t culprit =
                order[static_cast<std::size_t>(opener[static_cast<std::size_t>(position - 1)])];
            apart[i] = true;
            if (culprit != i)
                clashes[i].insert(culprit);
        }
    }
    // One that left a scope open is read alone, where the scope is its own.
    std::vector<bool> alone(files.size(), false);
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (!global[k] && (k == 0 || global[k - 1]))
            alone[order[k]] = true;
    }

    // A header the unit entered more than once reads nothing twice only when
    // it is guarded (wx/defs.h includes what includes it, Qt's QString is
    // named by every header that needs it); one that is not is read apart
    // from the headers that include it.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!readable[i] || inclusions.m_entries.at(fileOf[i]) == 1 ||
            lib.clang_isFileMultipleIncludeGuarded(unit, fileOf[i]) != 0 ||
            ReadsNothingAgain(lib, unit, fileOf[i], *files[i].m_pText))
            continue;
        bool bApart = false;
        for (CXFile includer : inclusions.m_includers[fileOf[i]]) {
            const long other = includer == umbrellaFile ? -1 : attribution.Of(includer);
            if (other >= 0 && static_cast<std::size_t>(other) != i) {
                clashes[i].insert(static_cast<std::size_t>(other));
                bApart = true;
            }
        }
        if (bApart)
            apart[i] = true;
        else
            alone[i] = true;
    }

    // A header whose guard another file defined first was skipped whole: it
    // goes first in a unit without that file's header.
    std::unordered_map<CXFile, std::size_t> guardLine; // of the headers that have one
    std::vector<std::string> guards(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        unsigned line = 0;
        if (readable[i] && inclusions.m_entries.at(fileOf[i]) == 1) {
            guards[i] = GuardOf(*files[i].m_pText, line);
            if (!guards[i].empty())
                guardLine.emplace(fileOf[i], line);
        }
    }
    std::vector<bool> skipped(files.size(), false);
    bool bAnySkipped = false;
    if (!guardLine.empty()) {
        CXSourceRangeList* ranges = lib.clang_getAllSkippedRanges(unit);
        for (unsigned r = 0; ranges != nullptr && r < ranges->count; ++r) {
            CXFile file = nullptr;
            unsigned line = 0;
            lib.clang_getSpellingLocation(lib.clang_getRangeStart(ranges->ranges[r]), &file, &line,
                                          nullptr, nullptr);
            const auto guarded = guardLine.find(file);
            if (guarded != guardLine.end() && guarded->second == line) {
                skipped[targetOf.at(file)] = true;
                bAnySkipped = true;
            }
        }
        if (ranges != nullptr)
            lib.clang_disposeSourceRangeList(ranges);
    }
    if (bAnySkipped) {
        std::unordered_map<std::string, std::vector<CXFile>> byGuard;
        for (const auto& [file, entries] : inclusions.m_entries) {
            unsigned line = 0;
            std::string guard = GuardOf(ContentsOf(lib, unit, file), line);
            if (!guard.empty())
                byGuard[guard].push_back(file);
        }
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!skipped[i])
                continue;
            for (CXFile definer : byGuard[guards[i]]) {
                const long other = definer == fileOf[i] ? -1 : attribution.Of(definer);
                if (other >= 0 && static_cast<std::size_t>(other) != i) {
                    clashes[i].insert(static_cast<std::size_t>(other));
                    apart[i] = true;
                    outcomes[i].m_nPlace = PLACE_FIRST;
                }
            }
            // Copies of one header under one guard exclude each other too.
            for (std::size_t j = 0; j < files.size(); ++j) {
                if (j != i && skipped[j] && guards[j] == guards[i])
                    clashes[i].insert(j);
            }
        }
    }

    for (std::size_t i = 0; i < files.size(); ++i) {
        SOutcome& outcome = outcomes[i];
        if (!readable[i] || alone[i])
            outcome.m_nOutcome = OUTCOME_ALONE;
        else if (retry[i] || apart[i])
            outcome.m_nOutcome = OUTCOME_RETRY;
        else
            outcome.m_nOutcome = errors[i] > 0 ? OUTCOME_OWN_ERRORS : OUTCOME_READ;
        if (outcome.m_nOutcome == OUTCOME_RETRY) {
            outcome.m_clashes.assign(clashes[i].begin(), clashes[i].end());
            outcome.m_bKeepable = !apart[i];
        }
    }
    parsed(CClangFileParser::UnitMemory(lib, unit));

    std::vector<CClangUnitReader::STarget> targets;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const SOutcome& outcome = outcomes[i];
        results[i].m_strPath = files[i].m_strModelPath;
        if (files[i].m_bTarget && (outcome.m_nOutcome == OUTCOME_READ ||
                                   outcome.m_nOutcome == OUTCOME_OWN_ERRORS || outcome.m_bKeepable))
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
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (outcomes[i].m_nOutcome != OUTCOME_READ && files[i].m_bTarget) {
            results[i].m_nErrors = errors[i];
            results[i].m_strFirstError = firstError[i];
        }
    }
    lib.clang_disposeTranslationUnit(unit);
}
