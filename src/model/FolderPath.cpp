#include "model/FolderPath.h"

#include <vector>

#include "platform/FileSystem.h"

// Walks up to the first folder that exists, then creates the missing ones
// top-down. The first character is never taken as a separator and a trailing
// backslash is passed over, so "\Docs" and "C:" end the walk. Each level is a
// substring of the path, whatever its length.
void MakeFolderPath(std::string_view path)
{
    std::vector<std::string_view> missing;
    std::string_view current = path;
    while (!PathExists(current)) {
        if (current.size() < 3)
            break;
        std::size_t i = current.find_last_of('\\', current.size() - 2);
        if (i == std::string_view::npos || i == 0)
            break;
        missing.push_back(current);
        current = current.substr(0, i);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        CreateSingleFolder(*it);
}
