#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The name a mistyped word was most likely meant to be, for a "did you
// mean" hint: a word the user may know from other tools first (`synonyms`,
// word and name), then the name closest in edits, if it is close enough to
// be a slip and not a different word.
class CNearestName
{
public:
    using Synonym = std::pair<std::string_view, std::string_view>;

    // Empty when no name is near. A synonym counts only when its name is
    // among `names`.
    static std::string Find(std::string_view word, const std::vector<std::string>& names,
                            const std::vector<Synonym>& synonyms = {});
    // Insertions, deletions, substitutions and swaps of neighbours, case
    // folded (ASCII).
    static std::size_t Distance(std::string_view a, std::string_view b);
};
