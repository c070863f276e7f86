#include "HelpViewerWnd.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "AppIcons.h"
#include "AppSettings.h"
#include "CoreTextView.h"
#include "GbText.h"
#include "HelpBrowser.h"
#include "HelpContentsModel.h"
#include "HelpIndexModel.h"
#include "HelpPageText.h"
#include "book/HelpBook.h"

namespace {

constexpr const char* PLACEMENT_SECTION = "HelpViewer";
constexpr const char* GEOMETRY_ENTRY = "geometry";
constexpr const char* SPLITTER_ENTRY = "splitter";
constexpr int LOCAL_ROLE = Qt::UserRole;

QList<QPointer<CHelpViewerWnd>>& OpenWindows()
{
    static QList<QPointer<CHelpViewerWnd>> windows;
    return windows;
}

QString CanonicalBookPath(const QString& nativePath)
{
    const QFileInfo info(nativePath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

CHelpViewerWnd::CHelpViewerWnd(QWidget* parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(CAppIcons::GetProgramIcon());
    CreateWidgets();
    resize(900, 640);
    LoadPlacement();
    UpdateTitle();
    OpenWindows().append(this);
}

CHelpViewerWnd::~CHelpViewerWnd()
{
    OpenWindows().removeAll(QPointer<CHelpViewerWnd>(this));
    OpenWindows().removeAll(QPointer<CHelpViewerWnd>());
}

void CHelpViewerWnd::CreateWidgets()
{
    QToolBar* bar = addToolBar(tr("导航"));
    bar->setObjectName(QStringLiteral("HelpToolBar"));
    bar->setMovable(false);
    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("后退"));
    QAction* forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("前进"));
    QAction* home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("主页"));
    back->setObjectName(QStringLiteral("backAction"));
    forward->setObjectName(QStringLiteral("forwardAction"));
    home->setObjectName(QStringLiteral("homeAction"));
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    back->setEnabled(false);
    forward->setEnabled(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setObjectName(QStringLiteral("HelpSplitter"));
    m_pTabs = new QTabWidget(m_pSplitter);
    m_pTabs->setObjectName(QStringLiteral("HelpTabs"));

    m_pContents = new QTreeView(m_pTabs);
    m_pContents->setObjectName(QStringLiteral("HelpContents"));
    m_pContents->setHeaderHidden(true);
    // Rows of one height: the view never measures every row of a big book.
    m_pContents->setUniformRowHeights(true);
    m_pContentsModel = new CHelpContentsModel(m_pContents);
    m_pContents->setModel(m_pContentsModel);
    m_pTabs->addTab(m_pContents, tr("目录"));

    auto* indexPage = new QWidget(m_pTabs);
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(new QLabel(tr("键入要查找的关键字："), indexPage));
    m_pIndexEdit = new QLineEdit(indexPage);
    m_pIndexEdit->setObjectName(QStringLiteral("HelpIndexEdit"));
    m_pIndexEdit->setClearButtonEnabled(true);
    m_pIndexList = new QListView(indexPage);
    m_pIndexList->setObjectName(QStringLiteral("HelpIndexList"));
    m_pIndexList->setUniformItemSizes(true);
    m_pIndexList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pIndexModel = new CHelpIndexModel(m_pIndexList);
    m_pIndexList->setModel(m_pIndexModel);
    indexLayout->addWidget(m_pIndexEdit);
    indexLayout->addWidget(m_pIndexList);
    m_pTabs->addTab(indexPage, tr("索引"));

    auto* searchPage = new QWidget(m_pTabs);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(new QLabel(tr("键入要搜索的词："), searchPage));
    m_pSearchEdit = new QLineEdit(searchPage);
    m_pSearchEdit->setObjectName(QStringLiteral("HelpSearchEdit"));
    m_pSearchEdit->setClearButtonEnabled(true);
    auto* searchButton = new QPushButton(tr("列出主题"), searchPage);
    searchButton->setObjectName(QStringLiteral("HelpSearchButton"));
    m_pSearchResults = new QListWidget(searchPage);
    m_pSearchResults->setObjectName(QStringLiteral("HelpSearchResults"));
    m_pSearchCount = new QLabel(searchPage);
    m_pSearchCount->setObjectName(QStringLiteral("HelpSearchCount"));
    searchLayout->addWidget(m_pSearchEdit);
    searchLayout->addWidget(searchButton);
    searchLayout->addWidget(m_pSearchCount);
    searchLayout->addWidget(m_pSearchResults);
    m_pTabs->addTab(searchPage, tr("搜索"));

    m_pBrowser = new CHelpBrowser(m_pSplitter);
    m_pSplitter->addWidget(m_pTabs);
    m_pSplitter->addWidget(m_pBrowser);
    m_pSplitter->setStretchFactor(0, 0);
    m_pSplitter->setStretchFactor(1, 1);
    m_pSplitter->setSizes({240, 660});
    setCentralWidget(m_pSplitter);

    connect(back, &QAction::triggered, m_pBrowser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_pBrowser, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, &CHelpViewerWnd::GoHome);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, &CHelpViewerWnd::OnSourceChanged);

    connect(m_pContents, &QTreeView::clicked, this, &CHelpViewerWnd::OnContentsActivated);
    connect(m_pContents, &QTreeView::activated, this, &CHelpViewerWnd::OnContentsActivated);
    connect(m_pIndexEdit, &QLineEdit::textChanged, this, &CHelpViewerWnd::FilterIndex);
    connect(m_pIndexEdit, &QLineEdit::returnPressed, this,
            [this] { OnIndexActivated(m_pIndexList->currentIndex()); });
    connect(m_pIndexList, &QListView::activated, this, &CHelpViewerWnd::OnIndexActivated);
    auto search = [this] { Search(m_pSearchEdit->text()); };
    connect(m_pSearchEdit, &QLineEdit::returnPressed, this, search);
    connect(searchButton, &QPushButton::clicked, this, search);
    connect(m_pSearchResults, &QListWidget::itemActivated, this,
            &CHelpViewerWnd::OnSearchResultActivated);
}

bool CHelpViewerWnd::OpenBook(const QString& nativePath, QString* error)
{
    std::string strError;
    std::unique_ptr<CHelpBook> book = CHelpBook::Open(nativePath.toStdString(), strError);
    if (book == nullptr) {
        if (error != nullptr)
            *error = CCoreTextView::Show(strError);
        return false;
    }
    m_pBook = std::move(book);
    m_strBookPath = CanonicalBookPath(nativePath);
    m_searchPages.clear();
    m_pSearch.reset();
    m_pBrowser->SetBook(m_pBook);
    m_pBrowser->clearHistory();
    ShowBookLists();
    m_pSearchResults->clear();
    m_pSearchCount->clear();
    UpdateTitle();
    ShowDamage();
    GoHome();
    return true;
}

QString CHelpViewerWnd::GetDamageText() const
{
    QStringList lines;
    if (m_pBook != nullptr) {
        for (const std::string& line : m_pBook->GetDamage())
            lines << CCoreTextView::Show(line);
    }
    return lines.join(QLatin1Char('\n'));
}

void CHelpViewerWnd::ShowDamage()
{
    // The status bar keeps saying it while the book is shown.
    const QString damage = GetDamageText();
    if (m_pDamageLabel == nullptr) {
        m_pDamageLabel = new QLabel(this);
        m_pDamageLabel->setObjectName(QStringLiteral("HelpDamage"));
        statusBar()->addWidget(m_pDamageLabel, 1);
    }
    m_pDamageLabel->setText(QString(damage).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    m_pDamageLabel->setToolTip(damage);
    statusBar()->setVisible(!damage.isEmpty());
}

bool CHelpViewerWnd::Reload()
{
    if (m_strBookPath.isEmpty())
        return false;
    const QUrl shown = m_pBrowser->source();
    std::string strError;
    std::unique_ptr<CHelpBook> book = CHelpBook::Open(m_strBookPath.toStdString(), strError);
    if (book == nullptr)
        return false;
    m_pBook = std::move(book);
    m_searchPages.clear();
    m_pSearch.reset();
    m_pBrowser->SetBook(m_pBook);
    ShowBookLists();
    m_pSearchResults->clear();
    UpdateTitle();
    ShowDamage();
    if (m_pBook->HasPage(CHelpBrowser::GetPagePath(shown))) {
        // The same address: the page and its pictures are read again.
        m_pBrowser->document()->clear();
        m_pBrowser->reload();
    } else {
        GoHome();
    }
    return true;
}

CHelpViewerWnd* CHelpViewerWnd::FindWindow(const QString& nativePath)
{
    const QString wanted = CanonicalBookPath(nativePath);
    for (const QPointer<CHelpViewerWnd>& window : OpenWindows()) {
        if (window != nullptr && window->GetBookPath() == wanted)
            return window;
    }
    return nullptr;
}

CHelpViewerWnd* CHelpViewerWnd::ShowBook(const QString& nativePath, QWidget* parent)
{
    CHelpViewerWnd* window = FindWindow(nativePath);
    if (window == nullptr) {
        window = new CHelpViewerWnd(parent);
        QString error;
        if (!window->OpenBook(nativePath, &error)) {
            delete window;
            QMessageBox box(
                QMessageBox::Warning, QStringLiteral("Quillmate"),
                tr("无法打开帮助 %1：\n%2").arg(QDir::toNativeSeparators(nativePath), error),
                QMessageBox::Ok, parent);
            box.exec();
            return nullptr;
        }
        window->show();
        window->raise();
        window->activateWindow();
        const QString damage = window->GetDamageText();
        if (!damage.isEmpty()) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"),
                            tr("帮助 %1 已损坏，其余部分仍可阅读：\n%2")
                                .arg(QDir::toNativeSeparators(nativePath), damage),
                            QMessageBox::Ok, window);
            box.exec();
        }
        return window;
    }
    // A window already open comes back from the task bar and to the front.
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void CHelpViewerWnd::RefreshBook(const QString& nativePath)
{
    if (CHelpViewerWnd* window = FindWindow(nativePath))
        window->Reload();
}

bool CHelpViewerWnd::IsHelpBookFile(const QString& path)
{
    return path.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive);
}

void CHelpViewerWnd::ShowPage(std::string_view gbLocal)
{
    m_pBrowser->setSource(CHelpBrowser::GetPageUrl(gbLocal));
}

void CHelpViewerWnd::GoHome()
{
    if (m_pBook != nullptr && !m_pBook->GetDefaultTopic().empty())
        ShowPage(m_pBook->GetDefaultTopic());
}

std::string CHelpViewerWnd::GetCurrentPage() const
{
    return CHelpBrowser::GetPagePath(m_pBrowser->source());
}

void CHelpViewerWnd::ShowBookLists()
{
    // Two icons for the whole tree: a look-up per entry costs the icon
    // theme's file searches each time.
    m_pContentsModel->SetBook(m_pBook, style()->standardIcon(QStyle::SP_FileIcon),
                              style()->standardIcon(QStyle::SP_DirIcon));
    m_pContents->expandToDepth(0);
    m_pIndexModel->SetBook(m_pBook);
    FilterIndex(m_pIndexEdit->text());
}

void CHelpViewerWnd::OnContentsActivated(const QModelIndex& index)
{
    const QString local = index.data(CHelpContentsModel::LOCAL_ROLE).toString();
    if (!local.isEmpty())
        m_pBrowser->setSource(QUrl(local));
}

void CHelpViewerWnd::FilterIndex(const QString& text)
{
    const int nChosen = m_pIndexModel->SetFilter(text);
    const QModelIndex chosen = m_pIndexModel->index(nChosen, 0);
    m_pIndexList->setCurrentIndex(chosen);
    if (chosen.isValid())
        m_pIndexList->scrollTo(chosen);
}

void CHelpViewerWnd::OnIndexActivated(const QModelIndex& index)
{
    const QString local = index.data(CHelpIndexModel::LOCAL_ROLE).toString();
    if (!local.isEmpty())
        m_pBrowser->setSource(QUrl(local));
}

int CHelpViewerWnd::Search(const QString& words)
{
    m_pSearchResults->clear();
    m_searchWords = words.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (m_pBook == nullptr || m_searchWords.isEmpty()) {
        m_pSearchCount->clear();
        return 0;
    }
    if (m_pSearch == nullptr) {
        m_pSearch = std::make_unique<CBookSearch>();
        for (const std::string& path : m_pBook->GetPagePaths()) {
            std::string bytes;
            if (!m_pBook->ReadPage(path, bytes))
                continue;
            const QString html = CHelpPageText::Decode(
                QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
            QString title = CHelpPageText::FindTitle(html);
            if (title.isEmpty())
                title = FromGb(path);
            std::string gbTitle;
            if (!ToGb(title, gbTitle))
                gbTitle.clear();
            m_pSearch->AddPage(static_cast<std::uint32_t>(m_searchPages.size()), bytes, gbTitle);
            m_searchPages.push_back({path, title});
        }
    }
    // The words as the book's own index holds them (CBookSearch): a page
    // holding every word, ranked by how often it holds them, a word in the
    // title counting ten; equal scores by title.
    std::string gbQuery;
    if (!ToGb(words, gbQuery))
        gbQuery.clear();
    struct SHit
    {
        int nScore;
        const std::string* pPath;
        const QString* pTitle;
    };
    std::vector<SHit> hits;
    for (const CBookSearch::SHit& hit : m_pSearch->Find(gbQuery))
        hits.push_back(
            {hit.nScore, &m_searchPages[hit.nPage].first, &m_searchPages[hit.nPage].second});
    std::stable_sort(hits.begin(), hits.end(), [](const SHit& a, const SHit& b) {
        if (a.nScore != b.nScore)
            return a.nScore > b.nScore;
        return a.pTitle->compare(*b.pTitle, Qt::CaseInsensitive) < 0;
    });
    for (const SHit& hit : hits) {
        auto* item = new QListWidgetItem(*hit.pTitle, m_pSearchResults);
        item->setData(LOCAL_ROLE, CHelpBrowser::GetPageUrl(*hit.pPath).toString());
        item->setToolTip(FromGb(*hit.pPath));
    }
    const int nCount = m_pSearchResults->count();
    m_pSearchCount->setText(nCount == 0 ? tr("没有找到主题。")
                                        : tr("找到 %1 个主题：").arg(nCount));
    if (nCount > 0)
        m_pSearchResults->setCurrentRow(0);
    return nCount;
}

void CHelpViewerWnd::OnSearchResultActivated(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    m_pBrowser->setSource(QUrl(item->data(LOCAL_ROLE).toString()));
    // After the page is shown: a new page clears the marks of the last one.
    m_pBrowser->HighlightWords(m_searchWords);
}

void CHelpViewerWnd::OnSourceChanged(const QUrl& url)
{
    // The contents follow the page: its item is selected when it has one.
    const QModelIndex item = m_pContentsModel->FindPage(CHelpBrowser::GetPagePath(url));
    if (item.isValid()) {
        m_pContents->setCurrentIndex(item);
        m_pContents->scrollTo(item);
    }
    UpdateTitle();
}

void CHelpViewerWnd::UpdateTitle()
{
    QString book = m_pBook != nullptr ? FromGb(m_pBook->GetTitle()) : QString();
    if (book.isEmpty() && !m_strBookPath.isEmpty())
        book = QFileInfo(m_strBookPath).fileName();
    // "<book> - Quillmate Help", the suffix once even when the book's own
    // title ends in it.
    const QString suffix = tr("Quillmate 帮助");
    if (book.isEmpty() || book.endsWith(suffix))
        setWindowTitle(book.isEmpty() ? suffix : book);
    else
        setWindowTitle(book + QStringLiteral(" - ") + suffix);
}

void CHelpViewerWnd::LoadPlacement()
{
    const QByteArray geometry = CAppSettings::GetProfileBinary(PLACEMENT_SECTION, GEOMETRY_ENTRY);
    if (!geometry.isNull())
        restoreGeometry(geometry);
    const QByteArray splitter = CAppSettings::GetProfileBinary(PLACEMENT_SECTION, SPLITTER_ENTRY);
    if (!splitter.isNull())
        m_pSplitter->restoreState(splitter);
    KeepInsideScreen();
}

void CHelpViewerWnd::KeepInsideScreen()
{
    // A placement kept from a larger screen, or one since removed, would
    // open the window partly or wholly out of sight.
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (screen == nullptr)
        screen = parentWidget() != nullptr ? parentWidget()->screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    QRect placed = geometry();
    placed.setSize(placed.size().boundedTo(available.size()));
    if (placed.right() > available.right())
        placed.moveRight(available.right());
    if (placed.bottom() > available.bottom())
        placed.moveBottom(available.bottom());
    if (placed.left() < available.left())
        placed.moveLeft(available.left());
    if (placed.top() < available.top())
        placed.moveTop(available.top());
    if (placed != geometry())
        setGeometry(placed);
}

void CHelpViewerWnd::SavePlacement()
{
    CAppSettings::WriteProfileBinary(PLACEMENT_SECTION, GEOMETRY_ENTRY, saveGeometry());
    CAppSettings::WriteProfileBinary(PLACEMENT_SECTION, SPLITTER_ENTRY, m_pSplitter->saveState());
}

void CHelpViewerWnd::closeEvent(QCloseEvent* event)
{
    SavePlacement();
    QMainWindow::closeEvent(event);
}
