/*
 * Removes one chapter and saves, going through three gates in order: the project opens for change,
 * the path names a chapter, and DeleteChapter agrees; a failure at any of them returns before
 * SaveProject, so the project file is not rewritten.
 */
#include "ChapterDeleteCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CChapterDeleteCommand::Register(CLI::App& parent)
{
    CLI::App* sub =
        parent.add_subcommand("delete", "Delete a chapter with its whole subtree and save");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_option("PATH", m_strPath, "Node path of the chapter")->required();
    return sub;
}

int CChapterDeleteCommand::Execute(std::ostream& out, std::ostream& err)
{
    (void)out;
    CQuillmateDoc doc;
    if (!OpenProjectForChange(m_strProject, doc, err))
        return EXIT_FAILED;
    int nExitCode = EXIT_OK;
    CContTreeNodeManual* chapter = FindChapterArg(doc, m_strPath, nExitCode, err);
    if (chapter == nullptr)
        return nExitCode;
    // FindChapterArg does not filter out the root, so the refusal has to come from here.
    if (!CContentsCommands::DeleteChapter(doc, *chapter)) {
        err << "quillmate-cli: the root cannot be deleted\n";
        return EXIT_FAILED;
    }
    return SaveProject(doc, err) ? EXIT_OK : EXIT_FAILED;
}
