#pragma once

#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>

// The per-user settings store: QSettings under the organisation "Fernhollow"
// and the application "Quillmate" (on this system an INI file below the
// user's configuration folder), with the section/entry layout of the
// Windows registry version. Strings are GB2312 in the program and UTF-8 in
// the store.
class CAppSettings
{
public:
    static constexpr const char* ORGANIZATION = "Fernhollow";
    static constexpr const char* APPLICATION = "Quillmate";

    // Empty when the entry is missing.
    static std::string GetProfileString(const char* section, const char* entry);
    static void WriteProfileString(const char* section, const char* entry, std::string_view value);
    // Null when the entry is missing.
    static QByteArray GetProfileBinary(const char* section, const char* entry);
    static void WriteProfileBinary(const char* section, const char* entry, const QByteArray& value);
    static QString GetProfileText(const char* section, const char* entry);
    static void WriteProfileText(const char* section, const char* entry, const QString& value);
    static void RemoveProfileEntry(const char* section, const char* entry);
    static bool HasProfileEntry(const char* section, const char* entry);
};
