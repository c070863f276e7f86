#include "PageLinkDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "GbText.h"
#include "helpfiles/BookPages.h"
#include "helpfiles/StarterPage.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"
#include "project/QuillmateDoc.h"

namespace {

// The page's model path (GB2312 bytes; empty for a node without a page).
constexpr int PAGE_ROLE = Qt::UserRole;

bool HasPage(const CContTreeNode& node)
{
    if (node.GetDocFile().empty())
        return false;
    return node.GetKind() != NODE_KIND_FUNCTION ||
           !static_cast<const CContTreeNodeFunction&>(node).GetDeclarations().empty();
}

QByteArray Bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CPageLinkDlg::CPageLinkDlg(const CQuillmateDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_pTabs(new QTabWidget(this)),
      m_pContents(new QTreeWidget(this)), m_pFilter(new QLineEdit(this)),
      m_pIndex(new QListWidget(this))
{
    setObjectName(QStringLiteral("PageLinkDlg"));
    setWindowTitle(tr("插入链接"));
    m_pContents->setObjectName(QStringLiteral("linkContents"));
    m_pFilter->setObjectName(QStringLiteral("linkIndexFilter"));
    m_pIndex->setObjectName(QStringLiteral("linkIndex"));
    m_pContents->setHeaderHidden(true);
    m_pFilter->setPlaceholderText(tr("键入要找的关键字"));
    m_pFilter->setClearButtonEnabled(true);

    auto* home = new QTreeWidgetItem(m_pContents, {tr("首页")});
    home->setData(0, PAGE_ROLE, Bytes(CStarterPage::GetPath(doc)));
    if (const CContTreeNodeManual* root = doc.GetRoot(); root != nullptr) {
        for (const CContTreeNode::NodePtr& child : root->GetChildren())
            AddNode(*child, nullptr);
    }
    for (int i = 0; i < m_pContents->topLevelItemCount(); ++i)
        m_pContents->topLevelItem(i)->setExpanded(true);

    for (const CBookPages::SEntry& entry : CBookPages::GetIndex(doc)) {
        const QString keyword = FromGb(entry.strKeyword);
        const QString name = FromGb(entry.strName);
        auto* item = new QListWidgetItem(
            keyword == name ? keyword : QStringLiteral("%1 (%2)").arg(keyword, name), m_pIndex);
        item->setData(PAGE_ROLE, Bytes(entry.strPage));
        item->setData(PAGE_ROLE + 1, name);
    }

    auto* indexPage = new QWidget(this);
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexLayout->addWidget(m_pFilter);
    indexLayout->addWidget(m_pIndex);
    m_pTabs->addTab(m_pContents, tr("目录"));
    m_pTabs->addTab(indexPage, tr("索引"));

    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    m_pOk->setObjectName(QStringLiteral("okButton"));
    m_pOk->setEnabled(false);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
    resize(QSize(420, 480));

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pFilter, &QLineEdit::textChanged, this, &CPageLinkDlg::OnFilter);
    connect(m_pContents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item != nullptr)
            Choose(item->data(0, PAGE_ROLE).toByteArray(), item->text(0));
    });
    connect(m_pIndex, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item != nullptr)
            Choose(item->data(PAGE_ROLE).toByteArray(), item->data(PAGE_ROLE + 1).toString());
    });
    auto acceptChosen = [this] {
        if (m_pOk->isEnabled())
            accept();
    };
    connect(m_pContents, &QTreeWidget::itemDoubleClicked, this, acceptChosen);
    connect(m_pIndex, &QListWidget::itemDoubleClicked, this, acceptChosen);
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int nTab) {
        if (nTab == 1)
            m_pFilter->setFocus();
        m_strPage.clear();
        m_strName.clear();
        m_pOk->setEnabled(false);
        if (nTab == 0 && m_pContents->currentItem() != nullptr)
            Choose(m_pContents->currentItem()->data(0, PAGE_ROLE).toByteArray(),
                   m_pContents->currentItem()->text(0));
        if (nTab == 1 && m_pIndex->currentItem() != nullptr)
            Choose(m_pIndex->currentItem()->data(PAGE_ROLE).toByteArray(),
                   m_pIndex->currentItem()->data(PAGE_ROLE + 1).toString());
    });
}

void CPageLinkDlg::AddNode(const CContTreeNode& node, QTreeWidgetItem* parent)
{
    const QString name =
        FromGb(node.GetKind() == NODE_KIND_MANUAL ? node.GetTitle() : node.GetDisplayName());
    auto* item = parent == nullptr ? new QTreeWidgetItem(m_pContents, {name})
                                   : new QTreeWidgetItem(parent, {name});
    if (HasPage(node))
        item->setData(0, PAGE_ROLE, Bytes(node.GetTargetPath(m_doc.GetDocFilesFolder())));
    else
        item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
    for (const CContTreeNode::NodePtr& child : node.GetChildren())
        AddNode(*child, item);
}

void CPageLinkDlg::OnFilter(const QString& text)
{
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < m_pIndex->count(); ++i) {
        QListWidgetItem* item = m_pIndex->item(i);
        const bool bShown = item->text().startsWith(text, Qt::CaseInsensitive);
        item->setHidden(!bShown);
        if (bShown && first == nullptr)
            first = item;
    }
    if (first != nullptr)
        m_pIndex->setCurrentItem(first);
}

void CPageLinkDlg::Choose(const QByteArray& page, const QString& name)
{
    m_strPage = page.toStdString();
    m_strName = name;
    m_pOk->setEnabled(!m_strPage.empty());
}
