#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "AppLanguage.h"
#include "CoreTextView.h"
#include "LanguageDlg.h"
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
    // The language part has to be zh as a whole: zha_CN begins with the same two letters and is
    // still not Chinese. An empty locale, C and POSIX count as Chinese, and a codeset after C
    // changes nothing.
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
    // The same English locale gives false here and true with LANGUAGE_CHINESE below, so the
    // difference comes from the choice alone.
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
    // The interface's CJK font draws curly quotes full-width: English texts
    // quote with straight ones.
    static const QRegularExpression translation(
        QStringLiteral("<translation>([^<]*)</translation>"));
    for (const QRegularExpressionMatch& m : translation.globalMatch(QString::fromUtf8(text))) {
        const QString english = m.captured(1);
        EXPECT_FALSE(
            english.contains(QRegularExpression(QStringLiteral("[\u2018\u2019\u201C\u201D]"))))
            << english.toStdString();
    }
}

class LanguageTest : public ProjectTestBase
{
protected:
    void TearDown() override
    {
        // Back to the Chinese interface the other tests read.
        CAppLanguage::SetChoice(CAppLanguage::LANGUAGE_SYSTEM);
        // Install acts on the stored choice, so it has to follow SetChoice; in the other order the
        // English texts would stay in place for the next test.
        m_language.Install();
        ProjectTestBase::TearDown();
    }

    CAppLanguage m_language;
};

// Every text the interface can show, as the source writes it: tr() in a
// class (its context is the class, named after its file) and
// QT_TRANSLATE_NOOP in the shared context. A text added without its English
// would show in Chinese in the English interface.
TEST_F(LanguageTest, EveryTextInTheSourceHasItsEnglish)
{
    // One or more adjacent string literals.
    const QString literals = QStringLiteral(R"re(((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    const QRegularExpression trCall(QStringLiteral(R"re(\btr\(\s*)re") + literals);
    const QRegularExpression noop(QStringLiteral(R"re(QT_TRANSLATE_NOOP\(\s*"(\w+)"\s*,\s*)re") +
                                  literals);
    const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    auto unquote = [&](const QString& text) {
        QString out;
        for (const QRegularExpressionMatch& m : piece.globalMatch(text)) {
            const QString body = m.captured(1);
            for (qsizetype i = 0; i < body.size(); ++i) {
                if (body[i] != u'\\' || i + 1 == body.size()) {
                    out += body[i];
                    continue;
                }
                const QChar next = body[++i];
                out += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
            }
        }
        return out;
    };

    CAppLanguage::SetChoice(CAppLanguage::LANGUAGE_ENGLISH);
    m_language.Install();
    int nTexts = 0;
    QDirIterator sources(QStringLiteral(QUILLMATE_SOURCE_DIR "/src/app"),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QFileInfo info = sources.nextFileInfo();
        const QDir app = info.dir();
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
        const QString code = QString::fromUtf8(file.readAll());
        // tr() takes its context from the class the file implements (the
        // Q_OBJECT class of the header of the same name).
        QByteArray context;
        QFile header(app.filePath(info.completeBaseName() + QStringLiteral(".h")));
        if (header.open(QIODevice::ReadOnly)) {
            static const QRegularExpression qobject(
                QStringLiteral(R"re(class\s+(\w+)[^{;]*\{\s*Q_OBJECT)re"));
            context = qobject.match(QString::fromUtf8(header.readAll())).captured(1).toUtf8();
        }
        auto check = [&](const QByteArray& ctx, const QString& source) {
            // A text without Chinese ("...") reads the same in English.
            bool bAscii = true;
            for (const QChar ch : source)
                bAscii = bAscii && ch.unicode() < 0x80;
            if (bAscii)
                return;
            ++nTexts;
            ASSERT_FALSE(ctx.isEmpty())
                << info.fileName().toStdString() << " has tr() outside a class";
            const QByteArray utf8 = source.toUtf8();
            const QString english = QCoreApplication::translate(ctx.constData(), utf8.constData());
            EXPECT_NE(english, source) << info.fileName().toStdString() << ": " << ctx.constData()
                                       << " \"" << utf8.constData() << "\" has no English";
        };
        for (const QRegularExpressionMatch& m : trCall.globalMatch(code))
            check(context, unquote(m.captured(1)));
        for (const QRegularExpressionMatch& m : noop.globalMatch(code))
            check(m.captured(1).toUtf8(), unquote(m.captured(2)));
    }
    EXPECT_GT(nTexts, 100) << "the scan found too few texts to be reading the source";
}

TEST_F(LanguageTest, TheChoiceSelectsTheTranslation)
{
    EXPECT_EQ(Tr(TXT_MENU_FILE), QString::fromUtf8("文件(&F)"));

    CAppLanguage::SetChoice(CAppLanguage::LANGUAGE_ENGLISH);
    // The result tells whether the interface is Chinese: false for English here, true after the
    // Chinese choice below.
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
    // The handler is registered before the command is triggered, because the modal dialog holds up
    // the command until the handler clicks OK.
    OnNextModal([&](QWidget* dialog) {
        auto* combo = Child<QComboBox>(dialog, "languageCombo");
        EXPECT_EQ(combo->currentData().toInt(), CAppLanguage::LANGUAGE_SYSTEM);
        // The row is found by its data and not by position, so the order of the entries may
        // change.
        combo->setCurrentIndex(combo->findData(CAppLanguage::LANGUAGE_ENGLISH));
        ClickButton(dialog, TXT_BTN_OK_AMP);
    });
    Trigger(ID_OPTIONS);
    EXPECT_EQ(CAppLanguage::GetChoice(), CAppLanguage::LANGUAGE_ENGLISH);
    // The open windows keep their texts until the next start.
    EXPECT_EQ(Frame()->GetAction(ID_APP_EXIT)->text(), QString::fromUtf8("退出(&X)"));

    // Opening the dialog a second time shows that it reads the stored choice back, and it returns
    // the choice to the system setting.
    OnNextModal([&](QWidget* dialog) {
        auto* combo = Child<QComboBox>(dialog, "languageCombo");
        EXPECT_EQ(combo->currentData().toInt(), CAppLanguage::LANGUAGE_ENGLISH);
        combo->setCurrentIndex(combo->findData(CAppLanguage::LANGUAGE_SYSTEM));
        ClickButton(dialog, TXT_BTN_OK_AMP);
    });
    Trigger(ID_OPTIONS);
    EXPECT_EQ(CAppLanguage::GetChoice(), CAppLanguage::LANGUAGE_SYSTEM);
}

// The language can be switched before any project is open, from the View
// menu; the menu shows the choice in force, and a new choice says when it
// takes effect, in both languages.
TEST_F(LanguageTest, ViewMenuSwitchesTheLanguageWithoutAProject)
{
    ASSERT_EQ(GetCurrentDoc(), nullptr);
    QMenu* view = Frame()->GetMenus(false)[1];
    auto* language = Frame()->findChild<QMenu*>(QStringLiteral("LanguageMenu"));
    ASSERT_NE(language, nullptr);
    EXPECT_TRUE(view->actions().contains(language->menuAction()));
    EXPECT_TRUE(Frame()->GetMenus(true)[2]->actions().contains(language->menuAction()));
    emit view->aboutToShow();
    EXPECT_TRUE(Frame()->GetAction(ID_LANGUAGE_SYSTEM)->isChecked());

    const struct
    {
        int m_nId;
        int m_nChoice;
    } steps[] = {
        {ID_LANGUAGE_ENGLISH, CAppLanguage::LANGUAGE_ENGLISH},
        {ID_LANGUAGE_CHINESE, CAppLanguage::LANGUAGE_CHINESE},
        {ID_LANGUAGE_SYSTEM, CAppLanguage::LANGUAGE_SYSTEM},
    };
    for (const auto& step : steps) {
        QString message;
        OnNextModal([&](QWidget* modal) {
            message = MessageText(modal);
            qobject_cast<QMessageBox*>(modal)->accept();
        });
        Trigger(step.m_nId);
        EXPECT_EQ(CAppLanguage::GetChoice(), step.m_nChoice);
        EXPECT_EQ(message, QString::fromUtf8(TXT_LANGUAGE_AT_NEXT_START));
        emit view->aboutToShow();
        for (const int nId : {ID_LANGUAGE_SYSTEM, ID_LANGUAGE_CHINESE, ID_LANGUAGE_ENGLISH})
            EXPECT_EQ(Frame()->GetAction(nId)->isChecked(), nId == step.m_nId) << nId;
    }
    // The choice in force again asks nothing.
    Trigger(ID_LANGUAGE_SYSTEM);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The windows keep their texts until the next start.
    EXPECT_EQ(Frame()->GetAction(ID_APP_EXIT)->text(), QString::fromUtf8("退出(&X)"));
}

// The first start asks once, before the interface is built; a user who has
// run the program before (settings written at its exit) is not asked.
TEST_F(LanguageTest, FirstStartAsksForTheLanguageOnce)
{
    EXPECT_TRUE(CAppLanguage::IsFirstStart());
    OnNextModal([](QWidget* modal) {
        ASSERT_NE(qobject_cast<CLanguageDlg*>(modal), nullptr);
        Child<QPushButton>(modal, "englishButton")->click();
    });
    CLanguageDlg::AskOnFirstStart();
    EXPECT_EQ(CAppLanguage::GetChoice(), CAppLanguage::LANGUAGE_ENGLISH);
    EXPECT_FALSE(CAppLanguage::IsFirstStart());
    EXPECT_FALSE(m_language.Install());
    EXPECT_EQ(Tr(TXT_MENU_FILE), QStringLiteral("&File"));

    // Closed without an answer: the system's language, and no second question
    // once the program has exited.
    CAppLanguage::SetChoice(CAppLanguage::LANGUAGE_SYSTEM);
    ASSERT_TRUE(CAppLanguage::IsFirstStart());
    OnNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    CLanguageDlg::AskOnFirstStart();
    EXPECT_EQ(CAppLanguage::GetChoice(), CAppLanguage::LANGUAGE_SYSTEM);
    m_pApp->ExitInstance();
    EXPECT_FALSE(CAppLanguage::IsFirstStart());
}

// chmcmd's own English lines read in Chinese in the Chinese Log, and as
// chmcmd wrote them in the English one.
TEST_F(LanguageTest, HelpCompilerLinesReadInTheInterfaceLanguage)
{
    const struct
    {
        const char* m_pszLine;
        const char* m_pszChinese;
    } lines[] = {
        {"Note: Index items:13", "chmcmd 提示：索引共 13 项"},
        {"Writing CHM Demo.chm", "chmcmd 正在写入帮助文件 Demo.chm"},
        {"Note: CHM has binary index", "chmcmd 提示：帮助文件带有二进制索引"},
        {"chmcmd, a CHM compiler. (c) 2010-2019 Free Pascal core.",
         "chmcmd：Free Pascal 的帮助编译器，(c) 2010-2019 Free Pascal core。"},
        {"Warning: File a b.htm does not exist", "chmcmd 警告：文件 a b.htm 不存在"},
        {"Warning: Found file zz.htm while scanning a.htm, but couldn't find it on disk",
         "chmcmd 警告：a.htm 链接的文件 zz.htm 在磁盘上找不到"},
        {"Note: something new", "chmcmd 提示：something new"},
    };
    for (const auto& line : lines) {
        const std::string text = std::string(line.m_pszLine) + "\r\n";
        EXPECT_EQ(CCoreTextView::Show(text),
                  QString::fromUtf8(line.m_pszChinese) + QStringLiteral("\r\n"));
    }
    CAppLanguage::SetChoice(CAppLanguage::LANGUAGE_ENGLISH);
    m_language.Install();
    for (const auto& line : lines) {
        const std::string text = std::string(line.m_pszLine) + "\r\n";
        EXPECT_EQ(CCoreTextView::Show(text), QString::fromLatin1(text.c_str()));
    }
}

// The core's Log lines and messages keep their bytes in files; on screen
// they read in the interface language, the paths and names in them as
// they are.
TEST_F(LanguageTest, CoreTextsReadInTheInterfaceLanguage)
{
    const std::string failures = Gb("“a.htm”的页面名改为“b 中.htm”。\r\n");
    const std::string english = "Parsing source file(s) completed.\r\n";
    EXPECT_EQ(CCoreTextView::Show(english), QString::fromUtf8("源文件分析完成。\r\n"));
    EXPECT_EQ(CCoreTextView::Show(failures),
              QString::fromUtf8("“a.htm”的页面名改为“b 中.htm”。\r\n"));

    CAppLanguage::SetChoice(CAppLanguage::LANGUAGE_ENGLISH);
    m_language.Install();
    EXPECT_TRUE(CAppLanguage::IsEnglishInterface());
    EXPECT_EQ(CCoreTextView::Show(english), QString::fromLatin1(english.c_str()));
    EXPECT_EQ(CCoreTextView::Show(failures),
              QString::fromUtf8("The page name of \"a.htm\" changed to \"b 中.htm\".\r\n"));
    EXPECT_EQ(CCoreTextView::Show(Gb("Error: 帮助编译器没有产生帮助文件 /tmp/中/x.chm")),
              QString::fromUtf8("Error: the help compiler made no help file /tmp/中/x.chm"));
    // F1 looks for the English edition first.
    EXPECT_TRUE(
        Frame()->GetHelpFileCandidates().first().endsWith(QStringLiteral("Quillmate_en.chm")));
}
