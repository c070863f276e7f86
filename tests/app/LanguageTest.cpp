#include <QComboBox>
#include <QFile>

#include "AppLanguage.h"
#include "PreferenceDlg.h"
#include "ProjectFixture.h"

using namespace AppTest;

TEST(LanguageRuleTest, ChineseAndPlainLocalesKeepChineseOthersGetEnglish)
{
    struct Case
    {
        const char* locale;
        bool bChinese;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", true},  {"zh_TW.Big5", true}, {"zh", true},
        {"zh_SG@pinyin", true}, {"C", true},          {"C.UTF-8", true},
        {"POSIX", true},        {"", true},           {"en_US.UTF-8", false},
        {"de_DE@euro", false},  {"ja_JP", false},     {"zha_CN", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CAppLanguage::IsChineseLocale(QString::fromLatin1(c.locale)), c.bChinese)
            << c.locale;
    }
    // A choice in Preferences wins over the locale.
    const QString english = QStringLiteral("en_US.UTF-8");
    EXPECT_FALSE(CAppLanguage::IsChinese(CAppLanguage::LANGUAGE_SYSTEM, english));
    EXPECT_TRUE(CAppLanguage::IsChinese(CAppLanguage::LANGUAGE_CHINESE, english));
    EXPECT_FALSE(
        CAppLanguage::IsChinese(CAppLanguage::LANGUAGE_ENGLISH, QStringLiteral("zh_CN.UTF-8")));
}

TEST(LanguageRuleTest, EveryInterfaceTextHasItsEnglish)
{
    QFile ts(QStringLiteral(QUILLMATE_SOURCE_DIR "/src/app/translations/quillmate_en.ts"));
    ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
    const QByteArray text = ts.readAll();
    EXPECT_FALSE(text.contains("type=\"unfinished\"")) << "a text still waits for its English";
    EXPECT_FALSE(text.contains("<translation></translation>"));
}

class LanguageTest : public ProjectTestBase
{
protected:
    void TearDown() override
    {
        // Back to the Chinese interface the other tests read.
        CAppLanguage::SetChoice(CAppLanguage::LANGUAGE_SYSTEM);
        m_language.Install();
        ProjectTestBase::TearDown();
    }

    CAppLanguage m_language;
};

TEST_F(LanguageTest, TheChoiceSelectsTheTranslation)
{
    EXPECT_EQ(Tr(TXT_MENU_FILE), QString::fromUtf8("文件(&F)"));

    CAppLanguage::SetChoice(CAppLanguage::LANGUAGE_ENGLISH);
    EXPECT_FALSE(m_language.Install());
    EXPECT_EQ(Tr(TXT_MENU_FILE), QStringLiteral("&File"));
    EXPECT_EQ(Tr(TXT_TEXT_NOT_GB2312).arg(QStringLiteral("x")),
              QStringLiteral("The text holds characters that GB2312 cannot represent:\nx"));

    CAppLanguage::SetChoice(CAppLanguage::LANGUAGE_CHINESE);
    EXPECT_TRUE(m_language.Install());
    EXPECT_EQ(Tr(TXT_MENU_FILE), QString::fromUtf8("文件(&F)"));
}

TEST_F(LanguageTest, PreferencesStoreTheLanguage)
{
    EXPECT_EQ(CAppLanguage::GetChoice(), CAppLanguage::LANGUAGE_SYSTEM);
    OnNextModal([&](QWidget* dialog) {
        auto* combo = Child<QComboBox>(dialog, "languageCombo");
        EXPECT_EQ(combo->currentData().toInt(), CAppLanguage::LANGUAGE_SYSTEM);
        combo->setCurrentIndex(combo->findData(CAppLanguage::LANGUAGE_ENGLISH));
        ClickButton(dialog, TXT_BTN_OK_AMP);
    });
    Trigger(ID_OPTIONS);
    EXPECT_EQ(CAppLanguage::GetChoice(), CAppLanguage::LANGUAGE_ENGLISH);
    // The open windows keep their texts until the next start.
    EXPECT_EQ(Frame()->GetAction(ID_APP_EXIT)->text(), QString::fromUtf8("退出(&X)"));

    OnNextModal([&](QWidget* dialog) {
        auto* combo = Child<QComboBox>(dialog, "languageCombo");
        EXPECT_EQ(combo->currentData().toInt(), CAppLanguage::LANGUAGE_ENGLISH);
        combo->setCurrentIndex(combo->findData(CAppLanguage::LANGUAGE_SYSTEM));
        ClickButton(dialog, TXT_BTN_OK_AMP);
    });
    Trigger(ID_OPTIONS);
    EXPECT_EQ(CAppLanguage::GetChoice(), CAppLanguage::LANGUAGE_SYSTEM);
}
