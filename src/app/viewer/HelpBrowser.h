#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <QTextBrowser>

class CHelpBook;

// The page pane of the help viewer: shows the pages of one help book, whose
// addresses are "book:/<page path>" (the page path as Unicode text), and
// loads their images and style sheets from the book too. Links within the
// book are followed here; links to other places go to the desktop.
class CHelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    static constexpr const char* SCHEME = "book";

    explicit CHelpBrowser(QWidget* parent = nullptr);

    void SetBook(std::shared_ptr<const CHelpBook> book) { m_pBook = std::move(book); }

    // The address of a page named as a sitemap names it (GB2312, "\" or "/",
    // perhaps with "#anchor", or an "ms-its:BOOK.chm::/page" form).
    static QUrl GetPageUrl(std::string_view gbLocal);
    // The book's GB2312 page path of an address; empty for other addresses.
    static std::string GetPagePath(const QUrl& url);

    QVariant loadResource(int type, const QUrl& name) override;

    // Marks every place of the page shown that holds one of `words` (any
    // letter case) and scrolls to the first; the marks go with the page.
    // Returns the number of places.
    int HighlightWords(const QStringList& words);

signals:
    // A link left the book; the desktop was asked to open it.
    void ExternalLinkOpened(const QUrl& url);

private:
    void OnAnchorClicked(const QUrl& url);

    std::shared_ptr<const CHelpBook> m_pBook;
};
