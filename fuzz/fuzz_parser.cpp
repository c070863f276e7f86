// Arbitrary bytes through the scanner and the declaration parser, into a
// scratch chapter: as a header, as a source file, or both (the second pass
// over what the first recorded, followed by the sweep an import does), then
// the sort.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VortanParser/VortanParser.h"
#include "model/ContTreeNodeManual.h"

#include "FuzzDefaults.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A header of a few declarations holds every construct the parser meets.
    SetDefaultMaxLen(argc, argv, 384);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the passes, so that a run parses the text once
    // unless it asks for the second pass: a header, a source file, or a
    // header and then a source file over what the header recorded.
    if (size == 0)
        return 0;
    const std::uint8_t nMode = data[0] % 3;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CContTreeNodeManual chapter;
    if (nMode != 1) {
        CVortanParser parser(chapter);
        parser.ParseBuffer(text, "fuzz.h");
    }
    if (nMode != 0) {
        chapter.ClearMarks();
        CVortanParser parser(chapter);
        parser.ParseBuffer(text, "fuzz.cpp");
        chapter.SweepUnmarked();
    }
    chapter.SortChildren(SORT_IF_FLAGGED);
    return 0;
}
