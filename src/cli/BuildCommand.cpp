#include "BuildCommand.h"

#include <optional>

#include <CLI/CLI.hpp>

#include "CliLogSink.h"
#include "CliSupport.h"
#include "InterruptGuard.h"
#include "helpfiles/HelpCompiler.h"
#include "helpfiles/HelpFiles.h"
#include "helpfiles/StarterPage.h"
#include "model/PagePrestat.h"
#include "platform/LogSink.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CBuildCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "build", "Import every chapter, generate all pages, write the help files and save");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_flag("--chm", m_bCompile,
                  "Then compile the help files into DocFiles/<project name>.chm (as compile "
                  "does)");
    return sub;
}

int CBuildCommand::Execute(std::ostream& out, std::ostream& err)
{
    CQuillmateDoc doc;
    if (!OpenProjectForChange(m_strProject, doc, err))
        return EXIT_FAILED;

    CCliLogSink log(out, err);
    // The pages of the tree as it stands are looked at during the import,
    // on a thread of their own: an unchanged project's pages are then known
    // to be current when the import ends.
    CPagePrestat ahead(*doc.GetRoot(), doc.GetDocFilesFolder());
    std::vector<CImportFailure> failures;
    for (CContTreeNodeManual* chapter : CollectChapters(*doc.GetRoot())) {
        std::vector<CImportFailure> more = CContentsCommands::ImportChapter(doc, *chapter);
        failures.insert(failures.end(), more.begin(), more.end());
    }
    // The generation leaves the inputs as they were: the help files are
    // judged by the same fingerprint.
    std::optional<std::uint64_t> inputs;
    bool bGenerated =
        CContentsCommands::GenerateDocuments(&doc, doc.GetRoot(), nullptr, &inputs, &ahead);
    bool bHelpFiles = CStarterPage::WriteIfMissing(doc);
    bHelpFiles = CHelpFiles::Generate(doc, inputs) && bHelpFiles;
    // DocFiles holds all it will: the compile looks at it while the project
    // is saved (next to DocFiles, not inside).
    CHelpCompiler compiler(doc);
    compiler.SetSkipUnchanged(true);
    if (m_bCompile)
        compiler.StartCollecting();
    // The page times recorded by the generation are saved even when a page or
    // a help file could not be written.
    bool bSaved = SaveProject(doc, err);
    bool bImported = !ReportImportFailures(failures, err);
    if (!bGenerated || !bHelpFiles || !bSaved || !bImported)
        return EXIT_FAILED;
    if (m_bCompile) {
        CInterruptGuard interrupt;
        if (!compiler.Run(LogText))
            return EXIT_FAILED;
    }
    return EXIT_OK;
}
