#include "SiteCommand.h"

#include <filesystem>

#include <CLI/CLI.hpp>

#include "CliLogSink.h"
#include "CliSupport.h"
#include "book/SiteWriter.h"
#include "helpfiles/HelpFiles.h"
#include "helpfiles/StarterPage.h"
#include "platform/PlatformPath.h"
#include "project/QuillmateDoc.h"

CLI::App* CSiteCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "site", "Write the help files, then the book as a static web site (web help)");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_option("--out", m_strOut,
                    "The site's folder (default: Site beside the project file; not inside "
                    "DocFiles)");
    return sub;
}

int CSiteCommand::Execute(std::ostream& out, std::ostream& err)
{
    CQuillmateDoc doc;
    if (!OpenProject(m_strProject, doc, err))
        return EXIT_FAILED;
    CCliLogSink log(out, err);
    bool bOk = CStarterPage::WriteIfMissing(doc);
    bOk = CHelpFiles::Generate(doc) && bOk;
    if (!bOk)
        return EXIT_FAILED;
    return WriteSite(doc, m_strProject, m_strOut, err) ? EXIT_OK : EXIT_FAILED;
}

bool CSiteCommand::WriteSite(const CQuillmateDoc& doc, const std::string& nativeProject,
                             const std::string& nativeOut, std::ostream& err)
{
    namespace fs = std::filesystem;
    std::string book;
    if (!ToNativePath(doc.GetDocFilesFolder(), book)) {
        PrintError(err, "Error: the DocFiles folder has no name on this system");
        return false;
    }
    std::error_code ec;
    const std::string site = nativeOut.empty()
                                 ? (fs::absolute(nativeProject, ec).parent_path() / "Site").string()
                                 : fs::absolute(nativeOut, ec).string();
    const CSiteWriter::SResult result = CSiteWriter::Write(book, site);
    for (const std::string& line : result.brokenLinks)
        err << line << '\n';
    return result.bOk;
}
