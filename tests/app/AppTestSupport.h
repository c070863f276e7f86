#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QTreeWidget>

#include "AppText.h"
#include "CommandIds.h"
#include "ContentsTreeView.h"
#include "CurrentProject.h"
#include "GbText.h"
#include "MainFrm.h"
#include "Quillmate.h"
#include "project/QuillmateDoc.h"

// The test program's surroundings, set up once before the QApplication and
// GIO are first used (AppEnvironment.cpp): a temporary folder holding the
// settings store, and a desktop where GIO finds two recording handlers, one
// registered as the default for text/html ("open") and one for text/plain
// ("edit"). Each appends the path it was given as a line to its log file.
namespace AppTest {

// The temporary root of the whole test program.
QString GetRoot();
// The handlers' desktop file ids and their log files.
inline constexpr const char* BROWSER_ID = "quillmate-test-browser.desktop";
inline constexpr const char* EDITOR_ID = "quillmate-test-editor.desktop";
// The browser's name on the desktop; it has an icon, the editor has neither.
inline constexpr const char* BROWSER_NAME = "Quillmate Test Browser";
QString GetBrowserLog();
QString GetEditorLog();

// The lines a handler has recorded, waiting up to `timeoutMs` for at least
// `count` of them (the handlers run as separate processes).
inline QStringList WaitForLines(const QString& logFile, int count, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    QStringList lines;
    while (true) {
        QFile file(logFile);
        lines.clear();
        if (file.open(QIODevice::ReadOnly)) {
            lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        if (lines.size() >= count || timer.elapsed() > timeoutMs)
            return lines;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// Runs `action` on the next modal window that opens (a dialog, a message box
// or a file dialog), once the code under test has entered its event loop.
// Call before triggering what opens it; nest calls inside an action for a
// window opened from another one. A modal window that does not appear
// within the timeout is a test failure.
inline void OnNextModal(std::function<void(QWidget*)> action, int timeoutMs = 10000)
{
    auto* timer = new QTimer;
    auto* elapsed = new QElapsedTimer;
    elapsed->start();
    QPointer<QWidget> before = QApplication::activeModalWidget();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, before, action, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != before.data() && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            action(modal);
            return;
        }
        if (elapsed->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start();
}

// The button of a dialog with this text (GB2312 given as bytes or ASCII).
inline QAbstractButton* FindButton(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

// `text` is an interface text of AppText.h.
inline void ClickButton(QWidget* dialog, const char* text)
{
    QAbstractButton* button = FindButton(dialog, Tr(text));
    ASSERT_NE(button, nullptr) << "no button " << Tr(text).toStdString();
    button->click();
}

inline QString MessageText(QWidget* modal)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box != nullptr ? box->text() : QString();
}

template <class T> T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << "no child " << name;
    return child;
}

// Chooses files in a Qt file dialog and accepts it.
inline void ChooseFiles(QWidget* modal, const QStringList& nativePaths)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr) << "not a file dialog: " << modal->metaObject()->className();
    QStringList quoted;
    for (const QString& path : nativePaths)
        quoted.append(QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"'));
    dialog->setDirectory(QFileInfo(nativePaths.first()).absolutePath());
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(nativePaths.size() == 1 ? QFileInfo(nativePaths.first()).fileName()
                                          : quoted.join(QLatin1Char(' ')));
    static_cast<QDialog*>(dialog)->accept();
}

inline std::string Gb(const QString& text)
{
    std::string gb;
    ToGb(text, gb);
    return gb;
}

} // namespace AppTest

// A started application object with an empty settings store and its main
// window, as the user finds it after launching the program. On teardown
// every project is closed without saving and the object is destroyed
// without running its exit step (tests that need it call ExitInstance).
class AppTestBase : public testing::Test
{
protected:
    void SetUp() override
    {
        QSettings(QLatin1String("Fernhollow"), QLatin1String("Quillmate")).clear();
        StartWatchdog();
        StartApp();
    }

    void TearDown() override
    {
        StopApp();
        m_watchdog.stop();
    }

    // A modal window that nothing drives would wait for ever: after a while
    // it is closed and the test fails instead.
    void StartWatchdog()
    {
        m_watchdog.setInterval(200);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != m_pWatchedModal.data()) {
                m_pWatchedModal = modal;
                m_watchedSince.start();
                return;
            }
            if (modal != nullptr && m_watchedSince.elapsed() > 20000) {
                ADD_FAILURE() << "a modal window was left open: "
                              << modal->metaObject()->className();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        m_watchdog.start();
    }

    void StartApp()
    {
        m_pApp = std::make_unique<CQuillmateApp>();
        ASSERT_TRUE(m_pApp->InitInstance());
    }

    void StopApp()
    {
        if (!m_pApp)
            return;
        for (const auto& doc : m_pApp->GetDocuments())
            doc->SetModifiedFlag(false);
        m_pApp->CloseAllDocuments();
        m_pApp.reset();
        QApplication::processEvents();
    }

    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    CContentsTreeView* Tree() const { return Frame()->GetContentsView(); }
    void Trigger(int nId)
    {
        QAction* action = Frame()->GetAction(nId);
        ASSERT_NE(action, nullptr) << nId;
        Frame()->UpdateCommandUI();
        ASSERT_TRUE(action->isEnabled()) << "command " << nId << " is disabled";
        action->trigger();
    }

    std::unique_ptr<CQuillmateApp> m_pApp;
    QTimer m_watchdog;
    QPointer<QWidget> m_pWatchedModal;
    QElapsedTimer m_watchedSince;
};
