#include "HtmlChildFrame.h"

#include "HtmlDoc.h"
#include "MyHtmlView.h"

CHtmlChildFrame::CHtmlChildFrame(std::unique_ptr<CHtmlDoc> doc, QWidget* parent)
    : QMdiSubWindow(parent), m_pDoc(std::move(doc))
{
    setObjectName(QStringLiteral("HtmlChildFrame"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_pView = new CMyHtmlView(m_pDoc.get());
    setWidget(m_pView);
    setWindowTitle(m_pDoc->GetTitle());
    resize(640, 480);
}

CHtmlChildFrame::~CHtmlChildFrame() = default;
