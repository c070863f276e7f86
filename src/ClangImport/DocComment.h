#pragma once

#include <string>
#include <vector>

// A documentation comment read into its parts. Texts are model text (GB2312),
// plain: the page that shows them escapes them.
struct SDocParam
{
    std::string m_strName;
    std::string m_strDirection; // "in", "out", "in,out" or empty
    std::string m_strText;

    bool operator==(const SDocParam&) const = default;
};

struct SDocRetval
{
    std::string m_strValue;
    std::string m_strText;

    bool operator==(const SDocRetval&) const = default;
};

// One paragraph of the details, or a code block (its lines as written).
struct SDocBlock
{
    bool m_bCode = false;
    std::string m_strText;

    bool operator==(const SDocBlock&) const = default;
};

struct SDocComment
{
    std::string m_strBrief;
    std::vector<SDocBlock> m_details;
    std::vector<SDocParam> m_params;
    std::vector<SDocParam> m_tparams;
    std::string m_strReturn;
    std::vector<SDocRetval> m_retvals;
    std::vector<std::string> m_seeAlso;
    std::vector<std::string> m_notes;
    std::vector<std::string> m_warnings;
    bool m_bDeprecated = false;
    std::string m_strDeprecated;
    std::string m_strSince;

    bool IsEmpty() const { return *this == SDocComment(); }
    bool operator==(const SDocComment&) const = default;
};
