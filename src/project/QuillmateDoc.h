#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/ContTreeNodeManual.h"
#include "project/LocalOpt.h"
#include "project/ProjSetting.h"

class CArchive;
class CContTreeNode;

// One open documentation project: the contents tree, where it lives, the
// help-project settings and the local options. The desktop application and
// the command line drive it through the same operations.
class CQuillmateDoc
{
public:
    CQuillmateDoc();
    virtual ~CQuillmateDoc();
    CQuillmateDoc(const CQuillmateDoc&) = delete;
    CQuillmateDoc& operator=(const CQuillmateDoc&) = delete;

    CContTreeNodeManual* GetRoot() const { return m_pRoot.get(); }
    CProjSetting& GetProjSetting() { return m_projSetting; }
    const CProjSetting& GetProjSetting() const { return m_projSetting; }
    std::string GetDocFilesFolder() const { return m_projSetting.GetDocFilesFolder(); }
    CLocalOpt& GetLocalOptions() { return m_localOpt; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }
    // The project file's path (model form), empty before New or Open.
    const std::string& GetPathName() const { return m_strPathName; }

    CProjSetting m_projSetting;
    std::string m_strProjName;
    std::string m_strHhpFile;
    std::string m_strHhcFile;
    std::string m_strHhkFile;
    std::unique_ptr<CContTreeNodeManual> m_pRoot;
    std::vector<std::uint32_t> m_indexList;
    std::vector<CContTreeNode*> m_nodeTable;
    CLocalOpt m_localOpt;
    std::string m_strTitle;
    std::string m_strDefaultTopic;
    std::string m_strDefaultWindow;
    std::int32_t m_lcid = 0;
    std::string m_strFontName;
    std::int32_t m_nFontSize = 0;
    std::uint8_t m_nCharset = 0;
    std::string m_strCompatibility;
    std::uint32_t m_dwCompilerFlags = 0;

protected:
    std::string m_strPathName;
    bool m_bModified = false;
};
