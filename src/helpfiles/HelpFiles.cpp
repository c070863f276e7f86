// The three HTML Help Workshop input files and the command that writes them;
// members of CQuillmateDoc.

#include <string>

#include "helpfiles/TableContent.h"
#include "platform/FileSystem.h"
#include "platform/LogSink.h"
#include "platform/TextFile.h"
#include "project/DocMessages.h"
#include "project/QuillmateDoc.h"

namespace {

constexpr const char* HHC_FILE_NAME = "Table of Contents.hhc";
// The help project names the index "Index.hhk". A Windows file system would
// find "index.hhk" under that name too; this one compares names exactly, so
// the file is created under the name the help project uses.
constexpr const char* HHK_FILE_NAME = "Index.hhk";

constexpr const char* SITEMAP_HEADER =
    "<HTML>\n<HEAD>\n<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop "
    "4.1\">\n</HEAD><BODY>\n";

void ReportUnwritable(const std::string& path)
{
    std::string line = MSG_CANNOT_WRITE_FILE;
    line += path;
    LogText(line);
}

// Closes the file and reports it when any write or the close failed.
bool FinishFile(CTextFile& file, const std::string& path)
{
    if (!file.Close()) {
        ReportUnwritable(path);
        return false;
    }
    return true;
}

// Keeps the sitemap writer from holding a file that is about to go away.
class CSitemapFileScope
{
public:
    explicit CSitemapFileScope(CTextFile* file) { SitemapSetFile(file); }
    ~CSitemapFileScope() { SitemapSetFile(nullptr); }
    CSitemapFileScope(const CSitemapFileScope&) = delete;
    CSitemapFileScope& operator=(const CSitemapFileScope&) = delete;
};

} // namespace

std::string CQuillmateDoc::GetHhpFilePath() const
{
    return GetDocFilesFolder() + m_strProjName + ".hhp";
}

std::string CQuillmateDoc::GetHhcFilePath() const
{
    return GetDocFilesFolder() + HHC_FILE_NAME;
}

std::string CQuillmateDoc::GetHhkFilePath() const
{
    return GetDocFilesFolder() + HHK_FILE_NAME;
}

bool CQuillmateDoc::OnGenerateHelpFiles()
{
    ShowLog();
    LogLine("Generating Hhp, Hhc, Hhk file...");
    CreateDocFilesFolder();
    bool bHhp = WriteHhpFile();
    bool bHhc = WriteHhcFile();
    bool bHhk = WriteHhkFile();
    LogLine("\nCompleted.\n");
    return bHhp && bHhc && bHhk;
}

void CQuillmateDoc::CreateDocFilesFolder()
{
    CreateSingleFolder(m_projSetting.m_strProjectDir + "DocFiles");
}

bool CQuillmateDoc::WriteHhpFile()
{
    std::string path = GetHhpFilePath();
    CTextFile file;
    if (!file.Open(path)) {
        ReportUnwritable(path);
        return false;
    }
    const char* name = m_strProjName.c_str();
    file.Write("[OPTIONS]\n");
    file.Write("Compatibility=1.1 or later\n");
    file.WriteFormat("Compiled file=%s.chm\n", name);
    file.Write("Contents file=Table of Contents.hhc\n");
    file.Write("Default Window=MainWindow\n");
    file.Write("Display compile progress=No\n");
    file.Write("Default topic=index.htm\n");
    // The language name is 中文(中国).
    file.WriteFormat("Full-text search=Yes\n"
                     "Index file=Index.hhk\n"
                     "Language=0x804 \xD6\xD0\xCE\xC4(\xD6\xD0\xB9\xFA)\n"
                     "Title=%s\n"
                     "\n"
                     "[WINDOWS]\n"
                     "MainWindow=\"%s\",\"Table of Contents.hhc\",\"Index.hhk\","
                     ",,,,,,0x23520,,0x387e,,,,,,,,0\n"
                     "\n"
                     "\n"
                     "[INFOTYPES]\n",
                     name, name);
    return FinishFile(file, path);
}

bool CQuillmateDoc::WriteHhcFile()
{
    std::string path = GetHhcFilePath();
    CTextFile file;
    if (!file.Open(path)) {
        ReportUnwritable(path);
        return false;
    }
    {
        CSitemapFileScope scope(&file);
        file.Write("<HTML>\n");
        file.Write("<HEAD>\n");
        file.Write("<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop 4.1\">\n");
        file.Write("</HEAD><BODY>\n");
        SitemapObjectBegin("text/site properties", 0);
        SitemapParam("Window Styles", "0x800025", 1);
        SitemapObjectEnd(0);
        SitemapListBegin(0);
        if (m_pRoot) {
            for (const auto& child : m_pRoot->GetChildren())
                child->WriteContentsEntry(&file, 1);
        }
        SitemapListEnd(0);
        file.Write("</BODY></HTML>\n");
    }
    return FinishFile(file, path);
}

bool CQuillmateDoc::WriteHhkFile()
{
    std::string path = GetHhkFilePath();
    CTextFile file;
    if (!file.Open(path)) {
        ReportUnwritable(path);
        return false;
    }
    {
        CSitemapFileScope scope(&file);
        file.Write(SITEMAP_HEADER);
        SitemapListBegin(0);
        if (m_pRoot)
            m_pRoot->WriteIndexEntries(&file, 1);
        SitemapListEnd(0);
    }
    return FinishFile(file, path);
}
