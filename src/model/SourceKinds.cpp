/*
 * Judges listed files by name alone, without opening them. Both tests take the extension from
 * GetPathExtension and compare it ignoring ASCII case.
 */
#include "model/SourceKinds.h"

#include "model/TextMatch.h"

bool IsCOrCppFile(std::string_view path)
{
    const std::string_view extension = GetPathExtension(path);
    if (extension.empty())
        return true;
    for (const char* known : {".h", ".hh", ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".c", ".cc",
                              ".cpp", ".cxx", ".c++"}) {
        if (EqualNoCase(extension, known))
            return true;
    }
    return false;
}

// Narrower than IsCOrCppFile: ".hpp" passes there but gives 0 here.
int GetSourceFileKind(std::string_view path)
{
    std::string_view ext = GetPathExtension(path);
    if (EqualNoCase(ext, ".cpp") || EqualNoCase(ext, ".c"))
        return 1;
    if (EqualNoCase(ext, ".h"))
        return 2;
    return 0;
}

std::string_view GetPathExtension(std::string_view path)
{
    std::size_t sep = path.find_last_of("\\/");
    std::size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
    std::size_t dot = path.rfind('.');
    // A full stop before the last separator belongs to a folder. The result otherwise points into
    // `path` and must not outlive it.
    if (dot == std::string_view::npos || dot < nameStart)
        return {};
    return path.substr(dot);
}
