#pragma once

#include <functional>
#include <string>

#include <QList>
#include <QPointer>
#include <QWidget>

class CPageFindBar;
class CQuillmateDoc;
class QAction;
class QLabel;
class QMdiArea;
class QPlainTextEdit;
class QTabWidget;
class QTextBrowser;
class QTimer;

// The page editor: the HTML source of one page (a node's page) with syntax
// colours, and beside it a preview that follows the text. Saving writes the
// page as GB2312 with CR LF line ends in one step (SavePageSource); text
// that GB2312 cannot hold is refused, naming the characters. A saved page is
// newer than its generation record, so page tracking takes it for the
// author's. Closing with unsaved edits asks first.
class CPageEditorWnd : public QWidget
{
    Q_OBJECT

public:
    // `winPath` is the page's model path; `title` names it in the caption.
    CPageEditorWnd(std::string winPath, const QString& title, QWidget* parent = nullptr);

    // Reads the page; a page that does not exist yet starts from a small
    // template (and counts as unsaved). False after telling the user why
    // the page cannot be read.
    bool Load();
    // Saves; false (after telling the user) when refused or not written.
    bool Save();
    bool IsModified() const;
    const std::string& GetPath() const { return m_strPath; }

    QPlainTextEdit* GetEditor() const { return m_pEditor; }
    QTextBrowser* GetPreview() const { return m_pPreview; }
    // Shows the text in the preview now instead of after the typing pause.
    void UpdatePreview();

    // Beside the preview, read-only: the page generation would write now
    // (CProjectPageTexts::WouldWrite), from which the author carries changes
    // of the declarations and comments over by hand.
    void SetGeneratedText(const QString& text);
    // The read-only view of that page; null until it was given.
    QPlainTextEdit* GetGenerated() const { return m_pGenerated; }
    QTabWidget* GetSideTabs() const { return m_pSideTabs; }

    // Where Insert Link finds the open project's book (its contents and
    // index); null from it, or none given, leaves the link command off.
    void SetBook(std::function<const CQuillmateDoc*()> book);
    // Puts a link to the page `targetPage` (full model path) at the cursor,
    // relative to this page, around the selected text or else `name`.
    void InsertLink(const std::string& targetPage, const QString& name);
    // Copies the picture at the native path into this page's folder
    // (CPictureCopy) and puts it at the cursor; false after telling the
    // user why not.
    bool InsertPicture(const QString& nativePath);
    // Selects the hit of `text` at character `column` of line `line` (from
    // 1) and puts the text into the find bar, which marks it in the preview.
    void GoToHit(int line, int column, const QString& text, bool bMatchCase);
    // Marks every place of the text in the preview, as the viewer marks its
    // search hits; an empty text takes the marks away.
    void HighlightInPreview(const QString& text, bool bMatchCase);
    CPageFindBar* GetFindBar() const { return m_pFindBar; }
    QAction* GetLinkAction() const { return m_pLinkAction; }

    // The characters of `text` that GB2312 cannot hold, each once, in order.
    static QString FindNonGbCharacters(const QString& text);

    // The editor window of the page in the document area (made and loaded
    // when none is), activated; null when the page cannot be read.
    static CPageEditorWnd* OpenPage(QMdiArea* area, const std::string& winPath,
                                    const QString& title);
    // The editor of the area's active window, or null.
    static CPageEditorWnd* GetActiveEditor(QMdiArea* area);
    // Asks about every editor with unsaved edits; false when the user
    // cancels (nothing is closed then). An editor whose edits the user
    // chose not to save keeps them, and its mark, until it closes; it closes
    // without asking again. Such editors are added to `pDiscarded`, for
    // KeepEdits should the close not happen after all; a cancel here keeps
    // them itself and activates the window that was active before.
    static bool SaveAllModified(QMdiArea* area,
                                QList<QPointer<CPageEditorWnd>>* pDiscarded = nullptr);
    // Saves every editor with unsaved edits; false at the first that fails.
    static bool SaveAll(QMdiArea* area);
    static bool IsAnyModified(QMdiArea* area);
    // The editors ask about their edits again when closed.
    static void KeepEdits(const QList<QPointer<CPageEditorWnd>>& editors);

    // Whether a double-click in the contents tree opens the page here
    // instead of the node's list window (Preferences; settings store).
    static bool IsDoubleClickEdit();
    static void SetDoubleClickEdit(bool bEdit);

signals:
    void Saved(const std::string& winPath);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum EAnswer
    {
        ANSWER_SAVED,
        ANSWER_DISCARD,
        ANSWER_CANCEL,
    };
    // Asks whether to save unsaved edits, and saves them on yes; a failed
    // save counts as a cancel.
    EAnswer AskToSave();
    // Saves, discards or cancels unsaved edits; false on cancel.
    bool MaybeSave();
    void UpdateCaption();
    void OnInsertLink();
    void OnInsertPicture();
    void UpdateLinkAction();

    std::string m_strPath;
    QString m_strTitle;
    QPlainTextEdit* m_pEditor;
    QTextBrowser* m_pPreview;
    QTabWidget* m_pSideTabs;
    QPlainTextEdit* m_pGenerated = nullptr;
    QLabel* m_pPathLabel;
    QTimer* m_pPreviewTimer;
    CPageFindBar* m_pFindBar;
    QAction* m_pLinkAction;
    std::function<const CQuillmateDoc*()> m_book;
    QString m_strHighlight;
    bool m_bHighlightMatchCase = false;
    // The user chose not to save the edits: a close goes ahead unasked.
    bool m_bDiscardOnClose = false;
};
