#include "HtmlHighlighter.h"

#include <QRegularExpression>

CHtmlHighlighter::CHtmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    m_tagFormat.setForeground(QColor(0x00, 0x00, 0xA0));
    m_tagFormat.setFontWeight(QFont::Bold);
    m_attributeFormat.setForeground(QColor(0xA0, 0x00, 0x00));
    m_valueFormat.setForeground(QColor(0x00, 0x70, 0x00));
    m_entityFormat.setForeground(QColor(0x80, 0x00, 0x80));
    m_commentFormat.setForeground(QColor(0x80, 0x80, 0x80));
    m_commentFormat.setFontItalic(true);
}

void CHtmlHighlighter::highlightBlock(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("<[!?/]?[A-Za-z][^<>]*>?"));
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|\\w+);"));

    int nPos = 0;
    setCurrentBlockState(STATE_NORMAL);
    if (previousBlockState() == STATE_IN_COMMENT) {
        const int nEnd = text.indexOf(QLatin1String("-->"));
        if (nEnd < 0) {
            setFormat(0, static_cast<int>(text.size()), m_commentFormat);
            setCurrentBlockState(STATE_IN_COMMENT);
            return;
        }
        setFormat(0, nEnd + 3, m_commentFormat);
        nPos = nEnd + 3;
    }

    while (nPos < text.size()) {
        const int nComment = static_cast<int>(text.indexOf(QLatin1String("<!--"), nPos));
        const int nStop = nComment < 0 ? static_cast<int>(text.size()) : nComment;
        const QString part = text.left(nStop);
        for (auto it = tag.globalMatch(part, nPos); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            HighlightTag(text, static_cast<int>(match.capturedStart()),
                         static_cast<int>(match.capturedLength()));
        }
        for (auto it = entity.globalMatch(part, nPos); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            setFormat(static_cast<int>(match.capturedStart()),
                      static_cast<int>(match.capturedLength()), m_entityFormat);
        }
        if (nComment < 0)
            break;
        const int nEnd = static_cast<int>(text.indexOf(QLatin1String("-->"), nComment + 4));
        if (nEnd < 0) {
            setFormat(nComment, static_cast<int>(text.size()) - nComment, m_commentFormat);
            setCurrentBlockState(STATE_IN_COMMENT);
            return;
        }
        setFormat(nComment, nEnd + 3 - nComment, m_commentFormat);
        nPos = nEnd + 3;
    }
}

void CHtmlHighlighter::HighlightTag(const QString& text, int nStart, int nLength)
{
    static const QRegularExpression name(QStringLiteral("^<[!?/]?[A-Za-z][^\\s<>/]*"));
    static const QRegularExpression attribute(
        QStringLiteral("([A-Za-z_:][-A-Za-z0-9_:.]*)(\\s*=\\s*(\"[^\"]*\"?|'[^']*'?|[^\\s>]+))?"));
    const QString body = text.mid(nStart, nLength);
    const QRegularExpressionMatch nameMatch = name.match(body);
    const int nNameEnd = nameMatch.hasMatch() ? static_cast<int>(nameMatch.capturedLength()) : 1;
    setFormat(nStart, nNameEnd, m_tagFormat);
    if (body.endsWith(QLatin1Char('>'))) {
        const int nClose = body.endsWith(QLatin1String("/>")) ? 2 : 1;
        setFormat(nStart + nLength - nClose, nClose, m_tagFormat);
    }
    for (auto it = attribute.globalMatch(body, nNameEnd); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        setFormat(nStart + static_cast<int>(match.capturedStart(1)),
                  static_cast<int>(match.capturedLength(1)), m_attributeFormat);
        if (match.capturedLength(3) > 0)
            setFormat(nStart + static_cast<int>(match.capturedStart(3)),
                      static_cast<int>(match.capturedLength(3)), m_valueFormat);
    }
}
