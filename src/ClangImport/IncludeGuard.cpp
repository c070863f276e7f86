#include "ClangImport/IncludeGuard.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// The file's logical lines as the preprocessor sees them: continuations
// joined, each comment one blank (a comment across lines joins them), each
// trimmed. A literal ends at its quote or at the end of its line.
struct SLine
{
    std::string text;
    unsigned nPhysical = 0; // 1-based line where it starts
};

std::vector<SLine> LogicalLines(std::string_view text)
{
    std::vector<SLine> lines;
    std::string line;
    unsigned physical = 1;
    unsigned start = 1;
    auto finish = [&] {
        lines.push_back({line, start});
        line.clear();
        start = physical;
    };
    bool bBlockComment = false;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (bBlockComment) {
            if (c == '*' && i + 1 < text.size() && text[i + 1] == '/') {
                bBlockComment = false;
                line += ' ';
                ++i;
            } else if (c == '\n') {
                ++physical;
            }
            continue;
        }
        if (quote != 0) {
            line += c;
            if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
                line += text[++i];
            } else if (c == quote || c == '\n') {
                quote = 0;
                if (c == '\n') {
                    line.pop_back();
                    ++physical;
                    finish();
                }
            }
            continue;
        }
        if (c == '\\' && i + 1 < text.size() &&
            (text[i + 1] == '\n' ||
             (text[i + 1] == '\r' && i + 2 < text.size() && text[i + 2] == '\n'))) {
            i += text[i + 1] == '\r' ? 2 : 1;
            ++physical;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            bBlockComment = true;
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
            continue;
        }
        if (c == '\n') {
            ++physical;
            finish();
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        line += c;
    }
    finish();
    for (SLine& logical : lines) {
        std::string& each = logical.text;
        std::size_t from = 0;
        while (from < each.size() && std::isspace(static_cast<unsigned char>(each[from])))
            ++from;
        std::size_t to = each.size();
        while (to > from && std::isspace(static_cast<unsigned char>(each[to - 1])))
            --to;
        each = each.substr(from, to - from);
    }
    return lines;
}

// A directive's name and the text after it ("ifndef", "X_H"); empty names
// for lines that are not directives.
struct SDirective
{
    std::string name;
    std::string rest;
};

SDirective Split(const std::string& line)
{
    SDirective directive;
    if (line.empty() || line.front() != '#')
        return directive;
    std::size_t i = 1;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
        ++i;
    const std::size_t nameStart = i;
    while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_'))
        ++i;
    directive.name = line.substr(nameStart, i - nameStart);
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
        ++i;
    directive.rest = line.substr(i);
    if (directive.name.empty())
        directive.name = "#"; // the null directive
    return directive;
}

bool IsIdentifier(const std::string& text)
{
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front())))
        return false;
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

// The macro a guard's opening line tests: "#ifndef X", "#if !defined(X)",
// "#if !defined X"; empty when the line is no such test.
std::string GuardName(const SDirective& directive)
{
    if (directive.name == "ifndef")
        return IsIdentifier(directive.rest) ? directive.rest : std::string();
    if (directive.name != "if")
        return {};
    std::string rest;
    for (const char c : directive.rest) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            rest += c;
    }
    if (!rest.starts_with("!defined"))
        return {};
    rest = rest.substr(8);
    if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')')
        rest = rest.substr(1, rest.size() - 2);
    return IsIdentifier(rest) ? rest : std::string();
}

bool IsConditional(const std::string& name)
{
    return name == "if" || name == "ifdef" || name == "ifndef" || name == "elif" ||
           name == "else" || name == "endif" || name == "elifdef" || name == "elifndef";
}

// The 1-based column of `name` on physical line `line`, after the word
// "define" when `bAfterDefine`; 0 when it is not there.
unsigned ColumnOf(std::string_view text, unsigned line, const std::string& name, bool bAfterDefine)
{
    std::size_t start = 0;
    for (unsigned n = 1; n < line && start != std::string_view::npos; ++n) {
        start = text.find('\n', start);
        if (start != std::string_view::npos)
            ++start;
    }
    if (start == std::string_view::npos)
        return 0;
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view physical = text.substr(start, end - start);
    std::size_t at = 0;
    if (bAfterDefine) {
        const std::size_t define = physical.find("define");
        at = define == std::string_view::npos ? define : physical.find(name, define + 6);
    } else {
        at = physical.find(name);
    }
    if (at == std::string_view::npos)
        return 0;
    return static_cast<unsigned>(at + 1);
}

} // namespace

CIncludeGuard::SVerdict CIncludeGuard::Check(std::string_view text)
{
    SVerdict verdict;
    const std::vector<SLine> logical = LogicalLines(text);
    std::vector<std::string> lines;
    lines.reserve(logical.size());
    for (const SLine& line : logical)
        lines.push_back(line.text);
    int depth = 0;         // conditionals open outside the guard
    int guardDepth = -1;   // conditionals open inside the guard, -1 outside it
    bool bGuarded = false; // the guard has been met (and closed)
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty())
            continue;
        const SDirective directive = Split(line);
        if (guardDepth >= 0) {
            if (directive.name == "if" || directive.name == "ifdef" || directive.name == "ifndef") {
                ++guardDepth;
            } else if (directive.name == "endif") {
                if (guardDepth-- == 0)
                    guardDepth = -1;
            } else if (guardDepth == 0 &&
                       (directive.name == "else" || directive.name == "elif" ||
                        directive.name == "elifdef" || directive.name == "elifndef")) {
                return {}; // a second entry would read the other branch
            }
            continue;
        }
        if (directive.name.empty()) {
            // A declaration outside the guard, unless it is one name alone.
            if (!IsIdentifier(line))
                return {};
            const unsigned column = ColumnOf(text, logical[i].nPhysical, line, false);
            if (column == 0)
                return {};
            verdict.loneNames.emplace_back(logical[i].nPhysical, column);
            continue;
        }
        if (!bGuarded && depth == 0) {
            const std::string name = GuardName(directive);
            if (!name.empty()) {
                std::size_t next = i + 1;
                while (next < lines.size() && lines[next].empty())
                    ++next;
                if (next < lines.size()) {
                    const SDirective define = Split(lines[next]);
                    std::string defined = define.rest.substr(0, define.rest.find_first_of(" \t("));
                    if (define.name == "define" && defined == name) {
                        verdict.nDefineLine = logical[next].nPhysical;
                        verdict.nDefineColumn = ColumnOf(text, verdict.nDefineLine, name, true);
                        if (verdict.nDefineColumn == 0)
                            return {};
                        bGuarded = true;
                        guardDepth = 0;
                        i = next;
                        continue;
                    }
                }
            }
        }
        if (directive.name == "include" || directive.name == "include_next" ||
            directive.name == "import" || directive.name == "pragma" || directive.name == "#")
            continue;
        if (IsConditional(directive.name)) {
            if (directive.name == "if" || directive.name == "ifdef" || directive.name == "ifndef")
                ++depth;
            else if (directive.name == "endif" && --depth < 0)
                return {};
            continue;
        }
        return {}; // #define, #undef, #error, ... outside the guard
    }
    if (guardDepth >= 0 || depth != 0)
        return {};
    verdict.bReadsNothingAgain = true;
    return verdict;
}
