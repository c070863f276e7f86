// The three HTML Help Workshop input files and the command that writes them;
// members of CQuillmateDoc.

#include <cstdio>
#include <optional>
#include <string>

#include "helpfiles/HelpFilesTexts.h"
#include "helpfiles/TableContent.h"
#include "model/BuildState.h"
#include "model/PageWriter.h"
#include "platform/FileSystem.h"
#include "platform/LogSink.h"
#include "platform/TextFile.h"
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

// A help file is written in memory first and then reaches the disk whole,
// through the page writer of the running command.
class CMemoryTextFile
{
public:
    explicit CMemoryTextFile(std::size_t nReserve = 0) { m_file.OpenMemory(nReserve); }
    CMemoryTextFile(const CMemoryTextFile&) = delete;
    CMemoryTextFile& operator=(const CMemoryTextFile&) = delete;

    CTextFile& GetFile() { return m_file; }

    // Hands the bytes to the page writer of the documentation folder.
    bool Save(const std::string& docFilesFolder, const std::string& name)
    {
        if (!m_file.Close())
            return false;
        std::optional<CPageWriter> local;
        CPageWriter* writer = CPageWriter::GetCurrent(docFilesFolder);
        if (writer == nullptr)
            writer = &local.emplace(docFilesFolder, CPageWriter::PANE_LOG);
        return writer->WriteFile(name, m_file.GetMemory());
    }

private:
    CTextFile m_file;
};

// Keeps the sitemap writer from holding a file that is about to go away.
class CSitemapFileScope
{
public:
    explicit CSitemapFileScope(CTextFile* file) { SitemapSetFile(file); }
    ~CSitemapFileScope() { SitemapSetFile(nullptr); }
    CSitemapFileScope(const CSitemapFileScope&) = delete;
    CSitemapFileScope& operator=(const CSitemapFileScope&) = delete;
};

// Makes a help file with `fill` and hands it to the page writer of the
// documentation folder. The text is made twice, the first time only counted:
// the contents and index of a big project are megabytes each, and are held
// whole only when a file of their size is there to compare with.
template <typename Fill>
bool SaveHelpFile(const std::string& docFilesFolder, const std::string& name, Fill fill)
{
    CTextFile counter;
    counter.OpenCounter();
    {
        CSitemapFileScope scope(&counter);
        fill(counter);
    }
    std::optional<CPageWriter> local;
    CPageWriter* writer = CPageWriter::GetCurrent(docFilesFolder);
    if (writer == nullptr)
        writer = &local.emplace(docFilesFolder, CPageWriter::PANE_LOG);
    bool bMade = true;
    const bool bSaved =
        writer->WriteFilePieces(name, counter.GetCount(), [&](const CAtomicFile::PieceSink& sink) {
            CTextFile file;
            file.OpenSink(sink);
            {
                CSitemapFileScope scope(&file);
                fill(file);
            }
            bMade = file.Close();
        });
    return bSaved && bMade;
}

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

bool CQuillmateDoc::OnGenerateHelpFiles(std::optional<std::uint64_t> inputs)
{
    ShowLog();
    LogLine("Generating Hhp, Hhc, Hhk file...");
    CreateDocFilesFolder();
    CPageWriter writer(GetDocFilesFolder(), CPageWriter::PANE_LOG);
    // Help files that this run's inputs made, untouched since, are left as
    // they are without being made again.
    const std::string names[CBuildState::HELP_FILE_COUNT] = {m_strProjName + ".hhp", HHC_FILE_NAME,
                                                             HHK_FILE_NAME};
    CBuildState::HelpStamps stamps;
    const std::uint64_t nInputs = inputs ? *inputs : GetInputFingerprint();
    CBuildState* state = writer.GetBuildState();
    bool bCurrent = state != nullptr &&
                    writer.StampFiles(names, CBuildState::HELP_FILE_COUNT, stamps.data()) &&
                    state->AreHelpFilesFrom(nInputs, stamps);
    bool bHhp = bCurrent || WriteHhpFile();
    bool bHhc = bCurrent || WriteHhcFile();
    bool bHhk = bCurrent || WriteHhkFile();
    if (state != nullptr && !bCurrent) {
        if (bHhp && bHhc && bHhk &&
            writer.StampFiles(names, CBuildState::HELP_FILE_COUNT, stamps.data()))
            state->SetHelpFiles(nInputs, stamps);
        else
            state->ClearHelpFiles();
    }
    bool bOk = writer.Finish() && bHhp && bHhc && bHhk;
    // A failed file has its own Error line instead.
    if (bOk)
        LogLine("\nCompleted.\n");
    return bOk;
}

void CQuillmateDoc::CreateDocFilesFolder()
{
    CreateSingleFolder(m_projSetting.m_strProjectDir + "DocFiles");
}

bool CQuillmateDoc::WriteHhpFile()
{
    CMemoryTextFile memory;
    CTextFile& file = memory.GetFile();
    const char* name = m_strProjName.c_str();
    file.Write("[OPTIONS]\n");
    file.Write("Compatibility=1.1 or later\n");
    file.WriteFormat("Compiled file=%s.chm\n", name);
    file.Write("Contents file=Table of Contents.hhc\n");
    file.Write("Default Window=MainWindow\n");
    file.Write("Display compile progress=No\n");
    file.Write("Default topic=index.htm\n");
    file.WriteFormat("Full-text search=Yes\n"
                     "Index file=Index.hhk\n"
                     "Language=0x804 %s\n"
                     "Title=%s\n"
                     "\n"
                     "[WINDOWS]\n"
                     "MainWindow=\"%s\",\"Table of Contents.hhc\",\"Index.hhk\","
                     ",,,,,,0x23520,,0x387e,,,,,,,,0\n"
                     "\n"
                     "\n"
                     "[INFOTYPES]\n",
                     TXT_HHP_LANGUAGE, name, name);
    return memory.Save(GetDocFilesFolder(), m_strProjName + ".hhp");
}

bool CQuillmateDoc::WriteHhcFile()
{
    return SaveHelpFile(GetDocFilesFolder(), HHC_FILE_NAME, [this](CTextFile& file) {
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
    });
}

bool CQuillmateDoc::WriteHhkFile()
{
    return SaveHelpFile(GetDocFilesFolder(), HHK_FILE_NAME, [this](CTextFile& file) {
        file.Write(SITEMAP_HEADER);
        SitemapListBegin(0);
        if (m_pRoot)
            m_pRoot->WriteIndexEntries(&file, 1);
        SitemapListEnd(0);
    });
}
