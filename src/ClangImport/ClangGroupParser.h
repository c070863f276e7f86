#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ClangImport/ClangLibrary.h"
#include "ClangImport/ImportRecords.h"

// Parses headers that share their options as one translation unit that
// includes each of them, and gives each the declarations it makes itself:
// what they all include is then read once, not once per header. A header
// that another of them includes first is read as that header has it. A
// header with errors (in itself or in what it brings in first), or one the
// unit enters more than once, is left to be parsed alone.
class CClangGroupParser
{
public:
    struct SFile
    {
        std::string m_strNativePath;
        std::string m_strModelPath;
        const std::string* m_pText = nullptr; // the bytes the unit reads for the file
        // Whether its records are wanted; the others only stand in the unit
        // as they do when the whole chapter is parsed.
        bool m_bTarget = true;
    };

    // Whether a file can stand in a group: a header (a source is a unit of
    // its own, whose macros must not reach the next), named so that an
    // #include line can name it.
    static bool CanGroup(const std::string& nativePath);

    // Told once, as soon as the unit is parsed and before it is read: the
    // memory the unit holds (bytes, 0 when libclang gave up) and `alone` as
    // Parse leaves it, so that those files can be parsed meanwhile.
    using ParsedHook = std::function<void(std::size_t nHeld, const std::vector<bool>& alone)>;

    // `results` and `alone` get one entry per file; a target's records are
    // valid unless `alone` says it must be parsed by itself. An error in a
    // file that is not a target (or in what it brings in) concerns nobody.
    static void Parse(const CClangLibrary& lib, void* index, const std::vector<SFile>& files,
                      const std::vector<std::string>& args, std::vector<SFileRecords>& results,
                      std::vector<bool>& alone, bool bPlainComments = false,
                      const ParsedHook& onParsed = {});
};
