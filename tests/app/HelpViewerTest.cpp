#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>

#include "GbText.h"
#include "HelpBrowser.h"
#include "HelpIndexModel.h"
#include "HelpTestSupport.h"
#include "HelpViewerWnd.h"
#include "TempDir.h"
#include "book/HelpBook.h"

using HelpTest::Gb;

namespace {

class HelpViewerTest : public testing::TestWithParam<const char*>
{
protected:
    // If the book does not open, the ASSERT makes GoogleTest skip the test body. TearDown still
    // runs and deletes the window.
    void SetUp() override
    {
        m_pViewer = new CHelpViewerWnd;
        QString error;
        ASSERT_TRUE(
            m_pViewer->OpenBook(HelpTest::DataDir() + QLatin1Char('/') + GetParam(), &error))
            << error.toStdString();
        m_pViewer->show();
    }
    void TearDown() override { delete m_pViewer; }

    QString PageText() const { return m_pViewer->GetBrowser()->toPlainText(); }
    void Click(const QString& link) { emit m_pViewer->GetBrowser()->anchorClicked(QUrl(link)); }
    QStringList VisibleIndex() const
    {
        QStringList items;
        const QAbstractItemModel* model = m_pViewer->GetIndexList()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            items << model->index(i, 0).data().toString();
        return items;
    }

    CHelpViewerWnd* m_pViewer = nullptr;
};

} // namespace

TEST_P(HelpViewerTest, ShowsContentsAndTheDefaultTopic)
{
    QTreeView* tree = m_pViewer->GetContentsTree();
    const QAbstractItemModel* model = tree->model();
    ASSERT_EQ(model->rowCount(), 2);
    const QModelIndex first = model->index(0, 0);
    EXPECT_EQ(first.data().toString(), QStringLiteral("概述"));
    ASSERT_EQ(model->rowCount(first), 1);
    const QModelIndex guide = model->index(0, 0, first);
    EXPECT_EQ(guide.data().toString(), QStringLiteral("指南"));
    EXPECT_EQ(guide.parent(), first);
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("Other & more"));
    EXPECT_EQ(model->rowCount(model->index(1, 0)), 0);
    EXPECT_TRUE(tree->isExpanded(first));
    // A heading and a page are drawn differently.
    EXPECT_NE(first.data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              guide.data(Qt::DecorationRole).value<QIcon>().cacheKey());

    EXPECT_EQ(m_pViewer->GetCurrentPage(), "index.htm");
    EXPECT_TRUE(PageText().contains(QStringLiteral("欢迎。The kumquat")));
    EXPECT_TRUE(m_pViewer->windowTitle().contains(QStringLiteral("测试手册")));
    EXPECT_EQ(tree->currentIndex(), first);
    EXPECT_TRUE(m_pViewer->GetDamageText().isEmpty());

    // A contents item shows its page, and the tree follows a page shown
    // by a link.
    emit tree->clicked(guide);
    EXPECT_EQ(m_pViewer->GetCurrentPage(), Gb("指南/guide.htm"));
    Click(QStringLiteral("../other.htm"));
    EXPECT_EQ(tree->currentIndex(), model->index(1, 0));
}

TEST_P(HelpViewerTest, FollowsLinksInsideTheBookWithHistory)
{
    Click(QStringLiteral("指南/guide.htm"));
    EXPECT_EQ(m_pViewer->GetCurrentPage(), Gb("指南/guide.htm"));
    EXPECT_TRUE(PageText().contains(QStringLiteral("指南页")));
    // The picture came from the book.
    const QVariant image = m_pViewer->GetBrowser()->document()->resource(
        QTextDocument::ImageResource,
        m_pViewer->GetBrowser()->source().resolved(QUrl("../pic.png")));
    // Seen from the guide page in its subfolder, "../pic.png" is pic.png at the book's root.
    EXPECT_TRUE(image.isValid());

    // Resolved against the guide page, this leads to the root's index.htm. The history is then
    // guide, index, so one step back gives the guide and one step forward the index again.
    Click(QStringLiteral("../index.htm"));
    EXPECT_EQ(m_pViewer->GetCurrentPage(), "index.htm");
    m_pViewer->GetBrowser()->backward();
    EXPECT_EQ(m_pViewer->GetCurrentPage(), Gb("指南/guide.htm"));
    m_pViewer->GetBrowser()->forward();
    EXPECT_EQ(m_pViewer->GetCurrentPage(), "index.htm");

    // A page that declares UTF-8 is read as UTF-8.
    Click(QStringLiteral("other.htm"));
    // The text has characters that GB2312 lacks, such as ï and €, so it comes out right only if
    // the page's own declaration is followed.
    EXPECT_TRUE(PageText().contains(QStringLiteral("Ünïcödé page: 中文 and €.")));
    m_pViewer->GoHome();
    EXPECT_EQ(m_pViewer->GetCurrentPage(), "index.htm");
}

TEST_P(HelpViewerTest, IndexFiltersAsTheUserTypes)
{
    EXPECT_EQ(VisibleIndex(),
              (QStringList{QStringLiteral("Other"), QStringLiteral("指南"),
                           QStringLiteral("指南, Pomegranate"), QStringLiteral("概述")}));
    QTest::keyClicks(m_pViewer->GetIndexEdit(), QStringLiteral("pOme"));
    EXPECT_EQ(VisibleIndex(), QStringList{QStringLiteral("指南, Pomegranate")});
    QTest::keyClick(m_pViewer->GetIndexEdit(), Qt::Key_Return);
    EXPECT_EQ(m_pViewer->GetCurrentPage(), Gb("指南/guide.htm"));
    EXPECT_EQ(m_pViewer->GetBrowser()->source().fragment(), QStringLiteral("fruit"));

    // A keyword that starts with the text is chosen before one that holds it.
    m_pViewer->GetIndexEdit()->setText(QStringLiteral("指"));
    EXPECT_EQ(m_pViewer->GetIndexList()->currentIndex().data().toString(), QStringLiteral("指南"));
    m_pViewer->GetIndexEdit()->setText(QStringLiteral("nothing"));
    EXPECT_TRUE(VisibleIndex().isEmpty());
    EXPECT_FALSE(m_pViewer->GetIndexList()->currentIndex().isValid());
    // Return on an empty list shows nothing new.
    QTest::keyClick(m_pViewer->GetIndexEdit(), Qt::Key_Return);
    EXPECT_EQ(m_pViewer->GetCurrentPage(), Gb("指南/guide.htm"));
}

// Words are separated by blanks, case is ignored and a page must hold all of them. "kumquat" is on
// two pages, but together with "pomegranate" it leaves only 指南, and with "durian" none. A text of
// blanks alone finds nothing instead of every page.
TEST_P(HelpViewerTest, SearchFindsPagesHoldingEveryWord)
{
    struct Case
    {
        QString words;
        QStringList titles;
    };
    const Case cases[] = {
        {QStringLiteral("kumquat"), {QStringLiteral("概述"), QStringLiteral("指南")}},
        {QStringLiteral("KUMQUAT  pomegranate"), {QStringLiteral("指南")}},
        {QStringLiteral("中文"), {QStringLiteral("Other")}},
        {QStringLiteral("欢迎"), {QStringLiteral("概述")}},
        {QStringLiteral("kumquat durian"), {}},
        {QStringLiteral("  "), {}},
    };
    for (const Case& c : cases) {
        m_pViewer->GetSearchEdit()->setText(c.words);
        QTest::keyClick(m_pViewer->GetSearchEdit(), Qt::Key_Return);
        QStringList titles;
        for (int i = 0; i < m_pViewer->GetSearchResults()->count(); ++i)
            titles << m_pViewer->GetSearchResults()->item(i)->text();
        // Both lists are sorted because the order of the hits is not part of this check.
        titles.sort();
        QStringList expected = c.titles;
        expected.sort();
        EXPECT_EQ(titles, expected) << c.words.toStdString();
    }
    m_pViewer->Search(QStringLiteral("pomegranate"));
    emit m_pViewer->GetSearchResults()->itemActivated(m_pViewer->GetSearchResults()->item(0));
    EXPECT_EQ(m_pViewer->GetCurrentPage(), Gb("指南/guide.htm"));
}

// A page's images and style sheets come from the book alone: a file address,
// an absolute path or a path above the book's root never reaches this
// system's files.
TEST_P(HelpViewerTest, LoadsNothingFromOutsideTheBook)
{
    CTempDir temp;
    const std::string outside = temp.Native("outside.png");
    QFile file(QString::fromStdString(outside));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not for the page");
    file.close();
    CHelpBrowser* browser = m_pViewer->GetBrowser();
    for (const QUrl& url :
         {QUrl::fromLocalFile(QString::fromStdString(outside)),
          QUrl(QString::fromStdString(outside)),
          QUrl(QStringLiteral("../../../../..") + QString::fromStdString(outside))}) {
        for (const int type :
             {int(QTextDocument::ImageResource), int(QTextDocument::StyleSheetResource)})
            EXPECT_FALSE(browser->loadResource(type, url).isValid())
                << url.toString().toStdString();
        // A page is at most the pane's note that the book has no such page.
        const QVariant page = browser->loadResource(QTextDocument::HtmlResource, url);
        EXPECT_FALSE(page.toString().contains(QStringLiteral("not for the page")))
            << url.toString().toStdString();
    }
}

// GoogleTest allows only letters, digits and underscores in these names, and "Book.chm" has a dot,
// so the names are given here. The parameter is a char pointer; making it a std::string compares
// the text, not the address.
INSTANTIATE_TEST_SUITE_P(Books, HelpViewerTest, testing::Values("Book.chm", "DocFiles"),
                         [](const auto& info) {
                             return std::string(info.param) == "Book.chm" ? "Chm" : "Folder";
                         });

TEST(HelpViewer, PreviewReloadShowsChangedPagesAndKeepsThePage)
{
    // Works on a copy, since the test rewrites and deletes a page that the other tests also read.
    CTempDir dir;
    const QString folder = QString::fromStdString(dir.Native("DocFiles"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/指南")));
    const QString source = HelpTest::DataDir() + QStringLiteral("/DocFiles/");
    for (const QString& name : {QStringLiteral("Book.hhp"), QStringLiteral("Table of Contents.hhc"),
                                QStringLiteral("index.hhk"), QStringLiteral("index.htm"),
                                QStringLiteral("指南/guide.htm")})
        ASSERT_TRUE(QFile::copy(source + name, folder + QLatin1Char('/') + name));

    CHelpViewerWnd* viewer = CHelpViewerWnd::ShowBook(folder, nullptr);
    ASSERT_NE(viewer, nullptr);
    // "/." names the same folder in another way; the open window must be found and returned, not a
    // second one made.
    EXPECT_EQ(CHelpViewerWnd::ShowBook(folder + QStringLiteral("/."), nullptr), viewer);
    // The backslash is accepted as a separator, and the page is later reported with a forward
    // slash.
    viewer->ShowPage(Gb("指南\\guide.htm"));

    QFile page(folder + QStringLiteral("/指南/guide.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // The new page declares no encoding and is written in GB2312, which the viewer must assume to
    // show the text.
    page.write(QByteArray::fromStdString(Gb("<html><body><p>改过的指南</p></body></html>")));
    // Closing writes out the buffered bytes, which have to be on disk before the book is
    // refreshed.
    page.close();
    CHelpViewerWnd::RefreshBook(folder);
    EXPECT_EQ(viewer->GetCurrentPage(), Gb("指南/guide.htm"));
    EXPECT_TRUE(viewer->GetBrowser()->toPlainText().contains(QStringLiteral("改过的指南")));

    // A page gone since: the book's home instead.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/指南/guide.htm")));
    CHelpViewerWnd::RefreshBook(folder);
    EXPECT_EQ(viewer->GetCurrentPage(), "index.htm");
    delete viewer;
    // A deleted viewer must no longer be found, or a later ShowBook for this folder could return a
    // dead pointer.
    EXPECT_EQ(CHelpViewerWnd::FindWindow(folder), nullptr);
}

TEST(HelpViewer, KeepsItsPlacement)
{
    // Created with new because closing it deletes it; an object on the stack would be destroyed
    // twice.
    auto* viewer = new CHelpViewerWnd;
    viewer->show();
    viewer->setGeometry(40, 50, 700, 500);
    viewer->close(); // deletes itself
    QApplication::processEvents();

    // Never shown, so the size has to be restored without show(). Only the size is compared, not
    // the position.
    CHelpViewerWnd again;
    EXPECT_EQ(again.size(), QSize(700, 500));
}

TEST(HelpViewer, TellsWhyABookCannotBeShown)
{
    // Queued first, because ShowBook shows the message itself and returns null only after the box
    // is answered.
    HelpTest::OnNextModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains(QStringLiteral("missing.chm")));
        box->accept();
    });
    EXPECT_EQ(
        CHelpViewerWnd::ShowBook(HelpTest::DataDir() + QStringLiteral("/missing.chm"), nullptr),
        nullptr);
}

TEST(HelpViewer, SaysABookIsDamaged)
{
    CTempDir temp;
    QFile good(HelpTest::DataDir() + QStringLiteral("/Book.chm"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    QFile damaged(QString::fromStdString(temp.Native("damaged.chm")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Half of a good book: the file begins as a valid one does, but the rest is cut off. The
    // message must then speak of damage (损坏).
    damaged.write(bytes.left(bytes.size() / 2));
    damaged.close();
    HelpTest::OnNextModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains(QStringLiteral("损坏"))) << box->text().toStdString();
        box->accept();
    });
    EXPECT_EQ(CHelpViewerWnd::ShowBook(damaged.fileName(), nullptr), nullptr);
}

// A book damaged in places opens with what is whole: it says what is
// damaged, a page that cannot be unpacked or is not there says so in the
// pane, and a page whose place is damaged shows with a note above it.
TEST(HelpViewer, ShowsWhatIsLeftOfADamagedBook)
{
    QFile good(HelpTest::DataDir() + QStringLiteral("/Book.chm"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    QByteArray bytes = good.readAll();
    // The guide's entry names a section that does not exist: it cannot be
    // unpacked, and the pages beside it lose their neighbour.
    const QByteArray guide = QByteArray::fromStdString("/" + Gb("指南/guide.htm"));
    const qsizetype nAt = bytes.indexOf(guide);
    ASSERT_GT(nAt, 0);
    ASSERT_EQ(bytes[nAt + guide.size()], 1);
    bytes[nAt + guide.size()] = 2;
    CTempDir temp;
    QFile damaged(QString::fromStdString(temp.Native("damaged.chm")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes);
    damaged.close();

    QString message;
    HelpTest::OnNextModal([&message](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        message = box->text();
        box->accept();
    });
    CHelpViewerWnd* viewer = CHelpViewerWnd::ShowBook(damaged.fileName(), nullptr);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(message.contains(QStringLiteral("已损坏"))) << message.toStdString();
    // The guide and the two pages beside it.
    EXPECT_TRUE(message.contains(QStringLiteral("3 个页面的位置已损坏"))) << message.toStdString();
    auto* status = viewer->findChild<QLabel*>(QStringLiteral("HelpDamage"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->toolTip(), viewer->GetDamageText());

    const auto pane = [viewer] { return viewer->GetBrowser()->toPlainText(); };
    EXPECT_EQ(viewer->GetContentsTree()->model()->rowCount(), 2);
    EXPECT_EQ(viewer->GetCurrentPage(), "index.htm");
    EXPECT_TRUE(pane().contains(QStringLiteral("位置已损坏"))) << pane().toStdString();
    EXPECT_TRUE(pane().contains(QStringLiteral("欢迎。The kumquat")));

    viewer->ShowPage(Gb("指南\\guide.htm"));
    EXPECT_TRUE(pane().contains(QStringLiteral("此页已损坏，无法显示：指南/guide.htm")))
        << pane().toStdString();
    viewer->ShowPage("nothere.htm");
    EXPECT_TRUE(pane().contains(QStringLiteral("帮助文件中没有此页：nothere.htm")))
        << pane().toStdString();
    // Pictures and style sheets of a damaged place are left out, not noted.
    EXPECT_FALSE(
        viewer->GetBrowser()
            ->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("book:/gone.png")))
            .isValid());
    delete viewer;
}

// Search results are counted and ranked (a word in the title first, then by
// how often the page holds the words), and the page opened from them shows
// each place of the words marked until another page is shown.
TEST(HelpViewer, RanksSearchResultsAndMarksTheHits)
{
    CTempDir dir;
    const QString folder = QString::fromStdString(dir.Native("DocFiles"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct
    {
        const char* name;
        const char* html;
    } pages[] = {
        {"Book.hhp", "[OPTIONS]\r\nDefault topic=once.htm\r\nTitle=Ranks\r\n"},
        {"Book.hhc", "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Once\">"
                     "<param name=\"Local\" value=\"once.htm\"></OBJECT></UL>"},
        {"once.htm", "<html><head><title>Once</title></head><body><p>An alpha.</p></body></html>"},
        {"thrice.htm", "<html><head><title>Thrice</title></head><body><p>Alpha, ALPHA "
                       "and alpha.</p></body></html>"},
        {"titled.htm", "<html><head><title>Alpha at the top</title></head><body><p>It is "
                       "about alpha.</p></body></html>"},
        {"other.htm", "<html><head><title>Other</title></head><body><p>Beta.</p></body></html>"},
    };
    for (const auto& page : pages) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(page.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(page.html);
    }
    CHelpViewerWnd viewer;
    ASSERT_TRUE(viewer.OpenBook(folder));
    viewer.show();

    EXPECT_EQ(viewer.Search(QStringLiteral("alpha")), 3);
    QStringList titles;
    for (int i = 0; i < viewer.GetSearchResults()->count(); ++i)
        titles << viewer.GetSearchResults()->item(i)->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Alpha at the top"), QStringLiteral("Thrice"),
                                   QStringLiteral("Once")}));
    EXPECT_TRUE(viewer.GetSearchCount()->text().contains(QLatin1Char('3')))
        << viewer.GetSearchCount()->text().toStdString();

    emit viewer.GetSearchResults()->itemActivated(viewer.GetSearchResults()->item(1));
    EXPECT_EQ(viewer.GetCurrentPage(), "thrice.htm");
    const auto marks = viewer.GetBrowser()->extraSelections();
    ASSERT_EQ(marks.size(), 3);
    for (const auto& mark : marks)
        EXPECT_EQ(mark.cursor.selectedText().toLower(), QStringLiteral("alpha"));
    EXPECT_TRUE(viewer.GetBrowser()->textCursor().position() <=
                marks.first().cursor.selectionEnd());

    // Another page shown: no marks from the last search on it.
    viewer.ShowPage("other.htm");
    EXPECT_TRUE(viewer.GetBrowser()->extraSelections().isEmpty());

    EXPECT_EQ(viewer.Search(QStringLiteral("gamma")), 0);
    EXPECT_FALSE(viewer.GetSearchCount()->text().isEmpty());
}

TEST(HelpViewer, HasAnIconAndOpensInsideTheScreen)
{
    // A placement kept from a larger screen, far to the right and below.
    auto* placed = new CHelpViewerWnd;
    placed->show();
    placed->setGeometry(5000, 4000, 4000, 3000);
    placed->close(); // deletes itself
    QApplication::processEvents();
    CHelpViewerWnd viewer;
    EXPECT_FALSE(viewer.windowIcon().isNull());
    const QRect available = viewer.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(viewer.geometry()))
        << viewer.geometry().x() << "," << viewer.geometry().y() << " " << viewer.geometry().width()
        << "x" << viewer.geometry().height();
}

// A keyword that several pages share names the folder of each page (its
// class); keywords sort without regard to letter case.
TEST(HelpViewer, IndexNamesTheClassOfASharedKeyword)
{
    CTempDir dir;
    const QString folder = QString::fromStdString(dir.Native("DocFiles"));
    ASSERT_TRUE(QDir().mkpath(folder));
    auto item = [](const char* name, const char* local) {
        return QStringLiteral("<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">"
                              "<param name=\"Local\" value=\"%2\"></OBJECT>")
            .arg(QLatin1String(name), QLatin1String(local));
    };
    const QString index = QStringLiteral("<UL>") + item("GetSize", "wxWindow\\GetSize.htm") +
                          item("beta", "b.htm") + item("GetSize", "wxSizer\\GetSize.htm") +
                          item("Alpha", "a.htm") + QStringLiteral("</UL>");
    for (const auto& [name, text] :
         {std::pair{QStringLiteral("Book.hhp"),
                    QStringLiteral("[OPTIONS]\r\nIndex file=Book.hhk\r\nDefault topic=a.htm\r\n")},
          std::pair{QStringLiteral("Book.hhk"), index},
          std::pair{QStringLiteral("a.htm"), QStringLiteral("<p>A</p>")}}) {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLatin1());
    }
    CHelpViewerWnd viewer;
    ASSERT_TRUE(viewer.OpenBook(folder));
    QStringList rows;
    const QAbstractItemModel* model = viewer.GetIndexList()->model();
    for (int i = 0; i < model->rowCount(); ++i)
        rows << model->index(i, 0).data().toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"),
                                 QStringLiteral("GetSize (wxWindow)"),
                                 QStringLiteral("GetSize (wxSizer)")}));
    viewer.FilterIndex(QStringLiteral("(wxSizer"));
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data(CHelpIndexModel::LOCAL_ROLE).toString(),
              QStringLiteral("book:/wxSizer/GetSize.htm"));
}
