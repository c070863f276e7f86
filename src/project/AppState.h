#pragma once

#include <string>
#include <string_view>

// The two process-wide values that the application keeps in its settings and
// that the new-project flow reads and writes: the folder under which the last
// project was created and the last source root folder. Both are model paths
// (Windows form); empty until something sets them.
const std::string& GetLastProjectLocation();
void SetLastProjectLocation(std::string_view location);
const std::string& GetLastSourceRoot();
void SetLastSourceRoot(std::string_view sourceRoot);
