#pragma once

#include <string>
#include <string_view>
#include <vector>

// One HTML page of a book as the site shows it: the page's own text in
// UTF-8, with the site's frame put around it, and what the search index and
// the link check need from it. Pages come from anywhere (hand-written, other
// tools), so nothing here expects well-formed HTML: tags are found by their
// names in any letter case, and a page without <head> or <body> still gets
// its frame.
class CSitePage
{
public:
    // The frame of one page: markup for the end of <head>, the start and the
    // end of <body>.
    struct SFrame
    {
        std::string strHead;
        std::string strTop;
        std::string strBottom;
    };

    // What the search reads of a page, as plain text (tags dropped,
    // character references resolved, blanks collapsed).
    struct SText
    {
        std::string strTitle;
        std::string strHeadings; // the text of <h1>...<h6>, one line each
        std::string strBody;     // everything else outside <script> and <style>
    };

    // The character set the page declares in a <meta> tag ("gb2312"), or
    // empty when it declares none.
    static std::string FindDeclaredCharset(std::string_view html);

    // The page as UTF-8 from its declared set, GB2312/GBK when it declares
    // none or one this system does not know. bExact is false when bytes the
    // set does not hold were replaced.
    static std::string ToUtf8(std::string_view bytes, bool& bExact);

    // The UTF-8 page with its own charset declarations dropped,
    // <meta charset="utf-8"> and the frame's head first in its head (the
    // page's own styles come after the site's), and the frame around its
    // body. Nothing else of the page changes.
    static std::string WithFrame(std::string_view utf8, const SFrame& frame);

    static SText ExtractText(std::string_view utf8);

    // The values of the href and src attributes of the page's tags, as
    // written (references resolved), in page order.
    static std::vector<std::string> FindLinks(std::string_view utf8);

    // "&amp;" and the other named references HTML pages use most, and numeric
    // ones, resolved to UTF-8; anything else stays as it is.
    static std::string DecodeReferences(std::string_view text);
};
