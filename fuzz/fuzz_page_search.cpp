// Arbitrary bytes as a page and a text to look for (the first byte gives the
// text's length), searched as Find in All Pages searches a page: every hit
// must name a line of the page and a character of it where the text stands,
// and the hits must not overlap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "project/PageSearch.h"

namespace {

// The byte offset of character `column` of the line at `lineStart`, stepping
// over characters as the search does.
std::size_t OffsetOf(std::string_view text, std::size_t lineStart, int column)
{
    std::size_t i = lineStart;
    for (int n = 0; n < column; ++n) {
        if (i >= text.size())
            std::abort();
        const bool bPair = static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) >= 0x40 &&
                           static_cast<unsigned char>(text[i + 1]) != 0x7F &&
                           static_cast<unsigned char>(text[i + 1]) != 0xFF;
        i += bPair ? 2 : 1;
    }
    return i;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t needleSize = std::min<std::size_t>(data[0] % 8, size - 1);
    const std::string_view needle(reinterpret_cast<const char*>(data) + 1, needleSize);
    const std::string_view page(reinterpret_cast<const char*>(data) + 1 + needleSize,
                                size - 1 - needleSize);
    for (const bool bMatchCase : {true, false}) {
        std::size_t previousEnd = 0;
        for (const CPageSearch::SHit& hit :
             CPageSearch::FindInText("p", page, needle, bMatchCase)) {
            std::size_t lineStart = 0;
            for (int line = 1; line < hit.nLine; ++line) {
                lineStart = page.find('\n', lineStart);
                if (lineStart == std::string_view::npos)
                    std::abort();
                ++lineStart;
            }
            const std::size_t at = OffsetOf(page, lineStart, hit.nColumn);
            if (at < previousEnd || page.size() - at < needle.size())
                std::abort();
            if (bMatchCase && page.substr(at, needle.size()) != needle)
                std::abort();
            if (page.substr(lineStart, hit.strLine.size()) != hit.strLine)
                std::abort();
            previousEnd = at + needle.size();
        }
    }
    return 0;
}
