#pragma once

#include <cstdint>
#include <string>

// One entry of a compiled book's directory: an object's name as stored ("/"
// separators, a leading "/" for the book's files, "::" for the container's
// own), the content section that holds it (0 stored, 1 compressed) and where
// in that section's data it lies.
struct SChmEntry
{
    std::string strName;
    std::uint64_t nSection = 0;
    std::uint64_t nOffset = 0;
    std::uint64_t nLength = 0;
};
