#pragma once

// Log lines of the record engines' import, in English as the compiler's own
// messages they quote. Lines that start with "Error:" also reach stderr.

// Errors, the file, the first error.
constexpr const char* MSG_COMPILER_ERRORS = "Error: %d error(s) in %s: %s";
constexpr const char* MSG_COMPILER_ERRORS_FIX =
    "\t> an include folder, a define or a pkg-config package usually fixes it "
    "(settings --include-dir, --define, --pkg; or --compile-commands)";
constexpr const char* MSG_COMPILER_ERRORS_FIX_INCLUDE =
    "\t> a missing include folder or pkg-config package usually causes this "
    "(settings --include-dir, --pkg; or --compile-commands)";
// The engine's problems: libclang missing, a package pkg-config does not know.
constexpr const char* MSG_ENGINE_PROBLEM = "Error: %s";
// A listed file that no engine reads.
constexpr const char* MSG_FILE_SKIPPED = "Error: %s skipped: not a C or C++ file";
// A listed file the compatible engine does not read.
constexpr const char* MSG_COMPATIBLE_SKIPPED =
    "Error: %s skipped: the compatible engine reads only .h and .cpp files "
    "(the clang engine reads every C and C++ file: settings --engine clang)";
