/*
 * Creates the one QApplication that the test program's cases share and points its settings at a
 * temporary folder. Googletest calls SetUp before the first test and TearDown after the last one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// One application for the program, with a settings store of its own.
class CHelpEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Has to happen before the application is constructed, which is when Qt reads the
        // variable. A platform already set from outside is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_pRoot = new QTemporaryDir;
        ASSERT_TRUE(m_pRoot->isValid());
        // QApplication keeps references to argc and argv, so they must outlive SetUp.
        static int argc = 1;
        static char name[] = "test_app_help";
        static char* argv[] = {name, nullptr};
        m_pApplication = new QApplication(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("Fernhollow"));
        QApplication::setApplicationName(QStringLiteral("Quillmate"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_pRoot->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_pRoot->path());
    }

    void TearDown() override
    {
        delete m_pApplication;
        delete m_pRoot;
    }

private:
    QApplication* m_pApplication = nullptr;
    QTemporaryDir* m_pRoot = nullptr;
};

// Googletest takes ownership of the environment and deletes it; nothing here may do so.
[[maybe_unused]] testing::Environment* const g_pEnvironment =
    testing::AddGlobalTestEnvironment(new CHelpEnvironment);

} // namespace
