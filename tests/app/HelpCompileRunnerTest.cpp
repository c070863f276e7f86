#include <signal.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>

#include "ProjectFixture.h"
#include "RunCancelButton.h"
#include "helpfiles/ChmStaging.h"

using namespace AppTest;

namespace {

template <class F> bool WaitUntil(F done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// The staging folders this process has wherever a compile may stage.
QStringList StagingFolders()
{
    QStringList folders;
    for (const std::string& root : CChmStaging::CandidateRoots())
        folders += QDir(QString::fromStdString(root))
                       .entryList({QStringLiteral("quillmate-chm-%1-*").arg(getpid())}, QDir::Dirs);
    return folders;
}

// A help compiler that writes its process id and then takes its time, found
// first on PATH for as long as the object lives.
class CSlowCompiler
{
public:
    CSlowCompiler() : m_strPath(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("chmcmd")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho $$ > '" + PidFile().toUtf8() + "'\nexec sleep 60\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_dir.path().toUtf8() + ':' + m_strPath);
    }
    ~CSlowCompiler() { qputenv("PATH", m_strPath); }

    QString PidFile() const { return m_dir.filePath(QStringLiteral("pid")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_strPath;
};

// chmcmd chosen as the help compiler in the settings of the project file
// `project` (the compile that takes its time).
void ChooseChmcmd(const QString& project)
{
    QString settings = project;
    settings.replace(QLatin1String(".qmp"), QLatin1String(".qmsettings"));
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("engine=compatible\r\nhelp-compiler=chmcmd\r\n");
}

} // namespace

using HelpCompileRunnerTest = ProjectTestBase;

// The Cancel button in the status bar stops a compile: the compiler ends,
// its staging folder goes, and the previous book stays as it was. The window
// stays usable meanwhile.
TEST_F(HelpCompileRunnerTest, CancelStopsTheCompilerAndKeepsThePreviousBook)
{
    CreateProject(QStringLiteral("Demo"));
    const QString book = DocFiles(QStringLiteral("Demo")) + QLatin1String("Demo.chm");
    {
        QFile previous(book);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous book");
    }
    ChooseChmcmd(ProjectFile(QStringLiteral("Demo")));
    CSlowCompiler compiler;
    auto* cancel = Frame()->findChild<CRunCancelButton*>(QStringLiteral("RunCancelButton"));
    ASSERT_NE(cancel, nullptr);

    Trigger(ID_COMPILE_HELP);
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(compiler.PidFile()); }));
    EXPECT_TRUE(cancel->isVisibleTo(Frame()));
    EXPECT_FALSE(cancel->IsArmed());
    EXPECT_EQ(StagingFolders().size(), 1);
    pid_t pid = 0;
    ASSERT_TRUE(WaitUntil([&] {
        QFile pidFile(compiler.PidFile());
        if (pidFile.open(QIODevice::ReadOnly))
            pid = static_cast<pid_t>(pidFile.readAll().trimmed().toInt());
        return pid > 0;
    }));

    cancel->click();
    ASSERT_TRUE(WaitUntil([&] { return !cancel->isVisibleTo(Frame()); }));
    EXPECT_NE(kill(pid, 0), 0) << "the compiler still runs";
    EXPECT_TRUE(StagingFolders().isEmpty());
    QFile kept(book);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("previous book"));
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), Tr(TXT_COMPILE_CANCELLED));
    EXPECT_TRUE(LogText().contains(QString::fromUtf8("编译已取消，原来的帮助文件保持不变。")))
        << LogText().toStdString();
}

// The desktop's compile goes the way a build's does: a book that is current
// (nothing it is made of changed since its last good compile) is left alone.
TEST_F(HelpCompileRunnerTest, ACurrentBookIsLeftAlone)
{
    if (QStandardPaths::findExecutable(QStringLiteral("chmcmd")).isEmpty())
        GTEST_SKIP() << "chmcmd (Debian fp-utils) is not installed";
    CreateProject(QStringLiteral("Demo"));
    const QString docFiles = DocFiles(QStringLiteral("Demo"));
    // Files safely older than the compile: the book's record is kept.
    const auto backdate = [&] {
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
        QDirIterator it(docFiles, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
    };
    const auto compile = [&] {
        Frame()->statusBar()->clearMessage();
        Trigger(ID_COMPILE_HELP);
        ASSERT_TRUE(WaitUntil([&] {
            return Frame()->statusBar()->currentMessage() == Tr(TXT_COMPILE_DONE);
        })) << LogText().toStdString();
    };
    // The second compile is the first whose files were all older than it.
    backdate();
    compile();
    backdate();
    compile();
    const QDateTime compiled = QFileInfo(docFiles + QLatin1String("Demo.chm")).lastModified();
    compile();
    EXPECT_TRUE(LogText().contains(QString::fromUtf8("无需重新编译"))) << LogText().toStdString();
    EXPECT_EQ(QFileInfo(docFiles + QLatin1String("Demo.chm")).lastModified(), compiled);
}
