#pragma once

#include <string>
#include <vector>

#include <QDialog>
#include <QStringList>

class CContTreeNode;
class CContTreeNodeManual;
class CQuillmateDoc;
struct CSourceFileEntry;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;

// Edits a chapter node: its title, its page, its source files and, when a
// chapter is inserted, whether it goes to the top level. Files may be added
// with the file dialog or dropped from the desktop onto the list.
class CNodePropertyDlg : public QDialog
{
    Q_OBJECT

public:
    enum
    {
        MODE_INSERT,
        MODE_EDIT,
    };

    explicit CNodePropertyDlg(QWidget* parent = nullptr);

    // The top-level choice as it was when OK was last pressed.
    bool GetTopLevel() const { return s_bTopLevel; }

    // Adds native file paths as "浏览" does: relative to the source root when
    // inside it, no row twice (letter case ignored).
    void AddSourceFiles(const QStringList& nativePaths);
    // The rows as they are shown (native paths).
    QStringList GetFileRows() const;

    // Inputs, set before the dialog runs.
    CContTreeNodeManual* m_pNode = nullptr;
    CContTreeNode* m_pExisting = nullptr;
    CContTreeNode* m_pParent = nullptr;
    CContTreeNode* m_pRoot = nullptr;
    CQuillmateDoc* m_pDoc = nullptr;
    int m_nMode = MODE_INSERT;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void InitDialog();
    // Widens the file column to the longest row: measured once per row here,
    // where a column sized to its contents measures every row at each layout.
    void FitFileColumn();
    void OnChooseDocument();
    // A new page for the chapter: a Save dialog that takes a name not used
    // yet; the page is written from the starter frame when OK is pressed.
    void OnNewDocument();
    // Writes the new page chosen with OnNewDocument when the page field
    // still names it and nothing is there yet; false after telling why not.
    bool WriteNewDocument(const std::string& document);
    void OnBrowseSources();
    void OnRemoveSources();
    bool IsOverFileList(const QPoint& pos) const;
    // The page field in the model's form; false when it has no GB2312 form.
    bool GetDocumentField(std::string& document) const;
    // The rows as the chapter will list them, every entry included.
    std::vector<CSourceFileEntry> GetFileEntries() const;

    // Shared by every instance, as the title and page are reloaded from the
    // node each time, while the top-level choice outlives the dialog.
    static std::string s_strTitle;
    static std::string s_strDocument;
    static bool s_bTopLevel;

    QLineEdit* m_pTitleEdit;
    QCheckBox* m_pTopLevelCheck;
    QLineEdit* m_pDocumentEdit;
    QTreeWidget* m_pFileList;
    QComboBox* m_pTemplateCombo;
    bool m_bInitialized = false;
    // The page OnNewDocument chose (full model path), not written yet.
    std::string m_strNewPage;
};
