#include "IncludeCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "project/ChapterFiles.h"
#include "project/QuillmateDoc.h"

CLI::App* CIncludeCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "include", "Include a chapter's source file in its import, or leave it out, and save");
    AddProjectArg(*sub);
    AddPathArg(*sub, "Node path of the chapter")->required();
    sub->add_option("SRC", m_strSource,
                    "The source file, as the chapter lists it or as a path to it")
        ->required();
    sub->add_option("STATE", m_strState, "on or off")
        ->required()
        ->check(CLI::IsMember({"on", "off"}));
    return sub;
}

int CIncludeCommand::RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream&,
                           std::ostream& err)
{
    auto& chapter = static_cast<CContTreeNodeManual&>(node);
    // SRC may be written as the chapter lists it ("lib/a.h" for lib\a.h) or
    // as a path to the file.
    std::string listed, path;
    if (!ArgToModelText(m_strSource, listed, err) ||
        !ToSourceEntryPath(m_strSource, doc, path, err))
        return EXIT_USAGE;
    for (char& c : listed) {
        if (c == '/')
            c = '\\';
    }

    int index = CChapterFiles::FindFile(chapter.GetSourceFiles(), listed);
    if (index < 0)
        index = CChapterFiles::FindFile(chapter.GetSourceFiles(), path);
    if (index < 0) {
        err << "quillmate-cli: " << m_strSource << " is not listed in \"" << m_strPath << "\"\n";
        return EXIT_FAILED;
    }
    CChapterFiles::SetIncluded(doc, chapter, index, m_strState == "on");
    return SaveAndReport(doc, err);
}
