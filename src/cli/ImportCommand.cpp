#include "ImportCommand.h"

#include <CLI/CLI.hpp>
#include <vector>

#include "CliLogSink.h"
#include "CliSupport.h"
#include "build/BuildOperation.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CImportCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "import", "Parse the sources of one chapter or of all chapters and save");
    AddProjectArg(*sub);
    sub->add_option("PATH", m_strPath, "Node path of the chapter (default: every chapter)");
    return sub;
}

int CImportCommand::Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err)
{
    std::vector<CContTreeNodeManual*> chapters;
    if (m_strPath) {
        int nExitCode = EXIT_OK;
        CContTreeNodeManual* chapter = FindChapterArg(doc, *m_strPath, nExitCode, err);
        if (chapter == nullptr)
            return nExitCode;
        chapters.push_back(chapter);
    } else {
        chapters = CBuildOperation::CollectChapters(*doc.GetRoot());
    }

    CCliLogSink log(out, err);
    std::vector<CImportFailure> failures;
    for (CContTreeNodeManual* chapter : chapters) {
        std::vector<CImportFailure> more = CContentsCommands::ImportChapter(doc, *chapter);
        failures.insert(failures.end(), more.begin(), more.end());
    }
    doc.SetModifiedFlag();
    // What the readable files gave is kept; nothing was removed.
    return SaveAndReport(doc, err, true, failures);
}
