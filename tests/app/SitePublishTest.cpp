#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QStatusBar>
#include <QUrl>

#include "ProjectFixture.h"

using namespace AppTest;

namespace {

template <class F> bool WaitUntil(F done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// Takes the URLs the program hands to the desktop's browser.
class CUrlCatcher : public QObject
{
    Q_OBJECT

public:
    CUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~CUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> m_urls;

public slots:
    void Open(const QUrl& url) { m_urls.append(url); }
};

} // namespace

using SitePublishTest = ProjectTestBase;

// Publish Web Help writes the site beside the project and offers to open
// it: "No" leaves it, "Yes" hands its home page to the desktop's browser.
TEST_F(SitePublishTest, WritesTheSiteBesideTheProjectAndOffersToOpenIt)
{
    CreateProject(QStringLiteral("Demo"));
    const QString site = Location() + QLatin1String("/Demo/Site");
    CUrlCatcher catcher;
    QString question;
    bool bAsked = false;
    OnNextModal([&](QWidget* box) {
        question = MessageText(box);
        bAsked = true;
        ClickButton(box, TXT_BTN_NO);
    });
    Trigger(ID_PUBLISH_SITE);
    ASSERT_TRUE(WaitUntil([&] { return bAsked; }));
    EXPECT_TRUE(question.contains(site)) << question.toStdString();
    EXPECT_TRUE(QFile::exists(site + QLatin1String("/index.html")));
    EXPECT_TRUE(QFile::exists(site + QLatin1String("/_site/site.js")));
    EXPECT_FALSE(QFile::exists(DocFiles(QStringLiteral("Demo")) + QLatin1String("Site")));
    EXPECT_TRUE(catcher.m_urls.isEmpty());
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), Tr(TXT_SITE_DONE));
    EXPECT_TRUE(LogText().contains(QStringLiteral("Site: "))) << LogText().toStdString();

    bAsked = false;
    OnNextModal([&](QWidget* box) {
        bAsked = true;
        ClickButton(box, TXT_BTN_YES);
    });
    Trigger(ID_PUBLISH_SITE);
    ASSERT_TRUE(WaitUntil([&] { return bAsked && !catcher.m_urls.isEmpty(); }));
    EXPECT_EQ(catcher.m_urls.first(), QUrl::fromLocalFile(site + QLatin1String("/index.html")));
    // Nothing changed: the second writing wrote nothing.
    EXPECT_TRUE(LogText().contains(QStringLiteral("Site: 0 file(s) written")))
        << LogText().toStdString();
}

#include "SitePublishTest.moc"
