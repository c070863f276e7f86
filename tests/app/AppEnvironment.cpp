/*
 * Builds the surroundings that the tests share for the whole run. SetUp fills a temporary folder
 * with two shell-script handlers, their desktop entries and the association files GIO reads, then
 * points the XDG and locale variables at it and creates the QApplication last. That order matters,
 * because Qt and GIO take these variables from the environment when they are first used. The
 * handlers write to the logs named by GetBrowserLog and GetEditorLog, whose paths hang on the same
 * root folder, and TearDown removes it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include "AppTestSupport.h"

namespace {

// Set in SetUp and null again after TearDown. The path functions below dereference it without a
// check, so static initialisers must not call them.
QTemporaryDir* g_pRoot = nullptr;

void WriteText(const QString& path, const QByteArray& text, bool bExecutable = false)
{
    // The parent folders are made first, since opening a file for writing does not create them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed assertion returns from this helper only; the caller goes on, with the failure
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    if (bExecutable)
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

void WriteHandler(const QString& root, const char* id, const char* mimeType, const QString& log,
                  const QByteArray& name, const QByteArray& icon = {})
{
    // The id keeps its suffix, so the browser's script is bin/quillmate-test-browser.desktop.sh.
    const QString script = root + QLatin1String("/bin/") + QLatin1String(id) + QLatin1String(".sh");
    // The doubled backslash leaves \n for the shell's printf, which ends each path with a line
    // break; >> keeps the lines of earlier calls.
    WriteText(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.toUtf8() + "'\n", true);
    WriteText(root + QLatin1String("/data/applications/") + QLatin1String(id),
              "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + script.toUtf8() +
                  " %f\nMimeType=" + QByteArray(mimeType) + ";\n" +
                  (icon.isEmpty() ? QByteArray() : "Icon=" + icon + "\n"));
}

class CAppEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // A platform already chosen in the environment is kept, so the tests can also run on a
        // real display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        g_pRoot = new QTemporaryDir;
        ASSERT_TRUE(g_pRoot->isValid());
        const QString root = g_pRoot->path();

        const QString icon = root + QLatin1String("/icons/browser.png");
        QDir().mkpath(root + QLatin1String("/icons"));
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(icon, "PNG"));
        WriteHandler(root, AppTest::BROWSER_ID, "text/html", AppTest::GetBrowserLog(),
                     AppTest::BROWSER_NAME, icon.toUtf8());
        WriteHandler(root, AppTest::EDITOR_ID, "text/plain", AppTest::GetEditorLog(),
                     AppTest::EDITOR_ID);
        // GIO learns which applications handle a type from the cache that
        // update-desktop-database writes, and the defaults from mimeapps.list.
        WriteText(root + QLatin1String("/data/applications/mimeinfo.cache"),
                  "[MIME Cache]\ntext/html=" + QByteArray(AppTest::BROWSER_ID) +
                      ";\ntext/plain=" + QByteArray(AppTest::EDITOR_ID) + ";\n");
        WriteText(root + QLatin1String("/config/mimeapps.list"),
                  "[Default Applications]\ntext/html=" + QByteArray(AppTest::BROWSER_ID) +
                      "\ntext/plain=" + QByteArray(AppTest::EDITOR_ID) + "\n");
        qputenv("XDG_DATA_HOME", (root + QLatin1String("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (root + QLatin1String("/config")).toUtf8());
        QDir().mkpath(root + QLatin1String("/runtime"));
        // The XDG rules want the runtime folder open to its owner alone.
        QFile::setPermissions(root + QLatin1String("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (root + QLatin1String("/runtime")).toUtf8());
        // The tests read the Chinese interface texts, whatever the locale of
        // the machine. LC_ALL would override the language of messages; its
        // character type part stays, as new projects take their language
        // identifier from it.
        if (qEnvironmentVariableIsSet("LC_ALL")) {
            qputenv("LC_CTYPE", qgetenv("LC_ALL"));
            qunsetenv("LC_ALL");
        }
        qputenv("LC_MESSAGES", "zh_CN.UTF-8");

        // QApplication keeps references to argc and argv, so they need static storage to outlive
        // SetUp.
        static int argc = 1;
        static char name[] = "test_app";
        static char* argv[] = {name, nullptr};
        m_pApplication = new QApplication(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("Fernhollow"));
        QApplication::setApplicationName(QStringLiteral("Quillmate"));
        const QString settings = root + QLatin1String("/settings");
        // setPath does not affect QSettings objects that already exist, so it runs before the
        // tests create theirs.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    }

    void TearDown() override
    {
        // The application goes before the folder that holds its settings.
        delete m_pApplication;
        m_pApplication = nullptr;
        delete g_pRoot;
        g_pRoot = nullptr;
    }

private:
    QApplication* m_pApplication = nullptr;
};

// Registered during static initialisation, ahead of RUN_ALL_TESTS; GoogleTest owns the object and
// deletes it.
[[maybe_unused]] testing::Environment* const g_pEnvironment =
    testing::AddGlobalTestEnvironment(new CAppEnvironment);

} // namespace

namespace AppTest {

QString GetRoot()
{
    return g_pRoot->path();
}

QString GetBrowserLog()
{
    return GetRoot() + QLatin1String("/browser.log");
}

QString GetEditorLog()
{
    return GetRoot() + QLatin1String("/editor.log");
}

} // namespace AppTest
