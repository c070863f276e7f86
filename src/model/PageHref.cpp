#include "PageHref.h"

#include "PageLinks.h"

std::string CPageHref::Between(std::string_view fromPage, std::string_view toPage)
{
    const std::size_t slash = fromPage.rfind('\\');
    const std::string_view fromFolder =
        slash == std::string_view::npos ? std::string_view() : fromPage.substr(0, slash + 1);
    return Escape(CPageLinks::RelativeLink(fromFolder, toPage));
}

std::string CPageHref::Escape(std::string_view relative)
{
    std::string href;
    href.reserve(relative.size());
    for (const char c : relative) {
        switch (c) {
        case ' ':
            href += "%20";
            break;
        case '"':
            href += "%22";
            break;
        case '#':
            href += "%23";
            break;
        case '%':
            href += "%25";
            break;
        case '&':
            href += "&amp;";
            break;
        case '<':
            href += "%3C";
            break;
        case '>':
            href += "%3E";
            break;
        case '?':
            href += "%3F";
            break;
        default:
            href += c;
        }
    }
    return href;
}
