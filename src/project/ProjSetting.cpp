#include "project/ProjSetting.h"

std::string CProjSetting::GetDocFilesFolder() const
{
    return m_strProjectDir + "DocFiles\\";
}
