#include "project/QuillmateDoc.h"

#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"
#include "project/AppState.h"
#include "project/CurrentProject.h"
#include "project/DocMessages.h"
#include "project/SafeFileWrite.h"
#include "project/SystemLocale.h"

namespace {

// Names that CreateDirectory refuses on Windows; refusing them here keeps a
// project created on this system openable there.
bool IsFolderNameAllowed(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20)
            return false;
        switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return false;
        default:
            break;
        }
    }
    return true;
}

} // namespace

CQuillmateDoc::CQuillmateDoc()
{
    m_localOpt.m_strSourceRoot = GetLastSourceRoot();
}

CQuillmateDoc::~CQuillmateDoc()
{
    ForgetDoc(this);
}

bool CQuillmateDoc::MakeProjectFolder(std::string_view location, std::string_view name,
                                      std::string& strProjectFolder, std::string& strError)
{
    if (location.empty() || !IsFolderNameAllowed(name)) {
        strError = MSG_CREATE_PROJECT_FAILED;
        return false;
    }
    std::string folder = WithBackslash(location);
    folder.append(name);
    folder += '\\';
    if (!CreateSingleFolder(folder)) {
        strError = MSG_CREATE_PROJECT_FAILED;
        return false;
    }
    strProjectFolder = folder;
    return true;
}

bool CQuillmateDoc::OnNewDocument(std::string_view location, std::string_view name,
                                  std::string_view sourceRoot, std::string& strError)
{
    std::string folder;
    if (!MakeProjectFolder(location, name, folder, strError))
        return false;
    return InitNewProject(folder, name, WithBackslash(location), WithBackslash(sourceRoot),
                          strError);
}

bool CQuillmateDoc::InitNewProject(std::string_view projectFolder, std::string_view name,
                                   std::string_view location, std::string_view sourceRoot,
                                   std::string& strError)
{
    std::string path(projectFolder);
    path.append(name);
    path += ".qmp";

    m_projSetting.m_strProjectDir = projectFolder;
    SetSourceRoot(sourceRoot);
    SetDefaultSettings(name);
    SetLastSourceRoot(sourceRoot);
    SetLastProjectLocation(location);

    if (!m_pRoot)
        m_pRoot = std::make_unique<CContTreeNodeManual>();
    m_pRoot->SetFlags(0);
    m_pRoot->SetCheck(true);
    m_pRoot->DeleteAllChildren();

    m_strHhpFile = "m_strHhpFile";
    m_strHhcFile = "m_strHhcFile";
    m_strHhkFile = "m_strHhkFile";
    m_nodeTable.clear();
    m_nodeTable.push_back(m_pRoot.get());
    m_strProjName = name;

    if (!OnSaveDocument(path, strError)) {
        m_pRoot.reset();
        m_nodeTable.clear();
        return false;
    }
    MakeCurrentDoc(this);
    return true;
}

bool CQuillmateDoc::OnOpenDocument(std::string_view path, std::string& strError)
{
    std::size_t slash = path.find_last_of('\\');
    std::string_view fileName = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string_view fileTitle = fileName.substr(0, fileName.rfind('.'));

    std::string data;
    if (!ReadBinaryFile(path, data)) {
        strError = MSG_OPEN_FAILED;
        strError.append(path);
        strError += MSG_COLON;
        strError += MSG_CAUSE_UNREADABLE;
        return false;
    }

    // A version-1 file takes its title from the project name, so the name
    // must be in place before loading.
    std::string previousName = m_strProjName;
    m_strProjName = fileTitle;
    if (!LoadProjectData(data, path, strError)) {
        m_strProjName = previousName;
        return false;
    }

    m_projSetting.m_strProjectDir = slash == std::string_view::npos
                                        ? std::string(".\\")
                                        : std::string(path.substr(0, slash + 1));
    m_localOpt.Read(GetLocalOptFilePath());
    m_strPathName = path;
    m_bModified = false;
    MakeCurrentDoc(this);
    return true;
}

bool CQuillmateDoc::OnSaveDocument(std::string_view path, std::string& strError)
{
    if (!m_pRoot) {
        strError = MSG_SAVE_FAILED;
        strError.append(path);
        return false;
    }
    m_localOpt.Write(GetLocalOptFilePath());

    std::string reason;
    if (!SafeWriteFile(path, StoreProjectData(), reason)) {
        strError = MSG_SAVE_FAILED;
        strError.append(path);
        strError += MSG_COLON;
        strError += reason;
        return false;
    }
    m_strPathName = path;
    m_bModified = false;
    return true;
}

bool CQuillmateDoc::DoFileSave(std::string& strError)
{
    std::string path = m_strPathName;
    return OnSaveDocument(path, strError);
}

void CQuillmateDoc::OnCloseDocument()
{
    ForgetDoc(this);
    m_pRoot.reset();
    m_nodeTable.clear();
    m_strPathName.clear();
    m_bModified = false;
}

void CQuillmateDoc::SetSourceRoot(std::string_view folder)
{
    m_localOpt.m_strSourceRoot = WithBackslash(folder);
}

std::string CQuillmateDoc::GetProjectFilePath() const
{
    return m_projSetting.m_strProjectDir + m_strProjName + ".qmp";
}

std::string CQuillmateDoc::GetLocalOptFilePath() const
{
    return m_projSetting.m_strProjectDir + m_strProjName + ".lopt";
}

void CQuillmateDoc::SetDefaultSettings(std::string_view title)
{
    m_strTitle = title;
    m_strDefaultTopic = "index.htm";
    m_strDefaultWindow = "MainWindow";
    m_lcid = GetSystemDefaultLCID();
    m_strFontName = "\xCB\xCE\xCC\xE5"; // 宋体
    m_nFontSize = 9;
    m_nCharset = 134;
    m_strCompatibility = "1.1 or later";
    m_dwCompilerFlags = 0x0F;
}
