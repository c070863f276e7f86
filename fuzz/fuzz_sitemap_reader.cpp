// Arbitrary bytes as a contents or index file, read by both sitemap readers
// (the help viewer's tree and the compile check's flat list): neither may
// read outside the text, loop or nest without bound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "helpfiles/SitemapLines.h"
#include "helpfiles/SitemapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)CSitemapReader::Parse(text);
    (void)ReadSitemapEntries(text);
    (void)UnescapeMarkup(text);
    return 0;
}
