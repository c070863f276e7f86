#pragma once

#include <string>
#include <string_view>
#include <vector>

// Finding a text in the pages of a book, as the page editor's Find in All
// Pages does. Pages and the text looked for are GB2312: a hit starts at a
// character, never on the second byte of one, and letter case is ignored for
// ASCII letters only when asked.
class CPageSearch
{
public:
    struct SHit
    {
        std::string strPage; // model path
        int nLine = 0;       // from 1
        int nColumn = 0;     // characters before the hit in its line, from 0
        std::string strLine; // the line's text (GB2312)
    };

    // The hits in one page's text ("\n" line ends), several per line where
    // the line has them, never overlapping.
    static std::vector<SHit> FindInText(std::string_view page, std::string_view gbText,
                                        std::string_view gbNeedle, bool bMatchCase);
    // The hits in the pages (model paths), page by page in the order given.
    // A page that cannot be read (one not written yet) has none and is
    // added to `pUnread` when given.
    static std::vector<SHit> FindInPages(const std::vector<std::string>& pages,
                                         std::string_view gbNeedle, bool bMatchCase,
                                         std::vector<std::string>* pUnread = nullptr);
};
