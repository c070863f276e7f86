#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ClangImport/ClangLibrary.h"
#include "ClangImport/ImportRecords.h"

// Parses headers that share their options as one translation unit that
// includes each of them, and gives each the declarations it makes itself:
// what they all include is then read once, not once per header. A header
// that another of them includes first is read as that header has it. A
// header whose errors are its own (a missing include, an #error it meets)
// keeps what the unit read of it, errors included, since it fails so alone
// too. A header that clashed with others of the unit (a redefinition, a
// macro, a guard another took, a scope another left open) is to be read
// again apart from them (CClangRetryPlan); one the unit cannot speak for
// otherwise is left to be parsed alone.
class CClangGroupParser
{
public:
    // Where a header stands in its unit, before the order by folder depth.
    enum EPlace : int
    {
        PLACE_FIRST = 0, // its guard was taken by another header: read before them
        PLACE_NORMAL = 1,
    };

    struct SFile
    {
        std::string m_strNativePath;
        std::string m_strModelPath;
        const std::string* m_pText = nullptr; // the bytes the unit reads for the file
        // Whether its records are wanted; the others only stand in the unit
        // as they do when the whole chapter is parsed.
        bool m_bTarget = true;
        int m_nPlace = PLACE_NORMAL;
    };

    enum EOutcome : int
    {
        OUTCOME_READ,       // its records are the unit's view of it
        OUTCOME_OWN_ERRORS, // the same, with the errors it has alone too
        OUTCOME_RETRY,      // to be read again apart from m_clashes
        OUTCOME_ALONE,      // to be parsed by itself
    };

    // What the unit made of one of its files; given for every file, target
    // or not, so that the next round is the same whichever were targets.
    struct SOutcome
    {
        int m_nOutcome = OUTCOME_ALONE;
        std::vector<std::size_t> m_clashes; // files of the unit it must not share one with
        int m_nPlace = PLACE_NORMAL;        // where it goes in the next round's unit
        // OUTCOME_RETRY for its errors alone: its records (a target's) are
        // the unit's view of it with those errors, to keep when no other
        // unit reads it without errors.
        bool m_bKeepable = false;
    };

    // Whether a file can stand in a group: a header (a source is a unit of
    // its own, whose macros must not reach the next), named so that an
    // #include line can name it.
    static bool CanGroup(const std::string& nativePath);

    // Told once, as soon as the unit is parsed and before it is read: the
    // memory the unit holds (bytes, 0 when libclang gave up) and `outcomes`
    // as Parse leaves them, so that the files to be read again or alone can
    // be parsed meanwhile.
    using ParsedHook =
        std::function<void(std::size_t nHeld, const std::vector<SOutcome>& outcomes)>;

    // `results` and `outcomes` get one entry per file; a target's records
    // are valid when its outcome is OUTCOME_READ or OUTCOME_OWN_ERRORS, or a
    // keepable OUTCOME_RETRY. An
    // error in a file that is not a target (or in what it brings in)
    // concerns nobody.
    static void Parse(const CClangLibrary& lib, void* index, const std::vector<SFile>& files,
                      const std::vector<std::string>& args, std::vector<SFileRecords>& results,
                      std::vector<SOutcome>& outcomes, bool bPlainComments = false,
                      const ParsedHook& onParsed = {});

    // The macro a header's include guard tests (`#ifndef NAME` or
    // `#if !defined(NAME)` as its first directive) and the line it is on,
    // counted from 1; empty when it has none.
    static std::string GuardOf(std::string_view text, unsigned& line);
};
