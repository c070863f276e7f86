#pragma once

#include <cstdint>

class CContTreeNode;

// One number for what an import of a chapter reads and writes below it: the
// shape of its tree (kinds, titles, order), every node's flag word, and the
// classes' and functions' imported parts (source file, comment, bases;
// constructor, destructor and access marks, declarations). Equal numbers
// mean an import of the same records leaves the chapter as it is. Page times
// and the pages' own state are left out: generation changes them.
class CChapterFingerprint
{
public:
    static std::uint64_t Of(const CContTreeNode& chapter);
};
