/*
 * Works out the compiler options for reading a file, in two phases. Prepare runs first: it turns
 * the project options and pkg-config's answers into one argument list, reads the compile database
 * into filtered options per source, and indexes which headers those sources include. ArgsFor then
 * only looks things up, asking FindUnitFor for a matching source and adding the project's list to
 * what it finds. Paths go through the same lexical normalisation when stored and when looked up,
 * which is what makes the map keys match.
 */
#include "ClangImport/CompileFlags.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/ChildProcess.h"

namespace {

// bOk tells whether the file opened, so an empty file counts as read. A file that can't be opened
// gives an empty string.
std::string ReadWhole(const std::string& nativePath, bool& bOk)
{
    std::ifstream in(nativePath, std::ios::binary);
    bOk = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string BaseName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// Works on the text alone: the disk is not asked and symbolic links stay as they are. "../inc"
// against "/w/build" gives "/w/inc". With an empty directory a relative path is normalised but
// stays relative.
std::string Absolute(const std::string& path, const std::string& directory)
{
    std::filesystem::path p(path);
    if (p.is_relative() && !directory.empty())
        p = std::filesystem::path(directory) / p;
    return p.lexically_normal().string();
}

// The file names a source's #include lines name.
std::vector<std::string> IncludedNames(const std::string& text)
{
    std::vector<std::string> names;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#')
            continue;
        // Blanks may stand before and after the '#', so "  #  include <a/b.h>" is found and gives
        // "b.h".
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0)
            continue;
        // An include that names a macro has no quote or bracket to open a name and is passed over.
        const std::size_t open = line.find_first_of("\"<", i + 7);
        if (open == std::string::npos)
            continue;
        const std::size_t close = line.find_first_of("\">", open + 1);
        if (close == std::string::npos)
            continue;
        // The folder is dropped because it is relative to search paths not resolved here. Headers
        // of one name in different folders therefore share an entry.
        names.push_back(BaseName(line.substr(open + 1, close - open - 1)));
    }
    return names;
}

} // namespace

// Walks the command once, with `quote` holding the quote character that is open, or 0. Quotes can
// start or end inside a word: -DN="a b" becomes the single word -DN=a b. Within double quotes a
// backslash takes the next character as it is; within single quotes it is an ordinary character.
std::vector<std::string> CCompileFlags::SplitCommand(const std::string& command)
{
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word.empty() so that a quoted empty argument still counts as a word.
    bool bInWord = false;
    char quote = 0;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else if (c == '\\' && quote == '"' && i + 1 < command.size())
                word += command[++i];
            else
                word += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            bInWord = true;
        } else if (c == '\\' && i + 1 < command.size()) {
            word += command[++i];
            bInWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (bInWord)
                words.push_back(std::move(word));
            // The word may just have been moved from, so it is cleared before it is used again.
            word.clear();
            bInWord = false;
        } else {
            word += c;
            bInWord = true;
        }
    }
    // The last word has no blank after it to end it; an unclosed quote also ends here, with the
    // rest of the command in its word.
    if (bInWord)
        words.push_back(std::move(word));
    return words;
}

// Keeps the options in their given order, which matters since include folders are searched in that
// order. In "/w", "c++ -Iinc -DA=1 -c a.cpp -o a.o" comes out as "-I/w/inc", "-DA=1": the output
// and source names match no case and drop out together with -c and -o.
std::vector<std::string> CCompileFlags::FilterCommand(const std::vector<std::string>& command,
                                                      const std::string& directory)
{
    // Options that take a folder, with the argument joined or after them.
    static const char* const folderOptions[] = {"-I", "-isystem", "-iquote", "-idirafter",
                                                "-include"};
    std::vector<std::string> args;
    // Word 0 is the compiler itself. An empty command gives no options.
    for (std::size_t i = 1; i < command.size(); ++i) {
        const std::string& word = command[i];
        bool bTaken = false;
        for (const char* option : folderOptions) {
            const std::string name = option;
            // The argument is consumed with ++i so that the outer loop doesn't read it as an
            // option of its own. An option that ends the command without its argument is dropped.
            if (word == name && i + 1 < command.size()) {
                args.push_back(name);
                args.push_back(Absolute(command[++i], directory));
                bTaken = true;
            } else if (word.size() > name.size() && word.starts_with(name) &&
                       (name == "-I" || name == "-isystem" || name == "-iquote")) {
                args.push_back(name + Absolute(word.substr(name.size()), directory));
                bTaken = true;
            }
            if (bTaken)
                break;
        }
        if (bTaken)
            continue;
        if ((word == "-D" || word == "-U" || word == "-x") && i + 1 < command.size()) {
            args.push_back(word);
            args.push_back(command[++i]);
        } else if (word.starts_with("-D") || word.starts_with("-U") || word.starts_with("-std=") ||
                   word.starts_with("--std=") || word == "-pthread" || word.starts_with("-f") ||
                   word.starts_with("-m")) {
            args.push_back(word);
        }
    }
    return args;
}

// Adds to `entries` without clearing it, and leaves it untouched when it returns false. A source
// listed twice keeps the options of its later entry.
bool CCompileFlags::ReadDatabase(const std::string& text,
                                 std::map<std::string, std::vector<std::string>>& entries,
                                 std::string& error)
{
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        error = "it is not a JSON array of compile commands";
        return false;
    }
    for (const nlohmann::json& entry : json) {
        // An entry whose fields are not of the types the format gives is no
        // entry: a damaged database must not stop the import.
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() ||
            (entry.contains("directory") && !entry["directory"].is_string()))
            continue;
        const std::string directory = entry.value("directory", std::string());
        std::vector<std::string> command;
        // The argument list is preferred, as it needs no splitting. An entry with neither form
        // still gets a key, with no options.
        if (entry.contains("arguments") && entry["arguments"].is_array()) {
            for (const nlohmann::json& word : entry["arguments"])
                if (word.is_string())
                    command.push_back(word.get<std::string>());
        } else if (entry.contains("command") && entry["command"].is_string()) {
            command = SplitCommand(entry["command"].get<std::string>());
        }
        entries[Absolute(entry["file"].get<std::string>(), directory)] =
            FilterCommand(command, directory);
    }
    return true;
}

void CCompileFlags::Prepare(const SClangOptions& options, std::vector<std::string>& problems)
{
    // Starting from empty lets Prepare be called again with other options. Pointers FindUnitFor
    // gave out before are invalid from here on.
    m_projectArgs.clear();
    m_units.clear();
    m_includers.clear();
    if (!options.m_strStd.empty())
        m_projectArgs.push_back("-std=" + options.m_strStd);
    for (const std::string& dir : options.m_includeDirs)
        m_projectArgs.push_back("-I" + dir);
    for (const std::string& define : options.m_defines)
        m_projectArgs.push_back("-D" + define);
    for (const std::string& package : options.m_packages) {
        CChildProcess process;
        std::string output;
        const bool bStarted =
            process.Run({"pkg-config", "--cflags", package}, ".", [&](std::string_view line) {
                // The blank keeps the last word of one line from running into the first of the
                // next when the output is split.
                output += line;
                output += ' ';
            });
        if (!bStarted) {
            problems.push_back("pkg-config could not be run; install it to use --pkg " + package);
            continue;
        }
        if (process.GetExitCode() != 0) {
            problems.push_back("pkg-config knows no package " + package + ": " + output);
            continue;
        }
        // These words are taken as they are, without FilterCommand, so a package may add any
        // option.
        for (std::string& word : SplitCommand(output))
            m_projectArgs.push_back(std::move(word));
    }
    if (!options.m_strCompileCommands.empty()) {
        bool bRead = false;
        const std::string text = ReadWhole(options.m_strCompileCommands, bRead);
        std::string error;
        if (!bRead)
            problems.push_back("the compile database " + options.m_strCompileCommands +
                               " cannot be read");
        else if (!ReadDatabase(text, m_units, error))
            problems.push_back("the compile database " + options.m_strCompileCommands + " " +
                               error);
        // Which units include which header, told by their #include lines.
        for (const auto& [source, args] : m_units) {
            // Not looked at: a source that cannot be read gives no text and so no includes, while
            // its own options stay usable.
            bool bOk = false;
            const std::string unitText = ReadWhole(source, bOk);
            for (const std::string& name : IncludedNames(unitText))
                m_includers.emplace(name, source);
        }
    }
}

// Tries the path itself, then a source of the same stem, then an including source. The result
// points into m_units and holds until the next Prepare; null means that the project's options must
// do.
const std::vector<std::string>* CCompileFlags::FindUnitFor(const std::string& path) const
{
    if (m_units.empty())
        return nullptr;
    const std::string absolute = Absolute(path, {});
    if (const auto found = m_units.find(absolute); found != m_units.end())
        return &found->second;
    // A header: the unit of the same name beside it, else one that includes it.
    const std::filesystem::path header(absolute);
    // For "/w/x.h" this tries "/w/x.c", then "/w/x.cc" and so on; the first one in the database
    // wins.
    for (const char* extension : {".c", ".cc", ".cpp", ".cxx", ".c++"}) {
        std::filesystem::path source = header;
        source.replace_extension(extension);
        if (const auto found = m_units.find(source.string()); found != m_units.end())
            return &found->second;
    }
    // Matches by file name alone and sees only headers that a source includes directly. Of several
    // sources the first stored is taken, which is the first in path order since m_units is sorted.
    const auto [first, last] = m_includers.equal_range(header.filename().string());
    // The find needs no check against end(): the sources in m_includers are copied from the keys
    // of m_units, and both are filled in the same Prepare.
    if (first != last)
        return &m_units.find(first->second)->second;
    return nullptr;
}

std::vector<std::string> CCompileFlags::ArgsFor(const std::string& nativePath) const
{
    if (const std::vector<std::string>* unit = FindUnitFor(nativePath)) {
        // The project's own options still add to a unit's.
        std::vector<std::string> args = *unit;
        // Added at the end, so the unit's include folders are searched before the project's.
        args.insert(args.end(), m_projectArgs.begin(), m_projectArgs.end());
        return args;
    }
    return m_projectArgs;
}
