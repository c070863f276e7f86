#pragma once

#include <string>
#include <string_view>

// Where a project lives. m_strProjectDir always ends with a backslash.
class CProjSetting
{
public:
    virtual ~CProjSetting() = default;

    // m_strProjectDir + "DocFiles\".
    std::string GetDocFilesFolder() const;
    // The documentation folder's own part of GetDocFilesFolder().
    static constexpr std::string_view DOC_FILES = "DocFiles\\";

    std::string m_strProjectDir;
};
