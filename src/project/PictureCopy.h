#pragma once

#include <string>
#include <string_view>

// A picture the author puts into a page is copied into the page's folder,
// so that the page and its pictures move and compile together.
class CPictureCopy
{
public:
    // Copies the file at `sourcePath` into the folder `folder` (model paths,
    // the folder with or without its backslash, made when missing) and
    // gives the name it has there in `fileName`. The file keeps its name
    // unless another content has that name already: then it gets the first
    // free "name-2.ext", "name-3.ext", ... A file there with the same bytes
    // is used as it is, and a picture already in the folder is not copied.
    // An existing file is never written over, even one that appears while
    // the copy runs. False with `strError` (the system's reason) when the
    // picture cannot be read or written.
    static bool IntoFolder(std::string_view sourcePath, std::string_view folder,
                           std::string& fileName, std::string& strError);
};
