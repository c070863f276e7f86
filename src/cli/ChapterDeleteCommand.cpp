#include "ChapterDeleteCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

CLI::App* CChapterDeleteCommand::Register(CLI::App& parent)
{
    CLI::App* sub =
        parent.add_subcommand("delete", "Delete a chapter with its whole subtree and save");
    AddProjectArg(*sub);
    AddPathArg(*sub, "Node path of the chapter")->required();
    return sub;
}

int CChapterDeleteCommand::RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream&,
                                 std::ostream& err)
{
    if (!CContentsCommands::DeleteChapter(doc, static_cast<CContTreeNodeManual&>(node))) {
        err << "quillmate-cli: the root cannot be deleted\n";
        return EXIT_FAILED;
    }
    return SaveAndReport(doc, err);
}
