#include "AppLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "AppSettings.h"
#include "AppText.h"

namespace {

constexpr const char* SECTION_SETTINGS = "Settings";
constexpr const char* ENTRY_LANGUAGE = "Language";
// Written at every exit (CQuillmateApp::ExitInstance).
constexpr const char* ENTRY_EDITOR = "Editor";
// How the choice reads in the settings file; a missing entry is the system's.
constexpr const char* VALUE_CHINESE = "zh";
constexpr const char* VALUE_ENGLISH = "en";

constexpr const char* ENGLISH_TRANSLATION = ":/i18n/quillmate_en.qm";

} // namespace

CAppLanguage::CAppLanguage() = default;

CAppLanguage::~CAppLanguage()
{
    Remove();
}

int CAppLanguage::GetChoice()
{
    const QString value = CAppSettings::GetProfileText(SECTION_SETTINGS, ENTRY_LANGUAGE);
    if (value == QLatin1String(VALUE_CHINESE))
        return LANGUAGE_CHINESE;
    if (value == QLatin1String(VALUE_ENGLISH))
        return LANGUAGE_ENGLISH;
    return LANGUAGE_SYSTEM;
}

void CAppLanguage::SetChoice(int nChoice)
{
    if (nChoice == LANGUAGE_CHINESE)
        CAppSettings::WriteProfileText(SECTION_SETTINGS, ENTRY_LANGUAGE,
                                       QLatin1String(VALUE_CHINESE));
    else if (nChoice == LANGUAGE_ENGLISH)
        CAppSettings::WriteProfileText(SECTION_SETTINGS, ENTRY_LANGUAGE,
                                       QLatin1String(VALUE_ENGLISH));
    else
        CAppSettings::RemoveProfileEntry(SECTION_SETTINGS, ENTRY_LANGUAGE);
}

bool CAppLanguage::IsFirstStart()
{
    return !CAppSettings::HasProfileEntry(SECTION_SETTINGS, ENTRY_LANGUAGE) &&
           !CAppSettings::HasProfileEntry(SECTION_SETTINGS, ENTRY_EDITOR);
}

QString CAppLanguage::GetSystemLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("C");
}

bool CAppLanguage::IsChineseLocale(const QString& localeName)
{
    // The codeset and modifier ("zh_CN.UTF-8@pinyin") do not change the language.
    const QString name = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX") ||
           name == QLatin1String("zh") || name.startsWith(QLatin1String("zh_"));
}

bool CAppLanguage::IsChinese(int nChoice, const QString& localeName)
{
    if (nChoice == LANGUAGE_CHINESE)
        return true;
    if (nChoice == LANGUAGE_ENGLISH)
        return false;
    return IsChineseLocale(localeName);
}

bool CAppLanguage::Install()
{
    Remove();
    const bool bChinese = IsChinese(GetChoice(), GetSystemLocaleName());
    auto translator = std::make_unique<QTranslator>();
    if (bChinese) {
        // Qt's own dialogs (files, pages, print) in Chinese too, when the
        // system has Qt's translations installed.
        if (translator->load(QStringLiteral("qtbase_zh_CN"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator.get());
            m_pQtTranslator = std::move(translator);
        }
    } else if (translator->load(QLatin1String(ENGLISH_TRANSLATION))) {
        QCoreApplication::installTranslator(translator.get());
        m_pAppTranslator = std::move(translator);
    }
    return bChinese;
}

bool CAppLanguage::IsEnglishInterface()
{
    return Tr(TXT_MENU_FILE) != QString::fromUtf8(TXT_MENU_FILE);
}

void CAppLanguage::Remove()
{
    for (std::unique_ptr<QTranslator>* translator : {&m_pAppTranslator, &m_pQtTranslator}) {
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    }
}
