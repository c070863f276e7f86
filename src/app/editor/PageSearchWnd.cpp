#include "PageSearchWnd.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "GbText.h"
#include "helpfiles/BookPages.h"
#include "project/PageSearch.h"
#include "project/QuillmateDoc.h"

namespace {

enum
{
    COLUMN_PAGE,
    COLUMN_LINE,
    COLUMN_TEXT,
};

constexpr int PAGE_ROLE = Qt::UserRole;
constexpr int COLUMN_ROLE = Qt::UserRole + 1;
// Long lines (a generated page is often one) are cut for the list.
constexpr int SHOWN_LINE_CHARS = 200;

} // namespace

CPageSearchWnd::CPageSearchWnd(std::function<const CQuillmateDoc*()> book, QWidget* parent)
    : QDockWidget(parent), m_book(std::move(book)), m_pSearchEdit(new QLineEdit(this)),
      m_pMatchCase(new QCheckBox(tr("区分大小写"), this)), m_pResults(new QTreeWidget(this)),
      m_pStatus(new QLabel(this))
{
    setObjectName(QStringLiteral("PageSearchWnd"));
    setWindowTitle(tr("在所有页面中查找"));
    auto* body = new QWidget(this);
    m_pSearchEdit->setObjectName(QStringLiteral("searchEdit"));
    m_pMatchCase->setObjectName(QStringLiteral("matchCaseCheck"));
    m_pResults->setObjectName(QStringLiteral("searchResults"));
    m_pStatus->setObjectName(QStringLiteral("searchStatus"));
    auto* searchButton = new QPushButton(tr("查找"), this);
    searchButton->setObjectName(QStringLiteral("searchButton"));

    m_pResults->setRootIsDecorated(false);
    m_pResults->setUniformRowHeights(true);
    m_pResults->setHeaderLabels({tr("页面"), tr("行"), tr("内容")});
    m_pResults->header()->setSectionResizeMode(COLUMN_PAGE, QHeaderView::ResizeToContents);
    m_pResults->header()->setSectionResizeMode(COLUMN_LINE, QHeaderView::ResizeToContents);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("查找："), this));
    row->addWidget(m_pSearchEdit, 1);
    row->addWidget(m_pMatchCase);
    row->addWidget(searchButton);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(row);
    layout->addWidget(m_pResults, 1);
    layout->addWidget(m_pStatus);
    setWidget(body);

    connect(searchButton, &QPushButton::clicked, this, &CPageSearchWnd::Search);
    connect(m_pSearchEdit, &QLineEdit::returnPressed, this, &CPageSearchWnd::Search);
    connect(m_pResults, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { OnActivated(item); });
}

int CPageSearchWnd::Search()
{
    m_pResults->clear();
    m_pStatus->clear();
    m_pSearchedDoc = nullptr;
    const CQuillmateDoc* doc = m_book ? m_book() : nullptr;
    const QString text = m_pSearchEdit->text();
    if (doc == nullptr || text.isEmpty())
        return 0;
    std::string needle;
    if (!ToGb(text, needle)) {
        m_pStatus->setText(tr("页面是 GB2312 文字：GB2312 不能表示要查找的文字。"));
        return 0;
    }
    m_pSearchedDoc = doc;
    m_strSearched = text;
    m_bSearchedMatchCase = m_pMatchCase->isChecked();
    const std::vector<CPageSearch::SHit> hits =
        CPageSearch::FindInPages(CBookPages::GetPages(*doc), needle, m_bSearchedMatchCase);
    const std::string folder = doc->GetDocFilesFolder();
    int nPages = 0;
    std::string lastPage;
    for (const CPageSearch::SHit& hit : hits) {
        if (hit.strPage != lastPage) {
            ++nPages;
            lastPage = hit.strPage;
        }
        std::string shownPage = hit.strPage;
        if (shownPage.compare(0, folder.size(), folder) == 0)
            shownPage.erase(0, folder.size());
        std::replace(shownPage.begin(), shownPage.end(), '\\', '/');
        QString line = FromGb(hit.strLine).trimmed();
        if (line.size() > SHOWN_LINE_CHARS)
            line = line.left(SHOWN_LINE_CHARS) + QStringLiteral("…");
        auto* item =
            new QTreeWidgetItem(m_pResults, {FromGb(shownPage), QString::number(hit.nLine), line});
        item->setData(COLUMN_PAGE, PAGE_ROLE,
                      QByteArray(hit.strPage.data(), static_cast<qsizetype>(hit.strPage.size())));
        item->setData(COLUMN_PAGE, COLUMN_ROLE, hit.nColumn);
        item->setTextAlignment(COLUMN_LINE, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(COLUMN_TEXT, FromGb(hit.strLine));
    }
    const int nHits = static_cast<int>(hits.size());
    m_pStatus->setText(nHits == 0 ? tr("找不到“%1”。").arg(text)
                                  : tr("找到 %1 处，在 %2 个页面中。").arg(nHits).arg(nPages));
    if (nHits > 0)
        m_pResults->setCurrentItem(m_pResults->topLevelItem(0));
    return nHits;
}

void CPageSearchWnd::OnActivated(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    if (!m_book || m_book() != m_pSearchedDoc) {
        m_pResults->clear();
        m_pStatus->clear();
        return;
    }
    emit HitActivated(item->data(COLUMN_PAGE, PAGE_ROLE).toByteArray().toStdString(),
                      item->text(COLUMN_LINE).toInt(), item->data(COLUMN_PAGE, COLUMN_ROLE).toInt(),
                      m_strSearched, m_bSearchedMatchCase);
}
