#include "MyHtmlView.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "HtmlDoc.h"

CMyHtmlView::CMyHtmlView(CHtmlDoc* doc, QWidget* parent) : QTextEdit(parent), m_pDoc(doc)
{
    setObjectName(QStringLiteral("MyHtmlView"));
    setReadOnly(false);
    setAcceptRichText(true);
}

bool CMyHtmlView::InitialUpdate()
{
    const QString& path = m_pDoc->GetPathName();
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setPlainText(file.errorString() + QStringLiteral(": ") + path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Pictures and style sheets are found beside the page.
    document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
    setHtml(CHtmlDoc::DecodePage(bytes));
    document()->setModified(false);
    return true;
}
