#pragma once

#include <cstddef>
#include <vector>

#include "ClangImport/ClangGroupParser.h"

// Arranges the headers a unit could not read (CClangGroupParser's
// OUTCOME_RETRY) into the units of the next round: a colouring of what
// they clashed with, so that no two that clashed share a unit. Each header
// goes into the first unit, in the unit's order, that takes it; one left
// alone in a unit is parsed alone, and so is, after the last round, one that
// could not be read there as it stands alone.
class CClangRetryPlan
{
public:
    struct SUnit
    {
        std::vector<std::size_t> m_files; // indices into the outcomes, in their order
        std::vector<int> m_places;        // where each stands (CClangGroupParser::EPlace)
    };

    // `alone` gets the files to parse by themselves: those the unit left to
    // it, and with `bLastRound` those it would read again.
    static void Plan(const std::vector<CClangGroupParser::SOutcome>& outcomes, bool bLastRound,
                     std::size_t maxUnitFiles, std::vector<SUnit>& units,
                     std::vector<std::size_t>& alone);
};
