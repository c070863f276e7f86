#pragma once

#include <QByteArray>
#include <QString>

// An HTML page opened in its own window. It keeps only the page's path (empty
// for a new page) and its title; nothing is ever written back, so the page's
// window closes without asking.
class CHtmlDoc
{
public:
    CHtmlDoc(const QString& nativePath, const QString& title);

    const QString& GetPathName() const { return m_strPathName; }
    const QString& GetTitle() const { return m_strTitle; }

    // The page's text, decoded with the character set it declares (a meta
    // element near its start): GB2312 and its relatives through the system's
    // code page conversion, anything else as Qt knows it. A page that declares
    // nothing is read as GB2312, the code page the pages are written in, or as
    // UTF-8 when it is not valid GB2312.
    static QString DecodePage(const QByteArray& bytes);
    // The declared character set in lower case, or empty.
    static QByteArray FindDeclaredCharset(const QByteArray& bytes);

private:
    QString m_strPathName;
    QString m_strTitle;
};
