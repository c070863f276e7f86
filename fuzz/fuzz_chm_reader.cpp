// Arbitrary bytes as a compiled help book, opened as the viewer opens one and
// with every page read: the reader may not read outside the bytes, divide by
// a field, loop, or allocate by a length it was given.
#include <cstddef>
#include <cstdint>
#include <string>

#include "book/ChmHelpBook.h"

#include "FuzzDefaults.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Books of a few pages: the seeds (fuzz/make_chm_seeds.py) are 3 to 5 KB.
    SetDefaultMaxLen(argc, argv, 5120);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CChmHelpBook book;
    std::string error;
    if (!book.OpenBytes(std::string(reinterpret_cast<const char*>(data), size), error))
        return 0;
    std::string bytes;
    for (const std::string& path : book.GetPagePaths())
        book.ReadPage(path, bytes);
    for (const SChmEntry& entry : book.GetContainer().GetEntries())
        book.GetContainer().Read(entry, bytes);
    for (const std::string& path : book.GetPagePaths())
        book.IsPageSuspect(path);
    return 0;
}
