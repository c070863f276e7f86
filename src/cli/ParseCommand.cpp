/*
 * Imports the given files into a chapter that lives only inside Execute and prints the resulting
 * tree. Paths and options are checked before the import, so a usage error ends the command without
 * parsing. The tree is printed even when some files failed.
 */
#include "ParseCommand.h"

#include <CLI/CLI.hpp>

#include "CliLogSink.h"
#include "CliSupport.h"
#include "NodeJson.h"
#include "TreePrinter.h"
#include "model/ContTreeNodeManual.h"
#include "project/ChapterImport.h"
#include "project/ImportSettings.h"

CLI::App* CParseCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "parse", "Parse source files into a scratch chapter and print it (writes nothing)");
    sub->add_option("FILE", m_vecFiles, "A C or C++ file")->required();
    sub->add_flag("--json", m_bJson, "Print {\"root\": NODE} as JSON");
    m_importArgs.Register(*sub);
    return sub;
}

int CParseCommand::Execute(std::ostream& out, std::ostream& err)
{
    CContTreeNodeManual chapter;
    for (const std::string& file : m_vecFiles) {
        CSourceFileEntry entry;
        if (!NativeToModelPath(file, entry.m_strPath, err))
            return EXIT_USAGE;
        chapter.GetSourceFiles().push_back(entry);
    }
    CImportSettings settings;
    settings.m_nEngine = CImportSettings::ENGINE_CLANG;
    if (!m_importArgs.Apply(settings, err))
        return EXIT_USAGE;
    std::vector<CImportFailure> failures;
    {
        // The inner block destroys the log sink before the tree is printed; failures is declared
        // outside it to stay available for the exit code.
        CCliLogSink log(m_bJson ? err : out, err);
        failures = CChapterImport::RunWith(settings, chapter, {}, {});
    }
    if (m_bJson) {
        CNodeJson::Json json;
        json["root"] = CNodeJson::FromNode(chapter);
        out << json.dump(2) << "\n";
    } else {
        CTreePrinter::Print(out, chapter);
    }
    // Reported after the tree, and a true result here turns the exit code into a failure.
    return ReportImportFailures(failures, err) ? EXIT_FAILED : EXIT_OK;
}
