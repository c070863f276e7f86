#pragma once

#include <string_view>
#include <utility>
#include <vector>

// Whether a header entered a second time reads nothing new: all it holds
// beyond one #ifndef/#define guard is #include and #pragma lines, the
// conditionals around them, and lines of one name that may be a macro made
// to expand to nothing (QT_BEGIN_NAMESPACE), which the caller checks. The compiler's own check
// takes a header as guarded only when nothing at all stands outside the guard, which leaves out the
// forwarding headers of a library (Qt's QString: one #include line) and those that include a
// companion after their guard (qchar.h), while entering them again adds no declaration of their
// own.
class CIncludeGuard
{
public:
    struct SVerdict
    {
        bool bReadsNothingAgain = false;
        // Where the guard's macro is named in its #define (1-based; 0 for a
        // header without a guard): the first entry read the header only if
        // the macro was defined there, not by an earlier header that took
        // the same name.
        unsigned nDefineLine = 0;
        unsigned nDefineColumn = 0;
        // Lines of one name outside the guard (1-based line and column): the
        // header reads nothing new only if each is a macro that expands to
        // nothing.
        std::vector<std::pair<unsigned, unsigned>> loneNames;
    };
    static SVerdict Check(std::string_view text);
    static bool ReadsNothingAgain(std::string_view text) { return Check(text).bReadsNothingAgain; }
};
