#pragma once

#include <string>
#include <vector>

// What changed between what a documented page was generated from and what
// it would be generated from now (CPageTexts::CollectSources, then and now),
// in words an author can act on.
class CPageChanges
{
public:
    struct SChange
    {
        // "parameter added", "parameter removed", "parameter renamed",
        // "parameter retyped", "return type", "qualifiers", "comment",
        // "declaration added", "declaration removed", "header file",
        // "base classes"; for enums, typedefs, macros, variables and class
        // rows also "declaration", "enumerator added", "enumerator removed",
        // "enumerator renamed", "enumerator value", "enumerator comment",
        // "field added", "field removed", "field renamed", "field retyped",
        // "field access", "field comment".
        std::string strWhat;
        std::string strOld; // empty for an addition
        std::string strNew; // empty for a removal

        bool operator==(const SChange&) const = default;
    };

    static std::vector<SChange> Describe(const std::vector<std::string>& then,
                                         const std::vector<std::string>& now);

    // One line for a list: "parameter renamed: count -> n"; an addition or
    // removal names what was added or removed.
    static std::string FormatLine(const SChange& change);
};
