#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "platform/CodePage.h"

namespace HelpTest {

inline std::string Gb(std::string_view utf8)
{
    std::string gb;
    EXPECT_TRUE(Utf8ToGb2312(utf8, gb)) << utf8;
    return gb;
}

inline QString DataDir()
{
    return QStringLiteral(QUILLMATE_TEST_DATA_DIR "/helpbook");
}

// Runs `action` on the next modal window (a message box) once it shows; a
// window that does not appear in time is a failure.
inline void OnNextModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    auto* elapsed = new QElapsedTimer;
    elapsed->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            action(modal);
            return;
        }
        if (elapsed->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start();
}

} // namespace HelpTest
