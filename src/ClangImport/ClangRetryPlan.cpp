#include "ClangImport/ClangRetryPlan.h"

#include <algorithm>
#include <set>

void CClangRetryPlan::Plan(const std::vector<CClangGroupParser::SOutcome>& outcomes,
                           bool bLastRound, std::size_t maxUnitFiles, std::vector<SUnit>& units,
                           std::vector<std::size_t>& alone)
{
    units.clear();
    alone.clear();
    std::vector<std::set<std::size_t>> clashes(outcomes.size());
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        for (const std::size_t other : outcomes[i].m_clashes) {
            if (other < outcomes.size() && other != i) {
                clashes[i].insert(other);
                clashes[other].insert(i);
            }
        }
    }
    std::vector<long> unitOf(outcomes.size(), -1);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const CClangGroupParser::SOutcome& outcome = outcomes[i];
        if (outcome.m_nOutcome == CClangGroupParser::OUTCOME_ALONE ||
            (outcome.m_nOutcome == CClangGroupParser::OUTCOME_RETRY && bLastRound &&
             !outcome.m_bKeepable)) {
            alone.push_back(i);
            continue;
        }
        if (outcome.m_nOutcome != CClangGroupParser::OUTCOME_RETRY || bLastRound)
            continue;
        std::size_t u = 0;
        for (; u < units.size(); ++u) {
            if (units[u].m_files.size() >= maxUnitFiles)
                continue;
            bool bFree = true;
            for (const std::size_t other : clashes[i]) {
                if (unitOf[other] == static_cast<long>(u)) {
                    bFree = false;
                    break;
                }
            }
            if (bFree)
                break;
        }
        if (u == units.size()) {
            units.emplace_back();
        }
        units[u].m_files.push_back(i);
        units[u].m_places.push_back(outcome.m_nPlace);
        unitOf[i] = static_cast<long>(u);
    }
    // A unit of one is that header parsed by itself.
    std::vector<SUnit> shared;
    for (SUnit& unit : units) {
        if (unit.m_files.size() == 1)
            alone.push_back(unit.m_files.front());
        else
            shared.push_back(std::move(unit));
    }
    units = std::move(shared);
    std::sort(alone.begin(), alone.end());
}
