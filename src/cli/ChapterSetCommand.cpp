#include "ChapterSetCommand.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "CliLogSink.h"
#include "CliSupport.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CChapterSetCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "set", "Change a chapter's title, page or source files, re-import and save");
    AddProjectArg(*sub);
    AddPathArg(*sub, "Node path of the chapter")->required();
    sub->add_option("--title", m_strTitle, "New title");
    sub->add_option("--doc", m_strDoc,
                    "New page, relative to the project's DocFiles folder (\"\" for none)");
    sub->add_option("--file", m_vecFiles,
                    "A source file (repeatable); the files given replace the chapter's list, "
                    "all included. Without --file the list stays as it is")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    return sub;
}

int CChapterSetCommand::RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream& out,
                              std::ostream& err)
{
    auto* chapter = static_cast<CContTreeNodeManual*>(&node);
    if (chapter == doc.GetRoot()) {
        err << "quillmate-cli: the root is no chapter of its own; name one below it\n";
        return EXIT_FAILED;
    }

    std::unique_ptr<CContTreeNodeManual> edited(
        static_cast<CContTreeNodeManual*>(chapter->Clone(true).release()));
    if (m_strTitle) {
        std::string title;
        if (!ArgToModelText(*m_strTitle, title, err))
            return EXIT_USAGE;
        edited->SetTitle(title);
    }
    if (m_strDoc) {
        std::string docFile;
        if (!ToDocFile(*m_strDoc, doc, docFile, err))
            return EXIT_USAGE;
        edited->SetDocFile(docFile);
    }
    if (!m_vecFiles.empty() && !ToSourceEntries(m_vecFiles, doc, edited->GetSourceFiles(), err))
        return EXIT_USAGE;
    if (RefuseBlankTitle(edited->GetTitle(), err))
        return EXIT_FAILED;
    if (!CContentsCommands::IsTitleAllowed(chapter->GetParent(), chapter, edited->GetTitle())) {
        PrintError(err, CContentsCommands::DUPLICATE_TITLE_MESSAGE);
        return EXIT_FAILED;
    }

    std::string refusal;
    if (!CContentsCommands::CheckChapterProperties(doc, *chapter, *edited, refusal)) {
        PrintError(err, refusal);
        return EXIT_FAILED;
    }

    CCliLogSink log(out, err);
    const std::vector<CImportFailure> failures =
        CContentsCommands::ApplyChapterProperties(doc, *chapter, *edited);
    return SaveAndReport(doc, err, true, failures);
}
