#pragma once

#include <string>
#include <string_view>

#include "ClangImport/ClangOptions.h"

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
//
// Lines starting with "#" and unknown keys are passed over. A project
// without the file imports with the compatible engine, as it always has.
class CImportSettings
{
public:
    enum EEngine
    {
        ENGINE_COMPATIBLE = 0,
        ENGINE_CLANG = 1,
    };

    // Largest settings file read.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;

    EEngine m_nEngine = ENGINE_COMPATIBLE;
    SClangOptions m_clang;

    bool operator==(const CImportSettings&) const = default;

    // The settings file and the cache folder of the project file (model form).
    static std::string SettingsPathFor(std::string_view projectFilePath);
    static std::string CachePathFor(std::string_view projectFilePath);

    static const char* EngineName(EEngine engine);
    // "clang" or "compatible"; false for another word.
    static bool ParseEngine(std::string_view word, EEngine& engine);

    // Text in, text out (lines end in "\n"; the file holds CR LF).
    static CImportSettings Parse(std::string_view text);
    std::string Format() const;

    // A missing file gives the defaults and true; a file that exists but
    // cannot be read gives false and the reason (GB2312).
    bool Read(std::string_view path, std::string& strError);
    bool Write(std::string_view path, std::string& strError) const;

    // The settings of the project file's project, and saving them beside it.
    // Saving writes nothing where there is no file and the settings are the
    // defaults: a project stays as it was until its settings change.
    bool ReadForProject(std::string_view projectFilePath, std::string& strError);
    bool SaveForProject(std::string_view projectFilePath, std::string& strError) const;
};
