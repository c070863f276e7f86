#include "HtmlDoc.h"

#include <optional>
#include <string>

#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/CodePage.h"

namespace {

// Browsers look for the declaration in the first 1024 bytes.
constexpr qsizetype PRESCAN_SIZE = 1024;

bool IsGbCharset(const QByteArray& charset)
{
    static const char* const names[] = {"gb2312",   "gb_2312-80", "csgb2312",    "euc-cn",
                                        "x-euc-cn", "chinese",    "iso-ir-58",   "gbk",
                                        "x-gbk",    "cp936",      "windows-936", "ms936"};
    for (const char* name : names) {
        if (charset == name)
            return true;
    }
    return false;
}

bool DecodeGb2312(const QByteArray& bytes, QString& text)
{
    std::string utf8;
    if (!Gb2312ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      utf8))
        return false;
    text = QString::fromStdString(utf8);
    return true;
}

} // namespace

CHtmlDoc::CHtmlDoc(const QString& nativePath, const QString& title)
    : m_strPathName(nativePath), m_strTitle(title)
{
}

QByteArray CHtmlDoc::FindDeclaredCharset(const QByteArray& bytes)
{
    static const QRegularExpression pattern(
        QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:+-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.left(PRESCAN_SIZE));
    const QRegularExpressionMatch match = pattern.match(head);
    if (!match.hasMatch())
        return QByteArray();
    return match.captured(1).toLatin1().toLower();
}

QString CHtmlDoc::DecodePage(const QByteArray& bytes)
{
    // A byte order mark outweighs any declaration.
    if (std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }
    QString text;
    const QByteArray charset = FindDeclaredCharset(bytes);
    if (charset.isEmpty() || IsGbCharset(charset)) {
        if (DecodeGb2312(bytes, text))
            return text;
        // Characters beyond GB2312 (GBK, GB18030) or another encoding after all.
        QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : "GB18030");
        if (decoder.isValid())
            return decoder.decode(bytes);
    } else {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}
