#include "model/PageChanges.h"

#include <string_view>

namespace {

// Comes from one P line: the type before the first tab, the name after it. The name is empty for a
// line without a tab.
struct SParam
{
    std::string strType;
    std::string strName;
};

// One F line with the Q, P and C lines that follow it, up to the next F line. The order of the
// fields matters, as Read fills them by position.
struct SDecl
{
    std::string strReturn;
    std::string strQualifiers;
    std::vector<SParam> params;
    std::string strComment;
};

// A row of a page: an enumerator (name, value, computed value, comment) or
// a data member (name, type, bits, access, comment), its parts as the line
// has them between tabs.
struct SRow
{
    std::vector<std::string> parts;

    const std::string& Part(std::size_t i) const
    {
        static const std::string s_none;
        return i < parts.size() ? parts[i] : s_none;
    }
};

struct SSources
{
    std::vector<SDecl> decls;
    bool bClass = false;
    std::string strHeader;
    std::vector<std::string> bases;
    std::string strComment;
    std::string strDeclaration; // an entity's
    std::vector<SRow> enumerators;
    std::vector<SRow> fields;
};

SRow SplitRow(const std::string& text)
{
    SRow row;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = text.find('\t', start);
        row.parts.push_back(text.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    return row;
}

// "name = value" of an enumerator, "type name" of a field.
std::string RowText(const SRow& row, bool bField)
{
    if (bField)
        return row.Part(1) + " " + row.Part(0) +
               (row.Part(2).empty() ? std::string() : " : " + row.Part(2));
    return row.Part(1).empty() ? row.Part(0) + " = " + row.Part(2)
                               : row.Part(0) + " = " + row.Part(1);
}

// Enumerators or fields then and now: position by position when as many
// (what a rename looks like), by name otherwise.
void CompareRows(const std::vector<SRow>& then, const std::vector<SRow>& now, bool bField,
                 std::vector<CPageChanges::SChange>& changes)
{
    const std::string what = bField ? "field" : "enumerator";
    const std::size_t commentPart = bField ? 4 : 3;
    const auto accessWord = [](const std::string& number) -> std::string {
        return number == "8" ? "protected" : number == "16" ? "private" : "public";
    };
    const auto compare = [&](const SRow& a, const SRow& b) {
        if (a.Part(0) != b.Part(0))
            changes.push_back({what + " renamed", a.Part(0), b.Part(0)});
        if (a.Part(1) != b.Part(1) || a.Part(2) != b.Part(2))
            changes.push_back({bField ? "field retyped" : "enumerator value", RowText(a, bField),
                               RowText(b, bField)});
        if (bField && a.Part(3) != b.Part(3))
            changes.push_back({"field access", accessWord(a.Part(3)), accessWord(b.Part(3))});
        if (a.Part(commentPart) != b.Part(commentPart))
            changes.push_back({what + " comment", a.Part(commentPart), b.Part(commentPart)});
    };
    if (then.size() == now.size()) {
        for (std::size_t i = 0; i < then.size(); ++i)
            compare(then[i], now[i]);
        return;
    }
    const auto find = [](const std::vector<SRow>& rows, const std::string& name) -> const SRow* {
        for (const SRow& row : rows) {
            if (row.Part(0) == name)
                return &row;
        }
        return nullptr;
    };
    for (const SRow& row : then) {
        if (const SRow* still = find(now, row.Part(0)))
            compare(row, *still);
        else
            changes.push_back({what + " removed", RowText(row, bField), {}});
    }
    for (const SRow& row : now) {
        if (find(then, row.Part(0)) == nullptr)
            changes.push_back({what + " added", {}, RowText(row, bField)});
    }
}

SSources Read(const std::vector<std::string>& lines)
{
    SSources sources;
    for (const std::string& line : lines) {
        if (line.size() < 2 || line[1] != ' ')
            continue;
        const std::string text = line.substr(2);
        switch (line[0]) {
        case 'F':
            sources.decls.push_back({text, {}, {}, {}});
            break;
        case 'Q':
            if (!sources.decls.empty())
                sources.decls.back().strQualifiers = text;
            break;
        case 'P':
            if (!sources.decls.empty()) {
                const std::size_t tab = text.find('\t');
                sources.decls.back().params.push_back(
                    {text.substr(0, tab),
                     tab == std::string::npos ? std::string() : text.substr(tab + 1)});
            }
            break;
        case 'C':
            if (!sources.decls.empty())
                sources.decls.back().strComment = text;
            else
                sources.strComment = text;
            break;
        case 'H':
            sources.bClass = true;
            sources.strHeader = text;
            break;
        case 'B':
            sources.bases.push_back(text);
            break;
        case 'D':
            sources.strDeclaration = text;
            break;
        case 'E':
            sources.enumerators.push_back(SplitRow(text));
            break;
        case 'M':
            sources.fields.push_back(SplitRow(text));
            break;
        default:
            break;
        }
    }
    return sources;
}

std::string ParamText(const SParam& param)
{
    return param.strName.empty() ? param.strType : param.strType + " " + param.strName;
}

// The qualifiers are joined on without a space, so they must bring their own: "void", "int a" and
// " const" give "void (int a) const". With no return type the text starts at the parenthesis.
std::string Signature(const SDecl& decl)
{
    std::string text = decl.strReturn.empty() ? "(" : decl.strReturn + " (";
    for (std::size_t i = 0; i < decl.params.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += ParamText(decl.params[i]);
    }
    return text + ")" + decl.strQualifiers;
}

// Looks at types and their order only. Names, return type and qualifiers may differ, and
// CompareDecls then reports them as changes of the same declaration.
bool SameTypes(const SDecl& a, const SDecl& b)
{
    if (a.params.size() != b.params.size())
        return false;
    for (std::size_t i = 0; i < a.params.size(); ++i) {
        if (a.params[i].strType != b.params[i].strType)
            return false;
    }
    return true;
}

// Chooses how to match by the count of parameters: equal counts go by position, others by name. So
// a rename is reported as such only when the count stayed the same; otherwise it appears as one
// parameter removed and one added.
void CompareParams(const std::vector<SParam>& then, const std::vector<SParam>& now,
                   std::vector<CPageChanges::SChange>& changes)
{
    if (then.size() == now.size()) {
        // Position by position: what a rename or a new type looks like.
        for (std::size_t i = 0; i < then.size(); ++i) {
            // Two separate tests, so a parameter with both a new name and a new type yields two
            // changes: "int a" to "long b" gives a rename from a to b and a retype from "int a" to
            // "long b".
            if (then[i].strName != now[i].strName)
                changes.push_back({"parameter renamed", then[i].strName, now[i].strName});
            if (then[i].strType != now[i].strType)
                changes.push_back({"parameter retyped", ParamText(then[i]), ParamText(now[i])});
        }
        return;
    }
    // Another count: the parameters by name.
    auto find = [](const std::vector<SParam>& params, const std::string& name) -> const SParam* {
        // Returns the first parameter with that name, as a pointer into the vector passed in, or
        // null when there is none.
        for (const SParam& param : params) {
            if (param.strName == name)
                return &param;
        }
        return nullptr;
    };
    // From (int a, int b) to (int a, long b, int c), this loop reports b as retyped and the next
    // one reports c as added. A mere move to another position is not reported here.
    for (const SParam& param : then) {
        const SParam* still = find(now, param.strName);
        if (still == nullptr)
            changes.push_back({"parameter removed", ParamText(param), {}});
        else if (still->strType != param.strType)
            changes.push_back({"parameter retyped", ParamText(param), ParamText(*still)});
    }
    for (const SParam& param : now) {
        if (find(then, param.strName) == nullptr)
            changes.push_back({"parameter added", {}, ParamText(param)});
    }
}

// Appends the differences of one matched pair in a fixed order: return type, parameters,
// qualifiers, comment. Equal parts add nothing.
void CompareDecls(const SDecl& then, const SDecl& now, std::vector<CPageChanges::SChange>& changes)
{
    if (then.strReturn != now.strReturn)
        changes.push_back({"return type", then.strReturn, now.strReturn});
    CompareParams(then.params, now.params, changes);
    if (then.strQualifiers != now.strQualifiers)
        changes.push_back({"qualifiers", then.strQualifiers, now.strQualifiers});
    if (then.strComment != now.strComment)
        changes.push_back({"comment", then.strComment, now.strComment});
}

} // namespace

std::vector<CPageChanges::SChange> CPageChanges::Describe(const std::vector<std::string>& then,
                                                          const std::vector<std::string>& now)
{
    const SSources before = Read(then);
    const SSources after = Read(now);
    std::vector<SChange> changes;
    if (before.bClass || after.bClass) {
        if (before.strHeader != after.strHeader)
            changes.push_back({"header file", before.strHeader, after.strHeader});
        if (before.bases != after.bases) {
            auto join = [](const std::vector<std::string>& names) {
                std::string text;
                for (const std::string& name : names)
                    text += (text.empty() ? "" : ", ") + name;
                return text;
            };
            changes.push_back({"base classes", join(before.bases), join(after.bases)});
        }
        if (before.strDeclaration != after.strDeclaration)
            changes.push_back({"declaration", before.strDeclaration, after.strDeclaration});
        CompareRows(before.enumerators, after.enumerators, false, changes);
        CompareRows(before.fields, after.fields, true, changes);
        if (before.strComment != after.strComment)
            changes.push_back({"comment", before.strComment, after.strComment});
        return changes;
    }

    // One declaration then and now, or as many: each is its own successor.
    if (before.decls.size() == after.decls.size()) {
        for (std::size_t i = 0; i < before.decls.size(); ++i)
            CompareDecls(before.decls[i], after.decls[i], changes);
        return changes;
    }
    // Overloads came or went: the ones with the same parameter types pair up.
    std::vector<bool> used(after.decls.size(), false);
    std::vector<bool> paired(before.decls.size(), false);
    for (std::size_t i = 0; i < before.decls.size(); ++i) {
        for (std::size_t j = 0; j < after.decls.size(); ++j) {
            if (!used[j] && SameTypes(before.decls[i], after.decls[j])) {
                used[j] = paired[i] = true;
                CompareDecls(before.decls[i], after.decls[j], changes);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < before.decls.size(); ++i) {
        if (!paired[i])
            changes.push_back({"declaration removed", Signature(before.decls[i]), {}});
    }
    for (std::size_t j = 0; j < after.decls.size(); ++j) {
        if (!used[j])
            changes.push_back({"declaration added", {}, Signature(after.decls[j])});
    }
    return changes;
}

// The one-sided form needs both an empty side and a label that ends in "added" or "removed". A
// comment that was empty before has another label, so it falls through to the quoted form with ""
// on the left.
std::string CPageChanges::FormatLine(const SChange& change)
{
    if (change.strOld.empty() && !change.strNew.empty() && change.strWhat.ends_with("added"))
        return change.strWhat + ": " + change.strNew;
    if (change.strNew.empty() && !change.strOld.empty() && change.strWhat.ends_with("removed"))
        return change.strWhat + ": " + change.strOld;
    auto shown = [](const std::string& text) {
        std::string line;
        // Comments can span several lines; turning each line break into a space keeps the result
        // on one line.
        for (char c : text)
            line += c == '\n' ? ' ' : c;
        return "\"" + line + "\"";
    };
    // Names are shown bare, as in parameter renamed: a -> b, while other changes get quotes, as in
    // return type: "int" -> "long", which keeps an empty text or one with spaces readable.
    if (change.strWhat == "parameter renamed")
        return change.strWhat + ": " + change.strOld + " -> " + change.strNew;
    return change.strWhat + ": " + shown(change.strOld) + " -> " + shown(change.strNew);
}
