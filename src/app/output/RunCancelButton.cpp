#include "RunCancelButton.h"

#include <QApplication>
#include <QKeyEvent>

#include "AppText.h"
#include "CurrentProject.h"
#include "GbText.h"
#include "project/QuillmateDoc.h"

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

CRunCancelButton::CRunCancelButton(QWidget* parent) : QPushButton(Tr(TXT_BTN_CANCEL), parent)
{
    setObjectName(QStringLiteral("RunCancelButton"));
    setToolTip(Tr(TXT_TIP_CANCEL_RUN));
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(this, &QPushButton::clicked, this, &CRunCancelButton::OnClicked);
}

void CRunCancelButton::Arm()
{
    if (m_bArmed)
        return;
    m_bArmed = true;
    setEnabled(true);
    show();
    qApp->installEventFilter(this);
}

void CRunCancelButton::Disarm()
{
    if (!m_bArmed)
        return;
    m_bArmed = false;
    qApp->removeEventFilter(this);
    if (m_offeredCancel) {
        // The run on the other thread goes on and keeps its button.
        setEnabled(true);
        return;
    }
    hide();
}

void CRunCancelButton::Offer(std::function<void()> cancel)
{
    m_offeredCancel = std::move(cancel);
    setEnabled(true);
    show();
}

void CRunCancelButton::Withdraw()
{
    if (!m_offeredCancel)
        return;
    m_offeredCancel = nullptr;
    if (!m_bArmed)
        hide();
}

bool CRunCancelButton::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_bArmed || !IsUserInput(event->type()))
        return false;
    // A window hands mouse and key events on to its widgets, which come by
    // here again; only the widgets' share is judged.
    if (watched->isWindowType())
        return false;
    if (watched == this)
        return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && isEnabled())
        click();
    return true;
}

void CRunCancelButton::OnClicked()
{
    if (!m_bArmed && m_offeredCancel) {
        m_offeredCancel();
        setEnabled(false);
        return;
    }
    // The run holds all input: it runs on the current project.
    if (CQuillmateDoc* doc = GetCurrentDoc())
        doc->GetRun().RequestCancel();
    // One request is enough; the run ends at its next file or page.
    setEnabled(false);
}
