#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QMainWindow>
#include <QStringList>
#include <QUrl>

#include "book/BookSearch.h"
#include "book/SitemapEntry.h"

class CHelpBook;
class CHelpBrowser;
class CHelpContentsModel;
class CHelpIndexModel;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QSplitter;
class QTabWidget;
class QTreeView;

// The help viewer: one help book (a .chm, or a project's uncompiled help
// folder) with its contents tree, its keyword index filtered as the user
// types, a full-text search over its pages, and the page pane with back,
// forward and home. Its size and position, and the width of the navigation
// pane, are kept in the settings store ("HelpViewer").
class CHelpViewerWnd : public QMainWindow
{
    Q_OBJECT

public:
    explicit CHelpViewerWnd(QWidget* parent = nullptr);
    ~CHelpViewerWnd() override;

    // Opens the book at the native path (a .chm file or a help folder) and
    // shows its default topic; false with `error` set when it cannot be read.
    bool OpenBook(const QString& nativePath, QString* error = nullptr);
    // Reads the book again from its path, staying on the page shown when it
    // still exists.
    bool Reload();
    const QString& GetBookPath() const { return m_strBookPath; }
    const CHelpBook* GetBook() const { return m_pBook.get(); }

    // The window showing the book at the native path (made when none is),
    // raised; null after telling the user why the book cannot be shown.
    static CHelpViewerWnd* ShowBook(const QString& nativePath, QWidget* parent);
    // Reloads the window that shows the book at the native path, if any.
    static void RefreshBook(const QString& nativePath);
    static CHelpViewerWnd* FindWindow(const QString& nativePath);
    // A compiled help book by its name (".chm").
    static bool IsHelpBookFile(const QString& path);

    // Shows a page named as the sitemaps name it (GB2312).
    void ShowPage(std::string_view gbLocal);
    void GoHome();
    // Keeps the index entries whose keyword contains `text` and selects the
    // first (one starting with it when there is one).
    void FilterIndex(const QString& text);
    // Lists the pages that hold every word of `words`, those holding them
    // most often first, with their count above; returns the count. A page
    // opened from the list shows the words marked.
    int Search(const QString& words);

    CHelpBrowser* GetBrowser() const { return m_pBrowser; }
    QTreeView* GetContentsTree() const { return m_pContents; }
    QLineEdit* GetIndexEdit() const { return m_pIndexEdit; }
    QListView* GetIndexList() const { return m_pIndexList; }
    QLineEdit* GetSearchEdit() const { return m_pSearchEdit; }
    QListWidget* GetSearchResults() const { return m_pSearchResults; }
    QLabel* GetSearchCount() const { return m_pSearchCount; }
    // The book's page path shown now (GB2312), or empty.
    std::string GetCurrentPage() const;
    // What is damaged in the book shown, a line each; empty for a whole book.
    QString GetDamageText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateWidgets();
    void ShowBookLists();
    void ShowDamage();
    void OnSearchResultActivated(QListWidgetItem* item);
    void KeepInsideScreen();
    void OnContentsActivated(const QModelIndex& index);
    void OnIndexActivated(const QModelIndex& index);
    void OnSourceChanged(const QUrl& url);
    void LoadPlacement();
    void SavePlacement();
    void UpdateTitle();

    std::shared_ptr<CHelpBook> m_pBook;
    QString m_strBookPath;
    // The book's pages (path, title) and their words, taken at the first
    // search.
    std::vector<std::pair<std::string, QString>> m_searchPages;
    std::unique_ptr<CBookSearch> m_pSearch;

    QSplitter* m_pSplitter = nullptr;
    QTabWidget* m_pTabs = nullptr;
    QTreeView* m_pContents = nullptr;
    CHelpContentsModel* m_pContentsModel = nullptr;
    QLineEdit* m_pIndexEdit = nullptr;
    QListView* m_pIndexList = nullptr;
    CHelpIndexModel* m_pIndexModel = nullptr;
    QLineEdit* m_pSearchEdit = nullptr;
    QListWidget* m_pSearchResults = nullptr;
    QLabel* m_pSearchCount = nullptr;
    QStringList m_searchWords;
    CHelpBrowser* m_pBrowser = nullptr;
    QLabel* m_pDamageLabel = nullptr;
};
