// Arbitrary bytes as a page of a book published as a site: the page is
// converted, framed, read for the search and checked for links. None of it
// may read outside the bytes or loop.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "book/SitePage.h"
#include "book/SiteSearchIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool bExact = true;
    const std::string utf8 = CSitePage::ToUtf8(bytes, bExact);
    const CSitePage::SFrame frame{"<h>", "<t>", "<b>"};
    (void)CSitePage::WithFrame(utf8, frame);
    const CSitePage::SText text = CSitePage::ExtractText(utf8);
    (void)CSiteSearchIndex::Terms(text.strBody);
    (void)CSitePage::FindLinks(utf8);
    return 0;
}
