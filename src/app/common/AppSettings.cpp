#include "AppSettings.h"

#include <QSettings>
#include <QVariant>

#include "GbText.h"

namespace {

QString Key(const char* section, const char* entry)
{
    return QString::fromLatin1(section) + QLatin1Char('/') + QString::fromLatin1(entry);
}

} // namespace

std::string CAppSettings::GetProfileString(const char* section, const char* entry)
{
    std::string value;
    if (!ToGb(GetProfileText(section, entry), value))
        value.clear();
    return value;
}

void CAppSettings::WriteProfileString(const char* section, const char* entry,
                                      std::string_view value)
{
    WriteProfileText(section, entry, FromGb(value));
}

QByteArray CAppSettings::GetProfileBinary(const char* section, const char* entry)
{
    QSettings settings(ORGANIZATION, APPLICATION);
    QVariant value = settings.value(Key(section, entry));
    if (!value.isValid())
        return {};
    return value.toByteArray();
}

void CAppSettings::WriteProfileBinary(const char* section, const char* entry,
                                      const QByteArray& value)
{
    QSettings settings(ORGANIZATION, APPLICATION);
    settings.setValue(Key(section, entry), value);
}

bool CAppSettings::HasProfileEntry(const char* section, const char* entry)
{
    QSettings settings(ORGANIZATION, APPLICATION);
    return settings.contains(Key(section, entry));
}

QString CAppSettings::GetProfileText(const char* section, const char* entry)
{
    QSettings settings(ORGANIZATION, APPLICATION);
    return settings.value(Key(section, entry)).toString();
}

void CAppSettings::WriteProfileText(const char* section, const char* entry, const QString& value)
{
    QSettings settings(ORGANIZATION, APPLICATION);
    settings.setValue(Key(section, entry), value);
}

void CAppSettings::RemoveProfileEntry(const char* section, const char* entry)
{
    QSettings settings(ORGANIZATION, APPLICATION);
    settings.remove(Key(section, entry));
}
