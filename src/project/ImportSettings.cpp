#include "project/ImportSettings.h"

#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"
#include "project/SafeFileWrite.h"

namespace {

// Carriage returns count as blanks because Parse splits at '\n' only, which leaves one at the end
// of each CRLF line. For "  a b\r" first is 2 and last is 4, giving "a b".
std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string WithoutExtension(std::string_view projectFilePath)
{
    const std::size_t sep = projectFilePath.find_last_of("\\/");
    const std::size_t dot = projectFilePath.rfind('.');
    // A dot counts only behind the last separator: "a.b/proj" stays whole, while "a.b/proj.x"
    // becomes "a.b/proj".
    if (dot != std::string_view::npos && (sep == std::string_view::npos || dot > sep))
        projectFilePath = projectFilePath.substr(0, dot);
    return std::string(projectFilePath);
}

} // namespace

std::string CImportSettings::SettingsPathFor(std::string_view projectFilePath)
{
    // Project files in one folder that differ only in their extension share this file, and
    // likewise the cache file.
    return WithoutExtension(projectFilePath) + ".qmsettings";
}

std::string CImportSettings::CachePathFor(std::string_view projectFilePath)
{
    return WithoutExtension(projectFilePath) + ".qmcache";
}

const char* CImportSettings::EngineName(EEngine engine)
{
    return engine == ENGINE_CLANG ? "clang" : "compatible";
}

// Leaves `engine` untouched when the word is unknown. Parse ignores the result and relies on this
// to keep the value it had.
bool CImportSettings::ParseEngine(std::string_view word, EEngine& engine)
{
    if (word == "clang")
        engine = ENGINE_CLANG;
    else if (word == "compatible")
        engine = ENGINE_COMPATIBLE;
    else
        return false;
    return true;
}

const char* CImportSettings::PageLanguageName(EPageLanguage language)
{
    return language == PAGE_LANGUAGE_CHINESE ? "zh" : "en";
}

bool CImportSettings::ParsePageLanguage(std::string_view word, EPageLanguage& language)
{
    if (word == "zh")
        language = PAGE_LANGUAGE_CHINESE;
    else if (word == "en")
        language = PAGE_LANGUAGE_ENGLISH;
    else
        return false;
    return true;
}

const char* CImportSettings::HelpCompilerName(EHelpCompiler compiler)
{
    return compiler == HELP_COMPILER_CHMCMD ? "chmcmd" : "quillmate";
}

bool CImportSettings::ParseHelpCompiler(std::string_view word, EHelpCompiler& compiler)
{
    if (word == "quillmate")
        compiler = HELP_COMPILER_QUILLMATE;
    else if (word == "chmcmd")
        compiler = HELP_COMPILER_CHMCMD;
    else
        return false;
    return true;
}

bool CImportSettings::Parse(std::string_view text, CImportSettings& settings, std::string& strError)
{
    settings = CImportSettings();
    int nLine = 0;
    // One damaged byte must not switch the engine or drop a setting in
    // silence: whatever is not understood stops the read.
    auto refuse = [&](const char* what, std::string_view value) {
        strError =
            "line " + std::to_string(nLine) + ": " + what + " \"" + std::string(value) + "\"";
        settings = CImportSettings();
        return false;
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++nLine;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return refuse("unreadable setting", line);
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string value(Trim(line.substr(equals + 1)));
        if (value.find('\r') != std::string::npos)
            return refuse("line break inside the value", line);
        if (key == "engine") {
            if (!ParseEngine(value, settings.m_nEngine))
                return refuse("unknown engine", value);
        } else if (key == "std") {
            settings.m_clang.m_strStd = value;
        } else if (key == "include-dir") {
            if (!value.empty())
                settings.m_clang.m_includeDirs.push_back(value);
        } else if (key == "define") {
            if (!value.empty())
                settings.m_clang.m_defines.push_back(value);
        } else if (key == "pkg") {
            if (!value.empty())
                settings.m_clang.m_packages.push_back(value);
        } else if (key == "compile-commands") {
            settings.m_clang.m_strCompileCommands = value;
        } else if (key == "plain-comments") {
            if (value != "on" && value != "off")
                return refuse("unknown plain-comments value", value);
            settings.m_clang.m_bPlainComments = value == "on";
        } else if (key == "page-language") {
            EPageLanguage language{};
            if (!ParsePageLanguage(value, language))
                return refuse("unknown page language", value);
            settings.m_optPageLanguage = language;
        } else if (key == "help-compiler") {
            if (!ParseHelpCompiler(value, settings.m_nHelpCompiler))
                return refuse("unknown help compiler", value);
        } else {
            return refuse("unknown setting", line);
        }
    }
    return true;
}

std::string CImportSettings::Format() const
{
    std::string text = "# Quillmate import settings: engine clang or compatible\n";
    // A value holding a line break cannot be written as one line; it is left out.
    auto line = [&text](const char* key, const std::string& value) {
        if (value.empty() || value.find_first_of("\r\n") != std::string::npos)
            return;
        text += key;
        text += '=';
        text += value;
        text += '\n';
    };
    line("engine", EngineName(m_nEngine));
    line("std", m_clang.m_strStd);
    for (const std::string& dir : m_clang.m_includeDirs)
        line("include-dir", dir);
    for (const std::string& define : m_clang.m_defines)
        line("define", define);
    for (const std::string& package : m_clang.m_packages)
        line("pkg", package);
    line("compile-commands", m_clang.m_strCompileCommands);
    // Off, the default, is left out: the file stays as it was.
    if (m_clang.m_bPlainComments)
        line("plain-comments", "on");
    if (m_optPageLanguage)
        line("page-language", PageLanguageName(*m_optPageLanguage));
    if (m_nHelpCompiler != HELP_COMPILER_QUILLMATE)
        line("help-compiler", HelpCompilerName(m_nHelpCompiler));
    return text;
}

bool CImportSettings::Read(std::string_view path, std::string& strError)
{
    *this = CImportSettings();
    if (!PathExists(path))
        return true;
    std::string text;
    EReadFailure failure{};
    if (!ReadTextFile(path, text, MAX_FILE_BYTES, &failure)) {
        strError = DescribeReadFailure(failure, MAX_FILE_BYTES);
        return false;
    }
    return Parse(text, *this, strError);
}

bool CImportSettings::Write(std::string_view path, std::string& strError) const
{
    return SafeWriteFile(path, ToCrLf(Format()), strError);
}

bool CImportSettings::ReadForProject(std::string_view projectFilePath, std::string& strError)
{
    return Read(SettingsPathFor(projectFilePath), strError);
}

std::string CImportSettings::DescribeProjectFailure(std::string_view projectFilePath,
                                                    std::string_view error)
{
    return ToNativePathText(SettingsPathFor(projectFilePath)) + ": " + std::string(error);
}

bool CImportSettings::SaveForProject(std::string_view projectFilePath, std::string& strError) const
{
    const std::string path = SettingsPathFor(projectFilePath);
    // Default settings create no file, but an existing one is still overwritten; otherwise its old
    // values would come back at the next read.
    if (*this == CImportSettings() && !PathExists(path))
        return true;
    return Write(path, strError);
}
