#include "ChapterAddCommand.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "CliLogSink.h"
#include "CliSupport.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CChapterAddCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand("add", "Insert a chapter, import its sources and save");
    AddProjectArg(*sub);
    sub->add_option("TITLE", m_strTitle, "Title of the new chapter")->required();
    sub->add_option("--under", m_strUnder,
                    "Node path of the chapter to insert below (default: the top level)");
    sub->add_option("--doc", m_strDoc,
                    "The chapter's page, relative to the project's DocFiles folder");
    sub->add_option("--file", m_vecFiles, "A source file of the chapter (repeatable)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    return sub;
}

int CChapterAddCommand::Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err)
{
    auto node = std::make_unique<CContTreeNodeManual>();
    std::string title, docFile;
    if (!ArgToModelText(m_strTitle, title, err) || !ToDocFile(m_strDoc, doc, docFile, err) ||
        !ToSourceEntries(m_vecFiles, doc, node->GetSourceFiles(), err))
        return EXIT_USAGE;
    if (RefuseBlankTitle(title, err))
        return EXIT_FAILED;
    node->SetTitle(title);
    node->SetDocFile(docFile);

    CContTreeNode* under = nullptr;
    if (!m_strUnder.empty()) {
        int nExitCode = EXIT_OK;
        under = FindChapterArg(doc, m_strUnder, nExitCode, err);
        if (under == nullptr)
            return nExitCode;
    }
    if (!CContentsCommands::IsDepthAllowed(under)) {
        PrintError(err, CContentsCommands::GetTooDeepMessage());
        return EXIT_FAILED;
    }
    if (!CContentsCommands::IsTitleAllowed(under != nullptr ? under : doc.GetRoot(), nullptr,
                                           title)) {
        PrintError(err, CContentsCommands::DUPLICATE_TITLE_MESSAGE);
        return EXIT_FAILED;
    }

    CCliLogSink log(out, err);
    std::vector<CImportFailure> failures;
    CContentsCommands::InsertChapter(doc, under, std::move(node), false, &failures);
    return SaveAndReport(doc, err, true, failures);
}
