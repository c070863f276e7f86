#pragma once

#include <string>
#include <string_view>

#include "model/PageTexts.h"

class CQuillmateDoc;

// The page texts a project's generation writes: documented pages for a
// project on the clang engine, the compatible pages otherwise (no settings
// file). A settings file that cannot be read or understood gives the
// compatible texts and, when `pError` is given, the reason naming the file:
// generation must then write nothing, lest it drop every doc comment.
class CProjectPageTexts
{
public:
    static CPageTexts For(CQuillmateDoc& doc, std::string* pError = nullptr);

    // The page generation would write now at `winPath` (the model path of a
    // class or function page of the project), for an author to compare with
    // the page they edited; false when no node's page is there.
    static bool WouldWrite(CQuillmateDoc& doc, std::string_view winPath, std::string& gbText);
};
