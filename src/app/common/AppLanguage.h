#pragma once

#include <memory>

#include <QString>

class QTranslator;

// The language of the interface. The texts are written in Chinese; an English
// translation is built from translations/quillmate_en.ts into the program's
// resources. Unless the user picked one in Preferences, the locale decides:
// Chinese locales and the plain C/POSIX locale keep Chinese, every other
// locale gets English.
class CAppLanguage
{
public:
    // The choice stored in the settings ("Settings", "Language").
    enum
    {
        LANGUAGE_SYSTEM = 0,
        LANGUAGE_CHINESE = 1,
        LANGUAGE_ENGLISH = 2,
    };

    CAppLanguage();
    ~CAppLanguage();
    CAppLanguage(const CAppLanguage&) = delete;
    CAppLanguage& operator=(const CAppLanguage&) = delete;

    static int GetChoice();
    static void SetChoice(int nChoice);
    // Whether the program has never run for this user: no language chosen
    // and no settings written at an exit.
    static bool IsFirstStart();

    // The locale that names the language of messages: LC_ALL, else
    // LC_MESSAGES, else LANG (the first one set and not empty), else "C".
    static QString GetSystemLocaleName();
    // "zh", "zh_CN.UTF-8", "C", "C.UTF-8", "POSIX": true; "en_US.UTF-8", "de": false.
    static bool IsChineseLocale(const QString& localeName);
    static bool IsChinese(int nChoice, const QString& localeName);

    // Installs the translators of the chosen language into the application:
    // the English interface texts, or for Chinese the Chinese texts of Qt's
    // own dialogs when the system has them. True when the interface is Chinese.
    bool Install();
    // Whether the interface shows its English translation now.
    static bool IsEnglishInterface();

private:
    void Remove();

    std::unique_ptr<QTranslator> m_pAppTranslator;
    std::unique_ptr<QTranslator> m_pQtTranslator;
};
