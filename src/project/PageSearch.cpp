#include "PageSearch.h"

#include <cctype>

#include "PageSource.h"

namespace {

// A GB2312 character takes two bytes when its first byte has the high bit.
// A damaged page may have a lead byte before an ASCII control or a line end:
// that byte stands alone, so that no line end is ever taken for half a
// character (the trail bytes GBK allows start at 0x40).
std::size_t CharLength(std::string_view text, std::size_t i)
{
    if (static_cast<unsigned char>(text[i]) < 0x80 || i + 1 >= text.size())
        return 1;
    const auto trail = static_cast<unsigned char>(text[i + 1]);
    return trail >= 0x40 && trail != 0x7F && trail != 0xFF ? 2 : 1;
}

bool MatchesAt(std::string_view text, std::size_t i, std::string_view needle, bool bMatchCase)
{
    if (text.size() - i < needle.size())
        return false;
    for (std::size_t k = 0; k < needle.size(); ++k) {
        const auto a = static_cast<unsigned char>(text[i + k]);
        const auto b = static_cast<unsigned char>(needle[k]);
        if (a == b)
            continue;
        if (bMatchCase || a >= 0x80 || b >= 0x80 || std::tolower(a) != std::tolower(b))
            return false;
    }
    return true;
}

} // namespace

std::vector<CPageSearch::SHit> CPageSearch::FindInText(std::string_view page,
                                                       std::string_view gbText,
                                                       std::string_view gbNeedle, bool bMatchCase)
{
    std::vector<SHit> hits;
    if (gbNeedle.empty())
        return hits;
    int nLine = 1;
    std::size_t lineStart = 0;
    int nColumn = 0;
    for (std::size_t i = 0; i < gbText.size();) {
        if (MatchesAt(gbText, i, gbNeedle, bMatchCase)) {
            std::size_t lineEnd = gbText.find('\n', lineStart);
            if (lineEnd == std::string_view::npos)
                lineEnd = gbText.size();
            std::string_view line = gbText.substr(lineStart, lineEnd - lineStart);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            hits.push_back({std::string(page), nLine, nColumn, std::string(line)});
            // Past the hit, counting its characters; a needle that holds a
            // line end goes on in the lines it covers.
            const std::size_t end = i + gbNeedle.size();
            while (i < end) {
                if (gbText[i] == '\n') {
                    ++nLine;
                    lineStart = i + 1;
                    nColumn = 0;
                    ++i;
                    continue;
                }
                i += CharLength(gbText, i);
                ++nColumn;
            }
            continue;
        }
        if (gbText[i] == '\n') {
            ++nLine;
            lineStart = ++i;
            nColumn = 0;
            continue;
        }
        i += CharLength(gbText, i);
        ++nColumn;
    }
    return hits;
}

std::vector<CPageSearch::SHit> CPageSearch::FindInPages(const std::vector<std::string>& pages,
                                                        std::string_view gbNeedle, bool bMatchCase,
                                                        std::vector<std::string>* pUnread)
{
    std::vector<SHit> hits;
    for (const std::string& page : pages) {
        std::string text;
        if (!ReadPageSource(page, text)) {
            if (pUnread != nullptr)
                pUnread->push_back(page);
            continue;
        }
        std::vector<SHit> found = FindInText(page, text, gbNeedle, bMatchCase);
        hits.insert(hits.end(), std::make_move_iterator(found.begin()),
                    std::make_move_iterator(found.end()));
    }
    return hits;
}
