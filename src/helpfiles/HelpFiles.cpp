#include <cstdio>
#include <string>
#include <vector>

#include "helpfiles/HelpFiles.h"

#include "helpfiles/HelpFilesTexts.h"
#include "helpfiles/IndexEntries.h"
#include "helpfiles/SitemapWriter.h"
#include "model/BuildState.h"
#include "model/PageWriter.h"
#include "platform/FileSystem.h"
#include "platform/LogSink.h"
#include "platform/TextFile.h"
#include "project/ContentsObserver.h"
#include "project/ImportSettings.h"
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
    bool Save(CPageWriter& writer, const std::string& name)
    {
        if (!m_file.Close())
            return false;
        return writer.WriteFile(name, m_file.GetMemory());
    }

private:
    CTextFile m_file;
};

// Makes a help file with `fill` and hands it to the page writer of the
// documentation folder. The contents and index of a big project are
// megabytes each, and are held whole only when a file of their size is
// there to compare with: the text is then made twice, the first time only
// counted.
template <typename Fill> bool SaveHelpFile(CPageWriter& writer, const std::string& name, Fill fill)
{
    const auto measure = [&fill] {
        CTextFile counter;
        counter.OpenCounter();
        {
            CSitemapWriter sitemap(counter);
            fill(counter, sitemap);
        }
        return counter.GetCount();
    };
    bool bMade = true;
    const bool bSaved =
        writer.WriteFilePieces(name, measure, [&](const CAtomicFile::PieceSink& sink) {
            CTextFile file;
            file.OpenSink(sink);
            {
                CSitemapWriter sitemap(file);
                fill(file, sitemap);
            }
            bMade = file.Close();
        });
    return bSaved && bMade;
}

} // namespace

std::string CHelpFiles::GetHhpFilePath() const
{
    return m_doc.GetDocFilesFolder() + m_doc.m_strProjName + ".hhp";
}

std::string CHelpFiles::GetHhcFilePath() const
{
    return m_doc.GetDocFilesFolder() + HHC_FILE_NAME;
}

std::string CHelpFiles::GetHhkFilePath() const
{
    return m_doc.GetDocFilesFolder() + HHK_FILE_NAME;
}

bool CHelpFiles::Generate(CQuillmateDoc& doc, std::optional<std::uint64_t> inputs)
{
    const bool bWritten = CHelpFiles(doc).Write(inputs ? *inputs : doc.GetInputFingerprint());
    if (IContentsObserver* observer = doc.GetContentsObserver())
        observer->OnHelpFilesWritten(doc);
    return bWritten;
}

bool CHelpFiles::Write(std::uint64_t nInputs)
{
    ShowLog();
    LogLine("Generating Hhp, Hhc, Hhk file...");
    CreateDocFilesFolder();
    CPageWriter writer(m_doc.GetDocFilesFolder(), CPageWriter::PANE_LOG);
    // Help files that this run's inputs made, untouched since, are left as
    // they are without being made again.
    const std::string names[CBuildState::HELP_FILE_COUNT] = {m_doc.m_strProjName + ".hhp",
                                                             HHC_FILE_NAME, HHK_FILE_NAME};
    CBuildState::HelpStamps stamps;
    CBuildState* state = writer.GetBuildState();
    bool bCurrent = state != nullptr &&
                    writer.StampFiles(names, CBuildState::HELP_FILE_COUNT, stamps.data()) &&
                    state->AreHelpFilesFrom(nInputs, stamps);
    bool bHhp = bCurrent || WriteHhpFile(writer);
    bool bHhc = bCurrent || WriteHhcFile(writer);
    bool bHhk = bCurrent || WriteHhkFile(writer);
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

void CHelpFiles::CreateDocFilesFolder()
{
    CreateSingleFolder(m_doc.m_projSetting.m_strProjectDir + "DocFiles");
}

bool CHelpFiles::WriteHhpFile(CPageWriter& writer)
{
    CMemoryTextFile memory;
    CTextFile& file = memory.GetFile();
    const char* name = m_doc.m_strProjName.c_str();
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
    return memory.Save(writer, m_doc.m_strProjName + ".hhp");
}

bool CHelpFiles::WriteHhcFile(CPageWriter& writer)
{
    const CContTreeNode* root = m_doc.GetRoot();
    return SaveHelpFile(writer, HHC_FILE_NAME, [root](CTextFile& file, CSitemapWriter& sitemap) {
        file.Write("<HTML>\n");
        file.Write("<HEAD>\n");
        file.Write("<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop 4.1\">\n");
        file.Write("</HEAD><BODY>\n");
        sitemap.ObjectBegin("text/site properties", 0);
        sitemap.Param("Window Styles", "0x800025", 1);
        sitemap.ObjectEnd(0);
        sitemap.ListBegin(0);
        if (root != nullptr) {
            for (const auto& child : root->GetChildren())
                sitemap.WriteContentsEntry(*child, 1);
        }
        sitemap.ListEnd(0);
        file.Write("</BODY></HTML>\n");
    });
}

bool CHelpFiles::WriteHhkFile(CPageWriter& writer)
{
    const CContTreeNode* root = m_doc.GetRoot();
    // The compatible engine's index stays as it has always been.
    CImportSettings settings;
    std::string error;
    const bool bSorted = !m_doc.GetPathName().empty() &&
                         settings.ReadForProject(m_doc.GetProjectFilePath(), error) &&
                         settings.m_nEngine == CImportSettings::ENGINE_CLANG;
    // Sorted once for both the counting and the writing of the file.
    const std::vector<CIndexEntries::SEntry> entries = root != nullptr && bSorted
                                                           ? CIndexEntries::Collect(*root)
                                                           : std::vector<CIndexEntries::SEntry>();
    return SaveHelpFile(writer, HHK_FILE_NAME,
                        [root, bSorted, &entries](CTextFile& file, CSitemapWriter& sitemap) {
                            file.Write(SITEMAP_HEADER);
                            sitemap.ListBegin(0);
                            if (root != nullptr && bSorted)
                                sitemap.WriteSortedIndexEntries(entries, 1);
                            else if (root != nullptr)
                                sitemap.WriteIndexEntries(*root, 1);
                            sitemap.ListEnd(0);
                        });
}
