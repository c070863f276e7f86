// Arbitrary bytes as the chapter moves a session left in the documentation
// folder: bytes that are taken write back to bytes that are taken again into
// the same moves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "project/ChapterMoveJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::uint64_t nHash = 0;
    std::vector<CChapterMoveJournal::Group> groups;
    if (!CChapterMoveJournal::Parse(bytes, nHash, groups))
        return 0;
    const std::string again = CChapterMoveJournal::Format(nHash, groups);
    std::uint64_t nHashAgain = 0;
    std::vector<CChapterMoveJournal::Group> groupsAgain;
    if (!CChapterMoveJournal::Parse(again, nHashAgain, groupsAgain) || nHashAgain != nHash ||
        groupsAgain != groups)
        __builtin_trap();
    return 0;
}
