// Arbitrary bytes as a contents or index file, read by the sitemap reader
// (the help viewer's tree and the compile check): it may not read outside the
// text, loop or nest without bound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "book/SitemapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)CSitemapReader::Parse(text);
    (void)CSitemapReader::UnescapeMarkup(text);
    return 0;
}
