#pragma once

#include <string_view>

#include <QString>

// The core's texts as the interface shows them. The core writes its Log and
// Generate Doc lines and its messages in fixed bytes (GB2312 twins, and a
// few English lines), which files and the command line keep; here each known
// text inside a line reads in the interface language, the rest of the line
// (paths, names, numbers) as it came. The translations live in the context
// "CoreText" of the interface's translation file.
class CCoreTextView
{
public:
    // GB2312 bytes, as a log sink or an error string has them.
    static QString Show(std::string_view gbText);
    // The same for text already in Unicode.
    static QString Show(const QString& text);
};
