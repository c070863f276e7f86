/*
 * Gives the state of a project's pages in one call by running a throwaway CPageStatusScan over the
 * whole tree, and turns state numbers into their names.
 */
#include "model/PageStatus.h"

#include "model/PageStatusScan.h"

std::vector<CPageStatus::SRow> CPageStatus::Collect(const CContTreeNode& root,
                                                    std::string_view docFilesFolder,
                                                    const CPageTexts* pTexts)
{
    CPageStatusScan scan;
    // Must precede Scan, which generates page texts through this pointer.
    scan.SetPageTexts(pTexts);
    scan.Scan(root, docFilesFolder);
    // The rows still point to nodes of the caller's tree.
    return scan.GetRows();
}

const char* CPageStatus::GetStateName(int nState)
{
    switch (nState) {
    case STATE_NEW:
        return "new";
    case STATE_CURRENT:
        return "current";
    case STATE_EDITED:
        return "edited";
    case STATE_STALE:
        return "stale";
    case STATE_MISSING:
        return "missing";
    case STATE_ORPHAN:
        return "orphan";
    case STATE_MANUAL:
        return "manual";
    case STATE_BLOCKED:
        return "blocked";
    default:
        return "unknown";
    }
}
