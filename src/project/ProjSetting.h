#pragma once

#include <string>

// Where a project lives. m_strProjectDir always ends with a backslash.
class CProjSetting
{
public:
    virtual ~CProjSetting() = default;

    // m_strProjectDir + "DocFiles\".
    std::string GetDocFilesFolder() const;

    std::string m_strProjectDir;
};
