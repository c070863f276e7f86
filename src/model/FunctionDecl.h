#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/FunctionParam.h"

// One declaration of a function: parameters in source order, the qualifier
// text after the closing parenthesis, and the return type text before the name.
class CFunctionDecl
{
public:
    std::vector<CFunctionParam> m_params;
    std::string m_strQualifiers;
    std::string m_strReturnType;
    // Its documentation comment without markers (model text), from an engine
    // that reads them; kept beside the project file, not in it.
    std::string m_strComment;
    // Its own access (an access value), from an engine that tells each
    // declaration's: one overload can be public and another private. 0 for
    // none, where the node's access stands for all of them. Kept beside
    // the project file, like the comment.
    std::uint32_t m_nAccess = 0;

    bool operator==(const CFunctionDecl&) const = default;
};
