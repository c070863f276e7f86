#include "HelpBrowser.h"

#include <algorithm>

#include <QDesktopServices>
#include <QImage>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include "GbText.h"
#include "HelpPageText.h"
#include "book/HelpBook.h"

namespace {

QLatin1String Scheme()
{
    return QLatin1String(CHelpBrowser::SCHEME);
}

// `html` with `note` as a marked paragraph at the top of its body.
QString WithNote(const QString& html, const QString& note)
{
    const QString paragraph =
        QStringLiteral("<p style=\"background-color:#fff4c2; color:#5c3b00\"><b>%1</b></p>")
            .arg(note.toHtmlEscaped());
    static const QRegularExpression body(QStringLiteral("<body[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = body.match(html);
    if (!match.hasMatch())
        return paragraph + html;
    QString noted = html;
    noted.insert(match.capturedEnd(), paragraph);
    return noted;
}

} // namespace

CHelpBrowser::CHelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    // Links are resolved here: QTextBrowser would hand relative links of a
    // page with an address of its own scheme to the desktop.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CHelpBrowser::OnAnchorClicked);
    connect(this, &QTextBrowser::sourceChanged, this, [this] { setExtraSelections({}); });
}

int CHelpBrowser::HighlightWords(const QStringList& words)
{
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat mark;
    mark.setBackground(QColor(0xFF, 0xE0, 0x66));
    mark.setForeground(Qt::black);
    for (const QString& word : words) {
        if (word.isEmpty())
            continue;
        for (QTextCursor found = document()->find(word); !found.isNull();
             found = document()->find(word, found))
            marks.append({found, mark});
    }
    std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) {
        return a.cursor.selectionStart() < b.cursor.selectionStart();
    });
    setExtraSelections(marks);
    if (!marks.isEmpty()) {
        QTextCursor first = marks.first().cursor;
        first.clearSelection();
        setTextCursor(first);
        ensureCursorVisible();
    }
    return static_cast<int>(marks.size());
}

QUrl CHelpBrowser::GetPageUrl(std::string_view gbLocal)
{
    QString local = FromGb(gbLocal);
    // "ms-its:Book.chm::/page.htm" and "mk:@MSITStore:Book.chm::/page.htm"
    // name a page of a book; this viewer shows the page of its own book.
    const int nSeparator = local.indexOf(QLatin1String("::"));
    if (nSeparator >= 0)
        local = local.mid(nSeparator + 2);
    QString fragment;
    const int nHash = local.indexOf(QLatin1Char('#'));
    if (nHash >= 0) {
        fragment = local.mid(nHash + 1);
        local.truncate(nHash);
    }
    std::string gbPath;
    if (!ToGb(local, gbPath))
        gbPath = std::string(gbLocal);
    QUrl url;
    url.setScheme(Scheme());
    url.setPath(QLatin1Char('/') + FromGb(CHelpBook::NormalizePath(gbPath)));
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

std::string CHelpBrowser::GetPagePath(const QUrl& url)
{
    if (url.scheme() != Scheme())
        return {};
    std::string gbPath;
    if (!ToGb(url.path(), gbPath))
        return {};
    return CHelpBook::NormalizePath(gbPath);
}

QVariant CHelpBrowser::loadResource(int type, const QUrl& name)
{
    // Only what is inside the book: an image or style sheet named by a file
    // address or any other scheme is not loaded from this system.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() != Scheme() || m_pBook == nullptr)
        return {};
    const std::string path = GetPagePath(url);
    std::string bytes;
    if (!m_pBook->ReadPage(path, bytes)) {
        if (type != QTextDocument::HtmlResource)
            return {};
        // The pane says why it is empty: the rest of the book still shows.
        const QString note =
            m_pBook->HasPage(path) ? tr("此页已损坏，无法显示：%1") : tr("帮助文件中没有此页：%1");
        return WithNote(QStringLiteral("<html><body></body></html>"), note.arg(FromGb(path)));
    }
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    switch (type) {
    case QTextDocument::HtmlResource:
        if (m_pBook->IsPageSuspect(path))
            return WithNote(CHelpPageText::Decode(data),
                            tr("此页在帮助文件中的位置已损坏，下面的内容可能不完整，"
                               "或者属于别的页面。"));
        return CHelpPageText::Decode(data);
    case QTextDocument::StyleSheetResource:
        return CHelpPageText::Decode(data);
    case QTextDocument::ImageResource:
        return QImage::fromData(data);
    default:
        return data;
    }
}

void CHelpBrowser::OnAnchorClicked(const QUrl& link)
{
    QUrl url = link.isRelative() ? source().resolved(link) : link;
    const QString text = url.toString();
    if (text.startsWith(QLatin1String("ms-its:"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("mk:@MSITStore:"), Qt::CaseInsensitive)) {
        std::string gb;
        ToGb(text, gb);
        url = GetPageUrl(gb);
    }
    if (url.scheme() == Scheme()) {
        setSource(url);
        return;
    }
    QDesktopServices::openUrl(url);
    emit ExternalLinkOpened(url);
}
