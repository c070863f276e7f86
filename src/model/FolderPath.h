#pragma once

#include <string_view>

// Creates the folder named by `path` and every missing folder above it.
// Failures are ignored. Paths of any length are handled.
void MakeFolderPath(std::string_view path);
