#pragma once

#include <string>
#include <string_view>
#include <vector>

class CContTreeNodeClass;
class CContTreeNodeEntity;
class CContTreeNodeFunction;
class CPageLinks;
struct CPageWords;

// The pages of a project whose engine reads documentation comments: valid
// HTML in the code page the pages declare, with each comment's parts where a
// reader looks for them (brief and details under the declarations, a
// parameter's text in its row, return value, remarks, see-also links) and
// today's placeholder words wherever a comment says nothing.
class CDocPageText
{
public:
    // `sourceRoot` (model form, with its backslash; may be empty): the class
    // page names its header relative to it. `warnings` gets a line for each
    // comment that documents a parameter the declarations lack. `words`: the
    // headings and placeholders in the project's page language.
    static std::string ClassPage(const CContTreeNodeClass& node, const CPageLinks& links,
                                 std::string_view sourceRoot, const CPageWords& words);
    // An enum's, typedef's, macro's or variable's page: its declaration,
    // its comment, an enum's enumerators with their values and briefs.
    static std::string EntityPage(const CContTreeNodeEntity& node, const CPageLinks& links,
                                  std::string_view sourceRoot, const CPageWords& words);
    static std::string FunctionPage(const CContTreeNodeFunction& node, const CPageLinks& links,
                                    std::vector<std::string>* warnings, const CPageWords& words);

    // The header as the class page names it: relative to the source root
    // with '/' between folders ("gui/frame.h"), or as recorded when it lies
    // elsewhere.
    static std::string HeaderName(std::string_view sourceFile, std::string_view sourceRoot);
    // Whether the function's page has a Return Value section: not for
    // constructors, destructors and functions that return void.
    static bool HasReturnValue(const CContTreeNodeFunction& node);
    // Model text as page text: markup escaped, character references
    // ("&#8364;", made for characters the code page lacks) kept.
    static std::string EscapeText(std::string_view text);

private:
    static std::string MembersHtml(const CContTreeNodeClass& node, const CPageLinks& links,
                                   const CPageWords& words);
};
