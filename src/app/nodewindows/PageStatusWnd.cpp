#include "PageStatusWnd.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "AppText.h"
#include "CurrentProject.h"
#include "GbText.h"
#include "LogPanes.h"
#include "NodeViews.h"
#include "model/ContTreeNode.h"
#include "model/ContTreeNodeManual.h"
#include "model/PageStatus.h"
#include "project/ProjectPageTexts.h"
#include "project/QuillmateDoc.h"

namespace {

constexpr int STATE_COUNT = CPageStatus::STATE_BLOCKED + 1;

// The node as the command line names it: its names from the top down.
QString NodeText(const CContTreeNode& node)
{
    std::string path;
    for (const CContTreeNode* step = &node; step->GetParent() != nullptr; step = step->GetParent())
        path = path.empty() ? step->GetName() : step->GetName() + "/" + path;
    return FromGb(path);
}

QString PageText(const std::string& modelPath)
{
    return NativeFromModel(modelPath);
}

} // namespace

CPageStatusWnd::CPageStatusWnd(CNodeViews* views, const CLogPanes* panes, QWidget* parent)
    : QDockWidget(Tr(TXT_CMD_PAGE_STATUS), parent), m_pViews(views), m_pPanes(panes)
{
    setObjectName(QStringLiteral("PageStatus"));
    setAllowedAreas(Qt::AllDockWidgetAreas);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel(Tr(TXT_PAGE_STATUS_FILTER), body);
    m_pFilter = new QComboBox(body);
    m_pFilter->setObjectName(QStringLiteral("stateFilter"));
    label->setBuddy(m_pFilter);
    m_pFilter->addItem(Tr(TXT_PAGE_STATUS_ALL), -1);
    for (int nState = 0; nState < STATE_COUNT; ++nState)
        m_pFilter->addItem(GetStateText(nState), nState);
    m_pOpen = new QPushButton(Tr(TXT_PAGE_STATUS_OPEN), body);
    m_pOpen->setObjectName(QStringLiteral("openButton"));
    bar->addWidget(label);
    bar->addWidget(m_pFilter);
    bar->addStretch(1);
    bar->addWidget(m_pOpen);
    layout->addLayout(bar);

    m_pList = new QTreeWidget(body);
    m_pList->setObjectName(QStringLiteral("pageList"));
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setHeaderLabels({Tr(TXT_PAGE_STATUS_COL_STATE), Tr(TXT_PAGE_STATUS_COL_PAGE),
                              Tr(TXT_PAGE_STATUS_COL_NODE)});
    m_pList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_pList);
    setWidget(body);

    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setSingleShot(true);
    m_pRefreshTimer->setInterval(0);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &CPageStatusWnd::RunScheduledRefresh);

    connect(m_pFilter, &QComboBox::currentIndexChanged, this, &CPageStatusWnd::ApplyFilter);
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row, int) { SelectRowNode(row); });
    connect(m_pList, &QTreeWidget::currentItemChanged, this, &CPageStatusWnd::UpdateOpenButton);
    connect(m_pOpen, &QPushButton::clicked, this, &CPageStatusWnd::OnOpen);
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool bVisible) {
        if (bVisible)
            ScheduleRefresh();
    });

    // Imports and generation change the states. The hub hears of them once
    // a command has finished, its dialog included. A chapter command that
    // changed its chapter says so as a subtree; a generation that wrote
    // nothing leaves every state as it was.
    if (m_pViews != nullptr) {
        connect(m_pViews, &CNodeViews::DocumentsGenerated, this, [this](bool bWroteNothing) {
            if (bWroteNothing)
                ScheduleRecordCheck();
            else
                ScheduleRefresh();
        });
        connect(m_pViews, &CNodeViews::TreeChanged, this, &CPageStatusWnd::ScheduleRefresh);
        connect(m_pViews, &CNodeViews::ProjectOpened, this, &CPageStatusWnd::ScheduleRefresh);
        connect(m_pViews, &CNodeViews::ProjectClosed, this, [this] {
            // The tree goes once the handlers return: nothing of it may stay.
            m_scan.Clear();
            m_vecChangedSubtrees.clear();
            m_pList->clear();
            ScheduleRefresh();
        });
        connect(m_pViews, &CNodeViews::SubtreeChanged, this,
                [this](CQuillmateDoc* doc, CContTreeNode* node) {
                    if (doc == GetCurrentDoc())
                        ScheduleSubtreeRefresh(node);
                    else
                        ScheduleRefresh();
                });
    }
    UpdateOpenButton();
}

QString CPageStatusWnd::GetStateText(int nState)
{
    static const char* const texts[STATE_COUNT] = {
        TXT_PAGE_STATE_NEW,    TXT_PAGE_STATE_CURRENT, TXT_PAGE_STATE_EDITED,
        TXT_PAGE_STATE_STALE,  TXT_PAGE_STATE_MISSING, TXT_PAGE_STATE_ORPHAN,
        TXT_PAGE_STATE_MANUAL, TXT_PAGE_STATE_BLOCKED,
    };
    return nState >= 0 && nState < STATE_COUNT ? Tr(texts[nState]) : QString();
}

void CPageStatusWnd::ScheduleRefresh()
{
    m_bRefreshAll = true;
    m_pRefreshTimer->start(0);
}

void CPageStatusWnd::ScheduleSubtreeRefresh(const CContTreeNode* node)
{
    m_vecChangedSubtrees.push_back(node);
    m_pRefreshTimer->start(0);
}

void CPageStatusWnd::ScheduleRecordCheck()
{
    m_bRecordCheck = true;
    m_pRefreshTimer->start(0);
}

void CPageStatusWnd::ShowStatus()
{
    show();
    raise();
    Refresh();
    // Beside the output bar it would get a sliver; its rows are paths.
    if (auto* main = qobject_cast<QMainWindow*>(parentWidget()); main != nullptr && !isFloating()) {
        // The columns fit their contents: the header is as long as the rows.
        const int nWanted = std::max(m_pList->header()->length() + 40, main->width() / 2);
        if (width() < nWanted)
            main->resizeDocks({this}, {std::min(nWanted, main->width() * 3 / 4)}, Qt::Horizontal);
    }
}

void CPageStatusWnd::Refresh()
{
    m_bRefreshAll = true;
    RunScheduledRefresh();
}

void CPageStatusWnd::RunScheduledRefresh()
{
    // A command that changes the states may still be under way: the node
    // dialog that will import, or an import or generation that lets the
    // event loop run between files. Their end schedules the refresh that
    // counts; one now would read a tree half done.
    if ((m_pPanes != nullptr && m_pPanes->IsInLongRun()) ||
        QApplication::activeModalWidget() != nullptr) {
        m_pRefreshTimer->start(REFRESH_RETRY_MS);
        return;
    }
    m_pRefreshTimer->stop();
    CQuillmateDoc* doc = GetCurrentDoc();
    // The pages are compared with what the project's generation writes.
    m_texts =
        doc != nullptr && doc->GetRoot() != nullptr ? CProjectPageTexts::For(*doc) : CPageTexts();
    m_scan.SetPageTexts(&m_texts);
    if (doc == nullptr || doc->GetRoot() == nullptr) {
        m_scan.Clear();
    } else if (!m_bRefreshAll && m_vecChangedSubtrees.size() == 1) {
        m_scan.ScanSubtree(*doc->GetRoot(), m_vecChangedSubtrees.front(), doc->GetDocFilesFolder());
    } else if (!m_bRefreshAll && m_vecChangedSubtrees.empty() && m_bRecordCheck) {
        m_scan.CheckRecord(*doc->GetRoot(), doc->GetDocFilesFolder());
    } else {
        m_scan.Scan(*doc->GetRoot(), doc->GetDocFilesFolder());
    }
    m_bRefreshAll = false;
    m_vecChangedSubtrees.clear();
    m_bRecordCheck = false;
    ShowRows();
}

void CPageStatusWnd::ShowRows()
{
    // Hidden, the window only keeps the contents tree's stale marks; its
    // rows are made when it is shown.
    const bool bRows = isVisible();
    m_pList->clear();
    std::set<const CContTreeNode*> stale;
    QList<QTreeWidgetItem*> items;
    for (const CPageStatus::SRow& row : m_scan.GetRows()) {
        if (!bRows) {
            if (row.nState == CPageStatus::STATE_STALE && row.pNode != nullptr)
                stale.insert(row.pNode);
            continue;
        }
        auto* item = new QTreeWidgetItem;
        item->setText(COL_STATE, GetStateText(row.nState));
        item->setText(COL_PAGE, PageText(row.strPath));
        item->setData(COL_STATE, STATE_ROLE, row.nState);
        item->setData(COL_STATE, NODE_ROLE,
                      QVariant::fromValue(reinterpret_cast<quintptr>(row.pNode)));
        if (row.pNode != nullptr)
            item->setText(COL_NODE, NodeText(*row.pNode));
        if (row.nState == CPageStatus::STATE_STALE) {
            if (row.pNode != nullptr)
                stale.insert(row.pNode);
            // What changed, or else the declaration lines then and now, as
            // the command line shows them.
            QStringList lines;
            for (const CPageChanges::SChange& change : row.vecChanges) {
                const QString line = FromGb(CPageChanges::FormatLine(change));
                lines.append(line);
                auto* child = new QTreeWidgetItem(item);
                child->setText(COL_PAGE, line);
                child->setToolTip(COL_PAGE, change.strWhat == "comment"
                                                ? FromGb(change.strOld) + QLatin1String("\n\n") +
                                                      FromGb(change.strNew)
                                                : line);
            }
            if (row.vecChanges.empty()) {
                for (const std::string& line : row.vecThen)
                    lines.append(QLatin1String("- ") + FromGb(line));
                for (const std::string& line : row.vecNow)
                    lines.append(QLatin1String("+ ") + FromGb(line));
            }
            for (int nCol : {COL_STATE, COL_PAGE, COL_NODE})
                item->setToolTip(nCol, lines.join(QLatin1Char('\n')));
        }
        items.append(item);
    }
    m_pList->addTopLevelItems(items);
    // The changes of a stale page stand open below it.
    for (QTreeWidgetItem* item : items) {
        if (item->childCount() > 0)
            item->setExpanded(true);
    }
    if (m_pViews != nullptr)
        emit m_pViews->StaleNodesChanged(stale);
    ApplyFilter();
}

void CPageStatusWnd::SetFilter(int nState)
{
    const int nIndex = m_pFilter->findData(nState);
    m_pFilter->setCurrentIndex(nIndex < 0 ? 0 : nIndex);
}

int CPageStatusWnd::GetFilter() const
{
    return m_pFilter->currentData().toInt();
}

void CPageStatusWnd::ApplyFilter()
{
    const int nFilter = GetFilter();
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_pList->topLevelItem(i);
        row->setHidden(nFilter >= 0 && row->data(COL_STATE, STATE_ROLE).toInt() != nFilter);
    }
    UpdateOpenButton();
}

const CContTreeNode* CPageStatusWnd::GetRowNode(const QTreeWidgetItem* row)
{
    if (row == nullptr)
        return nullptr;
    return reinterpret_cast<const CContTreeNode*>(
        row->data(COL_STATE, NODE_ROLE).value<quintptr>());
}

void CPageStatusWnd::UpdateOpenButton()
{
    const QTreeWidgetItem* row = m_pList->currentItem();
    m_pOpen->setEnabled(row != nullptr && !row->isHidden() && GetRowNode(row) != nullptr);
}

bool CPageStatusWnd::SelectRowNode(const QTreeWidgetItem* row)
{
    return RevealRowNode(row, false);
}

void CPageStatusWnd::OnOpen()
{
    RevealRowNode(m_pList->currentItem(), true);
}

bool CPageStatusWnd::RevealRowNode(const QTreeWidgetItem* row, bool bEdit)
{
    const CContTreeNode* node = GetRowNode(row);
    if (m_pViews == nullptr || node == nullptr)
        return false;
    // The node is only compared, never read: the row may outlive it until
    // the next refresh.
    emit m_pViews->NodeRevealRequested(node, bEdit);
    return true;
}
