#include "model/SourceKinds.h"

#include "model/QuillmateHelpers.h"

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
