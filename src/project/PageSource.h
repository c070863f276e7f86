#pragma once

#include <string>
#include <string_view>

// A page's HTML source as the page editor works on it: GB2312 text with "\n"
// line ends in memory, CR LF on disk.

// Reads the page at the model path; every CR LF becomes "\n". False when it
// cannot be read.
bool ReadPageSource(std::string_view winPath, std::string& gbText);

// Writes `gbText` to the page at the model path, each line end as CR LF (a
// CR LF already in the text stays one pair), replacing the file in one step
// (SafeWriteFile) and creating missing folders above it. The page's
// last-write time afterwards is later than the one it had before, even
// within the file system's clock step, so that page tracking takes the saved
// page for the author's and the next generation leaves it alone. False with
// `strError` (the system's reason) when it cannot be written.
bool SavePageSource(std::string_view winPath, std::string_view gbText, std::string& strError);
