#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ClangImport/ClangOptions.h"
#include "model/PageWords.h"

// How a project's chapters are imported, kept in a small text file beside the
// project file ("NAME.qmsettings"), one "key=value" a line:
//
//   engine=clang
//   std=c++17
//   include-dir=/usr/include/wx-3.2      (repeatable)
//   define=WXUSINGDLL                    (repeatable, NAME or NAME=VALUE)
//   pkg=glib-2.0                         (repeatable)
//   compile-commands=/src/build/compile_commands.json
//   plain-comments=on                    (off unless given)
//   page-language=zh                     (zh or en: the documented pages' words)
//   help-compiler=chmcmd                 (quillmate, our own, unless given)
//
// Lines starting with "#" are passed over; any other line that is not one of
// these settings makes the file unreadable. A project without the file
// imports with the compatible engine, as it always has.
class CImportSettings
{
public:
    enum EEngine
    {
        ENGINE_COMPATIBLE = 0,
        ENGINE_CLANG = 1,
    };

    // The compiler of the project's book.
    enum EHelpCompiler
    {
        HELP_COMPILER_QUILLMATE = 0,
        HELP_COMPILER_CHMCMD = 1,
    };

    // Largest settings file read.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;

    EEngine m_nEngine = ENGINE_COMPATIBLE;
    SClangOptions m_clang;
    // Set only when the user chose one, so that a file without the line
    // keeps its bytes through a save; unset reads as English.
    std::optional<EPageLanguage> m_optPageLanguage;

    EPageLanguage GetPageLanguage() const
    {
        return m_optPageLanguage.value_or(PAGE_LANGUAGE_ENGLISH);
    }
    EHelpCompiler m_nHelpCompiler = HELP_COMPILER_QUILLMATE;

    bool operator==(const CImportSettings&) const = default;

    // The settings file and the cache folder of the project file (model form).
    static std::string SettingsPathFor(std::string_view projectFilePath);
    static std::string CachePathFor(std::string_view projectFilePath);

    static const char* EngineName(EEngine engine);
    // "clang" or "compatible"; false for another word.
    static bool ParseEngine(std::string_view word, EEngine& engine);
    // "zh" or "en"; false for another word.
    static const char* PageLanguageName(EPageLanguage language);
    static bool ParsePageLanguage(std::string_view word, EPageLanguage& language);

    static const char* HelpCompilerName(EHelpCompiler compiler);
    // "quillmate" or "chmcmd"; false for another word.
    static bool ParseHelpCompiler(std::string_view word, EHelpCompiler& compiler);

    // Text in, text out (lines end in "\n"; the file holds CR LF). A line
    // that is not understood gives false, the defaults, and the line's number
    // and text in `strError`.
    static bool Parse(std::string_view text, CImportSettings& settings, std::string& strError);
    std::string Format() const;

    // A missing file gives the defaults and true; a file that exists but
    // cannot be read or understood gives false and the reason (for a damaged
    // line its number and text).
    bool Read(std::string_view path, std::string& strError);
    bool Write(std::string_view path, std::string& strError) const;

    // The settings of the project file's project, and saving them beside it.
    // Saving writes nothing where there is no file and the settings are the
    // defaults: a project stays as it was until its settings change.
    bool ReadForProject(std::string_view projectFilePath, std::string& strError);
    bool SaveForProject(std::string_view projectFilePath, std::string& strError) const;
    // A failure of ReadForProject as a user reads it: the file, then why.
    static std::string DescribeProjectFailure(std::string_view projectFilePath,
                                              std::string_view error);
};
