#pragma once

#include <string>
#include <string_view>
#include <vector>

// One list item of a contents or index file, read back: its nesting level
// (1 for the items of the outermost list), its first "Name" with character
// references resolved, and its "Local" as written: the help compiler takes
// "Local" values as they are. Items without a "Local" are kept too.
struct CSitemapLine
{
    int m_nLevel = 0;
    std::string m_strName;
    std::string m_strLocal;
};

// The "text/sitemap" objects of a .hhc or .hhk text, in order. Reads what the
// sitemap writer writes and what hand-made sitemap files usually hold: tag
// and attribute names in any letter case, values in double or single quotes.
std::vector<CSitemapLine> ReadSitemapEntries(std::string_view text);

// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and numeric references below
// 128 become their characters; anything else stays as it is.
std::string UnescapeMarkup(std::string_view text);
