#include "BuildCommand.h"

#include <CLI/CLI.hpp>

#include "CliLogSink.h"
#include "CliSupport.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CBuildCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "build", "Import every chapter, generate all pages, write the help files and save");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    return sub;
}

int CBuildCommand::Execute(std::ostream& out, std::ostream& err)
{
    CQuillmateDoc doc;
    if (!OpenProjectForChange(m_strProject, doc, err))
        return EXIT_FAILED;

    CCliLogSink log(out);
    for (CContTreeNodeManual* chapter : CollectChapters(*doc.GetRoot()))
        CContentsCommands::ImportChapter(doc, *chapter);
    CContentsCommands::GenerateDocuments(&doc, doc.GetRoot());
    bool bHelpFiles = doc.OnGenerateHelpFiles();
    // The page times recorded by the generation are saved even when a help
    // file could not be written.
    bool bSaved = SaveProject(doc, err);
    return bHelpFiles && bSaved ? EXIT_OK : EXIT_FAILED;
}
