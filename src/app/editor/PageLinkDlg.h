#pragma once

#include <string>

#include <QDialog>

class CContTreeNode;
class CQuillmateDoc;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Chooses the page of the book a link goes to: from the contents (the tree
// of the open project, the home page at its top) or from the index (its
// keywords, narrowed by what is typed above them). Only a node with a page
// can be chosen.
class CPageLinkDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPageLinkDlg(const CQuillmateDoc& doc, QWidget* parent = nullptr);

    // The chosen page (full model path) and the name it is shown under;
    // empty while none is chosen.
    const std::string& GetPage() const { return m_strPage; }
    const QString& GetName() const { return m_strName; }

    QTreeWidget* GetContents() const { return m_pContents; }
    QListWidget* GetIndex() const { return m_pIndex; }
    QLineEdit* GetIndexFilter() const { return m_pFilter; }

private:
    void AddNode(const CContTreeNode& node, QTreeWidgetItem* parent);
    void OnFilter(const QString& text);
    void Choose(const QByteArray& page, const QString& name);

    const CQuillmateDoc& m_doc;
    QTabWidget* m_pTabs;
    QTreeWidget* m_pContents;
    QLineEdit* m_pFilter;
    QListWidget* m_pIndex;
    QPushButton* m_pOk;
    std::string m_strPage;
    QString m_strName;
};
