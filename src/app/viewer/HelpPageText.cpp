#include "HelpPageText.h"

#include <optional>

#include <QRegularExpression>
#include <QStringDecoder>

#include "GbText.h"
#include "platform/CodePage.h"

namespace {

bool IsGbFamily(const QString& charset)
{
    return charset.isEmpty() || charset == QLatin1String("gb2312") ||
           charset == QLatin1String("gbk") || charset == QLatin1String("gb18030") ||
           charset == QLatin1String("x-gbk") || charset == QLatin1String("cp936");
}

} // namespace

QString CHelpPageText::FindCharset(const QByteArray& bytes)
{
    static const QRegularExpression pattern(
        QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.left(2048));
    const QRegularExpressionMatch match = pattern.match(head);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

QString CHelpPageText::Decode(const QByteArray& bytes)
{
    if (std::optional<QStringConverter::Encoding> bom =
            QStringConverter::encodingForData(bytes.left(4))) {
        QStringDecoder decoder(*bom);
        return decoder(bytes);
    }
    const QString charset = FindCharset(bytes);
    if (!IsGbFamily(charset)) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid()) {
            QString text = decoder(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    // GB2312 as the core converts it; pages written by other tools may use
    // the larger GBK set, which the system's GB18030 decoder reads too.
    std::string utf8;
    if (Gb2312ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     utf8))
        return QString::fromStdString(utf8);
    QStringDecoder gb18030("GB18030");
    if (gb18030.isValid()) {
        QString text = gb18030(bytes);
        if (!gb18030.hasError())
            return text;
    }
    return FromGb(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString CHelpPageText::FindTitle(const QString& html)
{
    static const QRegularExpression pattern(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(html);
    return match.hasMatch() ? ToPlainText(match.captured(1)) : QString();
}

QString CHelpPageText::ToPlainText(const QString& html)
{
    static const QRegularExpression hidden(
        QStringLiteral("<(script|style)[^>]*>.*?</\\1\\s*>|<!--.*?-->"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString text = html;
    text.remove(hidden);
    text.replace(tags, QStringLiteral(" "));
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    text.replace(space, QStringLiteral(" "));
    return text.trimmed();
}
