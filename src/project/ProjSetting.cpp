/*
 * Derives the documentation folder from the project folder: "D:\Book\" gives "D:\Book\DocFiles\",
 * with no separator put in between.
 */
#include "project/ProjSetting.h"

std::string CProjSetting::GetDocFilesFolder() const
{
    std::string folder = m_strProjectDir;
    folder += DOC_FILES;
    return folder;
}
