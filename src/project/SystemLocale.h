#pragma once

#include <cstdint>
#include <string_view>

// The language identifier a new project records as its default, standing in
// for the Windows system-default LCID. It is taken from the POSIX locale of
// the process environment: LC_ALL, else LC_CTYPE, else LANG (the first one
// set and not empty).
std::int32_t GetSystemDefaultLCID();

// Maps a POSIX locale name ("zh_CN.UTF-8", "en_US", "de_DE@euro", "fr") to a
// Windows LCID. Territory and language are looked up in a small table; a
// language known without its territory takes its main country's identifier
// ("zh" 0x0804, "en" 0x0409). Anything else, "C" and "POSIX" included, gives
// 0x0409 (English, United States).
std::int32_t LcidFromLocaleName(std::string_view name);
