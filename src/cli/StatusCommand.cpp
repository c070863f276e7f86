#include "StatusCommand.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "CliSupport.h"
#include "NodePath.h"
#include "model/PageStatus.h"
#include "project/ProjectPageTexts.h"
#include "project/QuillmateDoc.h"

CLI::App* CStatusCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "status", "List every page with its node and state (new, current, edited, stale, "
                  "missing, orphan, manual, blocked)");
    AddProjectArg(*sub);
    sub->add_flag("--json", m_bJson,
                  "Print {\"pages\": [{\"path\", \"node\", \"state\", \"changes\": [{\"what\", "
                  "\"old\", \"new\"}]}]}");
    return sub;
}

int CStatusCommand::Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err)
{
    std::string settingsError;
    const CPageTexts texts = CProjectPageTexts::For(doc, &settingsError);
    if (!settingsError.empty()) {
        PrintError(err, settingsError);
        return EXIT_FAILED;
    }
    const std::vector<CPageStatus::SRow> rows =
        CPageStatus::Collect(*doc.GetRoot(), doc.GetDocFilesFolder(), &texts);

    if (m_bJson) {
        nlohmann::ordered_json pages = nlohmann::ordered_json::array();
        for (const CPageStatus::SRow& row : rows) {
            nlohmann::ordered_json page;
            page["path"] = ToNativeForDisplay(row.strPath);
            if (row.pNode != nullptr)
                page["node"] = ToUtf8(CNodePath::Format(*row.pNode));
            else
                page["node"] = nullptr;
            page["state"] = CPageStatus::GetStateName(row.nState);
            nlohmann::ordered_json changes = nlohmann::ordered_json::array();
            for (const CPageChanges::SChange& change : row.vecChanges)
                changes.push_back({{"what", change.strWhat},
                                   {"old", ToUtf8(change.strOld)},
                                   {"new", ToUtf8(change.strNew)}});
            page["changes"] = std::move(changes);
            pages.push_back(std::move(page));
        }
        nlohmann::ordered_json result;
        result["pages"] = std::move(pages);
        out << result.dump(2) << "\n";
        return EXIT_OK;
    }

    for (const CPageStatus::SRow& row : rows) {
        std::string state = CPageStatus::GetStateName(row.nState);
        state.resize(8, ' ');
        out << state << ToNativeForDisplay(row.strPath);
        if (row.pNode != nullptr)
            out << "  " << ToUtf8(CNodePath::Format(*row.pNode));
        out << "\n";
        for (const CPageChanges::SChange& change : row.vecChanges)
            out << "    " << ToUtf8(CPageChanges::FormatLine(change)) << "\n";
        if (!row.vecChanges.empty())
            continue;
        for (const std::string& line : row.vecThen)
            out << "    - " << ToUtf8(line) << "\n";
        for (const std::string& line : row.vecNow)
            out << "    + " << ToUtf8(line) << "\n";
    }
    return EXIT_OK;
}
