#include "NodeChildFrame.h"

#include <QCloseEvent>
#include <QMdiArea>

CNodeChildFrame::CNodeChildFrame(CNodeViews* views, CQuillmateDoc* doc)
    : m_pViews(views), m_pDoc(doc)
{
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                if (!m_bClosing && (newState & Qt::WindowActive) && !(oldState & Qt::WindowActive))
                    OnFrameActivated();
            });
}

void CNodeChildFrame::FollowRename()
{
    if (m_bClosing)
        return;
    UpdateCaption();
    if (QMdiArea* area = mdiArea(); area != nullptr && area->activeSubWindow() == this)
        OnFrameActivated();
}

void CNodeChildFrame::BringToFront()
{
    if (m_bClosing)
        return;
    if (isMinimized())
        showNormal();
    else
        show();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    raise();
}

void CNodeChildFrame::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted() && !m_bClosing) {
        m_bClosing = true;
        OnClosing();
    }
}
