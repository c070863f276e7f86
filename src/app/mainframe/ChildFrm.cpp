#include "ChildFrm.h"

#include <QPointer>

#include "AppText.h"
#include "GbText.h"
#include "QuillmateView.h"

namespace {

QPointer<CChildFrame> g_pProjectFrame;

} // namespace

CChildFrame::CChildFrame(CQuillmateDoc* doc, QWidget* parent)
    : QMdiSubWindow(parent), m_pDoc(doc), m_pView(new CQuillmateView(doc, this))
{
    setObjectName(QStringLiteral("ChildFrame"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_pView);
    setWindowTitle(Tr(TXT_CAPTION_PROJECT_FRAME));
    resize(480, 200);
    g_pProjectFrame = this;
}

CChildFrame::~CChildFrame() = default;

CChildFrame* CChildFrame::GetProjectFrame()
{
    return g_pProjectFrame.data();
}
