#pragma once

#include <string_view>
#include <vector>

#include "helpfiles/SitemapEntry.h"

// Reads the sitemap form of the contents and keyword index files back into
// items: <UL> opens a level, <LI> with an <OBJECT type="text/sitemap"> and its
// <param> children makes an item, </UL> closes the level. It accepts what the
// help compilers accept: tags in any letter case, missing </LI> and
// </OBJECT>, attributes quoted with ' or " or not at all, and a nested <UL>
// that directly follows the item it belongs to. Other objects (the "text/site
// properties" object) and other tags are skipped.
class CSitemapReader
{
public:
    // The top-level items of `text`. Never fails: text without a sitemap
    // gives no items.
    static std::vector<CSitemapEntry> Parse(std::string_view text);
};
