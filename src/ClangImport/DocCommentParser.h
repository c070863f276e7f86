#pragma once

#include <string>
#include <string_view>

#include "ClangImport/DocComment.h"

// Reads documentation comments as authors write them for C and C++:
// `///`, `//!`, `/** */`, `/*! */` and the trailing `///<` forms, with the
// commands \brief, \param[in|out], \tparam, \return(s), \retval, \sa (\see),
// \note, \warning, \deprecated, \since and \code ... \endcode (each also with
// '@'). Without \brief the first paragraph is the brief. Unknown commands stay
// in the text as written.
//
// The text may hold GBK characters, whose second byte can be '\' or '@':
// the reader steps over double-byte characters whole.
class CDocCommentParser
{
public:
    // The comment's text without its markers ("///", " * ", "*/", ...), one
    // line per source line, blank lines at either end dropped. What a page's
    // drift report shows as the comment.
    static std::string StripMarkers(std::string_view raw);

    // The stripped text read into its parts.
    static SDocComment Parse(std::string_view text);

    // Bytes of a source file as model text: valid UTF-8 is converted (a
    // character GB2312 lacks becomes "&#NNNN;"), anything else is taken as
    // GB2312/GBK already.
    static std::string ToModelText(std::string_view bytes);
};
