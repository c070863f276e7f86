#pragma once

#include <string_view>

// Whether a listed file is C or C++ source by its name: a header or source
// extension of either language (.h .hh .hpp .hxx .h++ .inl .ipp .c .cc .cpp
// .cxx .c++, any letter case), or no extension at all, since a file listed
// by hand without one (<vector>, a generated header) is meant to be read.
bool IsCOrCppFile(std::string_view path);

// 1 for ".cpp" or ".c", 2 for ".h", 0 otherwise (extension compared without
// regard to letter case).
int GetSourceFileKind(std::string_view path);

// The extension of the last path component, from its last full stop on
// (dot included), or empty.
std::string_view GetPathExtension(std::string_view path);
