// Arbitrary bytes as a page of a book we write: compressed on two threads,
// then unpacked by libmspack's decoder through our reader, the page must come
// back byte for byte (a wrong code, offset or frame boundary shows here).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "book/ChmContainer.h"
#include "book/ChmWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string page(reinterpret_cast<const char*>(data), size);
    CChmWriter writer;
    writer.SetThreads(2);
    writer.Add("/page.htm", page);
    std::string book, error;
    if (!writer.Write(book, error))
        std::abort();
    CChmContainer container;
    if (!container.Load(book, error))
        std::abort();
    const SChmEntry* entry = container.Find("/page.htm");
    std::string back;
    if (entry == nullptr || !container.Read(*entry, back) || back != page)
        std::abort();
    return 0;
}
