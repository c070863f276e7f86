#pragma once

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

    bool operator==(const CFunctionDecl&) const = default;
};
