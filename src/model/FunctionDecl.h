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

    bool operator==(const CFunctionDecl&) const = default;
};
