#pragma once

#include <string>

// One parameter of a function declaration. The description is never stored
// in the project file.
class CFunctionParam
{
public:
    std::string m_strName;
    std::string m_strType;
    std::string m_strDefault;
    std::string m_strDescription;

    bool operator==(const CFunctionParam&) const = default;
};
