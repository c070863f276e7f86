// Arbitrary bytes through the scanner and the declaration parser, into a
// scratch chapter, twice: the second pass as a source file over what the
// first recorded, followed by the sweep and sort an import does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VortanParser/VortanParser.h"
#include "model/ContTreeNodeManual.h"

#include "FuzzDefaults.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A header of a few declarations holds every construct the parser meets.
    SetDefaultMaxLen(argc, argv, 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CContTreeNodeManual chapter;
    {
        CVortanParser parser(chapter);
        parser.ParseBuffer(text, "fuzz.h");
    }
    chapter.ClearMarks();
    {
        CVortanParser parser(chapter);
        parser.ParseBuffer(text, "fuzz.cpp");
    }
    chapter.SweepUnmarked();
    chapter.SortChildren(SORT_IF_FLAGGED);
    return 0;
}
