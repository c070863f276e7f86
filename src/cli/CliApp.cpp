#include "CliApp.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "BuildCommand.h"
#include "ChapterAddCommand.h"
#include "ChapterDeleteCommand.h"
#include "ChapterSetCommand.h"
#include "CheckCommand.h"
#include "CliCommand.h"
#include "CompileCommand.h"
#include "GenerateCommand.h"
#include "HelpFilesCommand.h"
#include "ImportCommand.h"
#include "IncludeCommand.h"
#include "MoveCommand.h"
#include "NewCommand.h"
#include "ParseCommand.h"
#include "SettingsCommand.h"
#include "SiteCommand.h"
#include "SortCommand.h"
#include "StatusCommand.h"
#include "TreeCommand.h"
#include "platform/NearestName.h"

namespace {

constexpr const char* FOOTER =
    "Node paths name a node by the names shown in the tree, from a top-level node down, joined\n"
    "by \"/\": \"Guide\", \"Guide/CFoo/~CFoo\". A \"/\" inside a name is written \"\\/\", a\n"
    "backslash \"\\\\\"; the empty path \"\" names the root.\n"
    "Paths of files and folders are ordinary paths of this system. Text is UTF-8 here and\n"
    "GB2312 in the project.\n"
    "Log lines go to standard output, errors to standard error.\n"
    "Exit codes: 0 success, 1 the operation failed, 2 usage error.";

// Words people bring from other tools.
const std::vector<CNearestName::Synonym> SYNONYMS = {
    {"init", "new"},      {"create", "new"},     {"add", "chapter"}, {"remove", "chapter"},
    {"rm", "chapter"},    {"delete", "chapter"}, {"make", "build"},  {"show", "tree"},
    {"remove", "delete"}, {"rm", "delete"},      {"new", "add"},     {"create", "add"},
    {"list", "tree"},     {"ls", "tree"},        {"chm", "compile"}, {"hhp", "help-files"},
    {"web", "site"},      {"html", "site"},
};

// The first word of `args` that names no command of `level`, with the
// nearest command; nothing when every command word is known (CLI11 then
// reports what else is wrong).
std::optional<std::string>
FindUnknownCommand(const CLI::App& level, const std::vector<std::string>& args, std::size_t nIndex)
{
    // The filter that accepts everything is needed because get_subcommands() without one lists
    // only the subcommands already parsed, and nothing has been parsed yet. A word that starts
    // with "-" ends the search, so options such as --help are left to CLI11; the empty() test must
    // come before the look at the first character.
    const auto subcommands = level.get_subcommands([](const CLI::App*) { return true; });
    if (subcommands.empty() || nIndex >= args.size() || args[nIndex].empty() ||
        args[nIndex][0] == '-')
        return std::nullopt;
    std::vector<std::string> names;
    for (const CLI::App* sub : subcommands) {
        // A known word leads one level down: for "chapter foo" the first call matches "chapter"
        // and the second compares "foo" with the chapter subcommands only. Leaf commands have no
        // subcommands, so the search stops there and their arguments are not taken for commands.
        if (sub->get_name() == args[nIndex])
            return FindUnknownCommand(*sub, args, nIndex + 1);
        names.push_back(sub->get_name());
    }
    std::string line = "quillmate-cli: unknown command \"" + args[nIndex] + "\"";
    const std::string nearest = CNearestName::Find(args[nIndex], names, SYNONYMS);
    if (!nearest.empty())
        line += "; did you mean \"" + nearest + "\"?";
    line += " (quillmate-cli --help lists the commands)";
    return line;
}

} // namespace

int CCliApp::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CLI::App app("Keeps a Quillmate documentation project from the command line.", "quillmate-cli");
    app.footer(FOOTER);
    app.require_subcommand(1);

    std::vector<std::pair<CLI::App*, std::unique_ptr<CCliCommand>>> commands;
    auto add = [&commands](CLI::App& parent, std::unique_ptr<CCliCommand> command) {
        CLI::App* sub = command->Register(parent);
        commands.emplace_back(sub, std::move(command));
    };
    add(app, std::make_unique<CNewCommand>());
    CLI::App* chapter = app.add_subcommand("chapter", "Add, change or delete a chapter");
    chapter->require_subcommand(1);
    add(*chapter, std::make_unique<CChapterAddCommand>());
    add(*chapter, std::make_unique<CChapterSetCommand>());
    add(*chapter, std::make_unique<CChapterDeleteCommand>());
    add(app, std::make_unique<CMoveCommand>(true));
    add(app, std::make_unique<CMoveCommand>(false));
    add(app, std::make_unique<CSortCommand>());
    add(app, std::make_unique<CIncludeCommand>());
    add(app, std::make_unique<CCheckCommand>());
    add(app, std::make_unique<CImportCommand>());
    add(app, std::make_unique<CGenerateCommand>());
    add(app, std::make_unique<CHelpFilesCommand>());
    add(app, std::make_unique<CCompileCommand>());
    add(app, std::make_unique<CBuildCommand>());
    add(app, std::make_unique<CSiteCommand>());
    add(app, std::make_unique<CSettingsCommand>());
    add(app, std::make_unique<CTreeCommand>());
    add(app, std::make_unique<CStatusCommand>());
    add(app, std::make_unique<CParseCommand>());

    if (std::optional<std::string> unknown = FindUnknownCommand(app, args, 0)) {
        err << *unknown << '\n';
        return EXIT_USAGE;
    }

    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        int nCode = app.exit(e, out, err);
        return nCode == 0 ? EXIT_OK : EXIT_USAGE;
    }

    for (auto& [sub, command] : commands) {
        if (sub->parsed())
            return command->Execute(out, err);
    }
    return EXIT_USAGE;
}
