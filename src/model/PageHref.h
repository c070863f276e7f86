#pragma once

#include <string>
#include <string_view>

// The links an author puts into a page by hand: to another page of the book
// or to a picture beside the page. Paths are model paths (GB2312, with
// backslashes); an href keeps the GB2312 bytes, as the generated pages do.
class CPageHref
{
public:
    // The href from the page at `fromPage` to the page at `toPage`, both
    // full paths ("D:\Doc\Guide\CFoo\index.htm" to "D:\Doc\Guide\index.htm"
    // gives "../index.htm"), ready for an attribute value in quotes.
    static std::string Between(std::string_view fromPage, std::string_view toPage);
    // A relative path with "/" as an attribute value: the characters that
    // would end the value, start a fragment or a query, or break the URL
    // are escaped; everything else stays as it is.
    static std::string Escape(std::string_view relative);
};
