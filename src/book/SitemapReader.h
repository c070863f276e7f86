#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "book/SitemapEntry.h"

// Reads the sitemap form of the contents and keyword index files back into
// items: <UL> opens a level, <LI> with an <OBJECT type="text/sitemap"> and its
// <param> children makes an item, </UL> closes the level. It accepts what the
// help compilers accept: tags in any letter case, missing </LI> and
// </OBJECT>, attributes quoted with ' or " or not at all, and a nested <UL>
// that directly follows the item it belongs to, a quoted value holding '>'.
// Other objects (the "text/site properties" object) and other tags are
// skipped. A "Name" has its character references resolved; a "Local" is kept
// as written, because the help compiler stores the page under those very
// bytes.
class CSitemapReader
{
public:
    // The top-level items of `text`. Never fails: text without a sitemap
    // gives no items.
    static std::vector<CSitemapEntry> Parse(std::string_view text);

    // Lists nested deeper than this stay at this depth: the items are kept,
    // and whatever walks the tree (a recursion, the destructor) stays
    // within the stack, whatever a book from anywhere holds.
    static constexpr std::size_t MAX_DEPTH = 256;

    // "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and numeric references below
    // 128 become their characters; anything else stays as it is.
    static std::string UnescapeMarkup(std::string_view text);
};
