#pragma once

#include <QByteArray>
#include <QString>

// Text of help pages for the screen: the bytes of a page decoded by the
// charset it declares (GB2312 when it declares none, as this system's pages
// are), and the plain words of a page for searching.
class CHelpPageText
{
public:
    // Decodes page bytes: a byte-order mark wins, then a declared charset
    // ("charset=..." near the top), then GB2312.
    static QString Decode(const QByteArray& bytes);
    // The declared charset in lower case, or empty.
    static QString FindCharset(const QByteArray& bytes);
    // The page's <title>, or empty.
    static QString FindTitle(const QString& html);
    // The visible words of a page: tags, scripts and styles removed, the
    // common entities replaced, white space collapsed.
    static QString ToPlainText(const QString& html);
};
