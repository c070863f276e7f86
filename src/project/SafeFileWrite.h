#pragma once

#include <string>
#include <string_view>

// Replaces the file at the model path with `bytes` so that, whatever happens,
// the path holds either the complete old file or the complete new one: the
// bytes go to a new file in the same folder, are flushed to the disk, and the
// new file is then renamed over the old one. A file that existed keeps its
// permission bits. On failure the old file is untouched, the temporary file
// is removed, and `strError` holds the reason (the system's error text).
bool SafeWriteFile(std::string_view winPath, std::string_view bytes, std::string& strError);
