#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "ClangImport/ClangRetryPlan.h"

namespace {

using Outcome = CClangGroupParser::SOutcome;

Outcome Read()
{
    return {CClangGroupParser::OUTCOME_READ, {}, CClangGroupParser::PLACE_NORMAL, false};
}

Outcome Again(std::vector<std::size_t> clashes = {}, bool bKeepable = false,
              int place = CClangGroupParser::PLACE_NORMAL)
{
    return {CClangGroupParser::OUTCOME_RETRY, std::move(clashes), place, bKeepable};
}

Outcome Alone()
{
    return {CClangGroupParser::OUTCOME_ALONE, {}, CClangGroupParser::PLACE_NORMAL, false};
}

struct SPlanCase
{
    const char* m_pszName;
    std::vector<Outcome> m_outcomes;
    bool m_bLastRound;
    std::size_t m_nMaxUnit;
    std::vector<std::vector<std::size_t>> m_units;
    std::vector<std::size_t> m_alone;
};

TEST(ClangRetryPlan, HeadersThatClashedNeverShareAUnit)
{
    const SPlanCase cases[] = {
        {"what the unit read stays out of the next round",
         {Read(), Again(), Read(), Again()},
         false,
         8,
         {{1, 3}},
         {}},
        {"one that clashed goes into the next unit that takes it; a unit of one is parsed alone",
         {Again({1}), Again(), Again(), Read()},
         false,
         8,
         {{0, 2}},
         {1}},
        {"a clash counts from either side",
         {Again(), Again({0}), Again({0}), Again()},
         false,
         8,
         {{0, 3}, {1, 2}},
         {}},
        {"copies under one guard, each clashing with the others, take a unit each",
         {Again({1, 2}), Again({0, 2}), Again({0, 1}), Again(), Again(), Again()},
         false,
         8,
         {{0, 3, 4, 5}},
         {1, 2}},
        {"a unit takes no more than its share",
         {Again(), Again(), Again(), Again(), Again()},
         false,
         2,
         {{0, 1}, {2, 3}},
         {4}},
        {"what the unit leaves alone is parsed alone in any round",
         {Alone(), Again(), Again()},
         false,
         8,
         {{1, 2}},
         {0}},
        {"after the last round only what could not be kept is parsed alone",
         {Again({}, true), Again({1}, false), Alone(), Read()},
         true,
         8,
         {},
         {1, 2}},
    };
    for (const SPlanCase& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        std::vector<CClangRetryPlan::SUnit> units;
        std::vector<std::size_t> alone;
        CClangRetryPlan::Plan(c.m_outcomes, c.m_bLastRound, c.m_nMaxUnit, units, alone);
        std::vector<std::vector<std::size_t>> files;
        for (const CClangRetryPlan::SUnit& unit : units) {
            files.push_back(unit.m_files);
            EXPECT_EQ(unit.m_places.size(), unit.m_files.size());
        }
        EXPECT_EQ(files, c.m_units);
        EXPECT_EQ(alone, c.m_alone);
    }
}

// A header whose guard another took is read first in its next unit.
TEST(ClangRetryPlan, PlacesGoWithTheirHeaders)
{
    std::vector<CClangRetryPlan::SUnit> units;
    std::vector<std::size_t> alone;
    CClangRetryPlan::Plan(
        {Again(), Again({}, false, CClangGroupParser::PLACE_FIRST), Read(), Again()}, false, 8,
        units, alone);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].m_files, (std::vector<std::size_t>{0, 1, 3}));
    EXPECT_EQ(units[0].m_places,
              (std::vector<int>{CClangGroupParser::PLACE_NORMAL, CClangGroupParser::PLACE_FIRST,
                                CClangGroupParser::PLACE_NORMAL}));
}

} // namespace
