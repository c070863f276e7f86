#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Colours the HTML source of a page: tags, attribute names, attribute values,
// entities and comments (which may span lines).
class CHtmlHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit CHtmlHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    enum
    {
        STATE_NORMAL = 0,
        STATE_IN_COMMENT = 1,
    };
    void HighlightTag(const QString& text, int nStart, int nLength);

    QTextCharFormat m_tagFormat;
    QTextCharFormat m_attributeFormat;
    QTextCharFormat m_valueFormat;
    QTextCharFormat m_entityFormat;
    QTextCharFormat m_commentFormat;
};
