/*
 * Scores names by an edit distance in which swapping two neighbouring letters is one edit,
 * ignoring ASCII case. Find goes through the synonyms first and measures distances only when none
 * applies.
 */
#include "NearestName.h"

#include <algorithm>

namespace {

char Fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualFolded(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Fold(x) == Fold(y); });
}

} // namespace

std::size_t CNearestName::Distance(std::string_view a, std::string_view b)
{
    // Three rows of the table suffice for the swap of two neighbours.
    const std::size_t nWidth = b.size() + 1;
    // While row i is filled, `previous` holds row i - 1 and `before` row i - 2.
    std::vector<std::size_t> before(nWidth), previous(nWidth), current(nWidth);
    // Row 0: making j letters out of nothing takes j insertions.
    for (std::size_t j = 0; j < nWidth; ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j < nWidth; ++j) {
            const std::size_t nCost = Fold(a[i - 1]) == Fold(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + nCost});
            // "ab" against "ba" costs before[0] + 1 = 1 here instead of two substitutions.
            if (i > 1 && j > 1 && Fold(a[i - 1]) == Fold(b[j - 2]) &&
                Fold(a[i - 2]) == Fold(b[j - 1]))
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        before.swap(previous);
        previous.swap(current);
    }
    // The last swap moved the finished row into `previous`; for an empty `a` it is still row 0.
    return previous[b.size()];
}

std::string CNearestName::Find(std::string_view word, const std::vector<std::string>& names,
                               const std::vector<Synonym>& synonyms)
{
    for (const auto& [synonym, name] : synonyms) {
        if (EqualFolded(word, synonym) &&
            std::find(names.begin(), names.end(), name) != names.end())
            return std::string(name);
    }
    // A slip changes a third of a word at most, and two letters of a short one.
    const std::size_t nLimit = std::max<std::size_t>(2, word.size() / 3);
    std::string best;
    // Starting one above the limit accepts distances up to it: 2 for a 4-letter word, 4 for 12
    // letters. On a tie the earlier name stays.
    std::size_t nBest = nLimit + 1;
    for (const std::string& name : names) {
        const std::size_t nDistance = Distance(word, name);
        if (nDistance < nBest) {
            nBest = nDistance;
            best = name;
        }
    }
    return best;
}
