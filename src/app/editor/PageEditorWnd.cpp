#include "PageEditorWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "AppSettings.h"
#include "GbText.h"
#include "HelpPageText.h"
#include "HtmlHighlighter.h"
#include "PageFindBar.h"
#include "PageLinkDlg.h"
#include "model/PageHref.h"
#include "platform/FileSystem.h"
#include "project/PageSource.h"
#include "project/PictureCopy.h"

namespace {

constexpr const char* SETTINGS_SECTION = "Settings";
constexpr const char* DOUBLE_CLICK_ENTRY = "DoubleClickEditsPage";
constexpr int PREVIEW_DELAY_MS = 400;

QString PageTemplate(const QString& title)
{
    QString escaped = title.toHtmlEscaped();
    return QStringLiteral("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                          "charset=gb2312\">\n<title>%1</title>\n</head>\n<body>\n<h1>%1</h1>\n"
                          "<p></p>\n</body>\n</html>\n")
        .arg(escaped);
}

} // namespace

CPageEditorWnd::CPageEditorWnd(std::string winPath, const QString& title, QWidget* parent)
    : QWidget(parent), m_strPath(std::move(winPath)), m_strTitle(title),
      m_pEditor(new QPlainTextEdit(this)), m_pPreview(new QTextBrowser(this)),
      m_pSideTabs(new QTabWidget(this)), m_pPathLabel(new QLabel(this)),
      m_pPreviewTimer(new QTimer(this)), m_pFindBar(new CPageFindBar(m_pEditor, this)),
      m_pLinkAction(nullptr)
{
    setObjectName(QStringLiteral("PageEditor"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* bar = new QToolBar(this);
    QAction* save =
        bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("保存页面"));
    save->setObjectName(QStringLiteral("savePageAction"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addSeparator();
    m_pLinkAction = bar->addAction(tr("插入链接..."));
    m_pLinkAction->setObjectName(QStringLiteral("insertLinkAction"));
    m_pLinkAction->setToolTip(tr("插入到本书另一个页面的链接（从目录或索引中选择）"));
    QAction* picture = bar->addAction(tr("插入图片..."));
    picture->setObjectName(QStringLiteral("insertPictureAction"));
    picture->setToolTip(tr("把图片复制到页面所在的文件夹并插入"));
    QAction* find = bar->addAction(tr("查找"));
    find->setObjectName(QStringLiteral("findAction"));
    find->setToolTip(tr("在页面中查找 (Ctrl+F)"));
    QAction* replace = bar->addAction(tr("替换"));
    replace->setObjectName(QStringLiteral("replaceAction"));
    replace->setToolTip(tr("在页面中查找并替换 (Ctrl+H)"));
    bar->addSeparator();
    bar->addWidget(m_pPathLabel);
    m_pPathLabel->setText(NativeFromModel(m_strPath));
    m_pPathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_pEditor->setObjectName(QStringLiteral("PageSource"));
    m_pEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFamilies({QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Monospace")});
    m_pEditor->setFont(mono);
    new CHtmlHighlighter(m_pEditor->document());

    m_pPreview->setObjectName(QStringLiteral("PagePreview"));
    m_pPreview->setOpenLinks(false);

    m_pSideTabs->setObjectName(QStringLiteral("PageSideTabs"));
    m_pSideTabs->addTab(m_pPreview, tr("预览"));
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_pEditor);
    splitter->addWidget(m_pSideTabs);
    splitter->setSizes({500, 400});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(splitter);
    layout->addWidget(m_pFindBar);

    // The keys belong to the editor window, whichever of its parts has the
    // focus, and never reach the main window's own Ctrl+F or Ctrl+H.
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    findKey->setContext(Qt::WidgetWithChildrenShortcut);
    auto* replaceKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    replaceKey->setContext(Qt::WidgetWithChildrenShortcut);
    auto* nextKey = new QShortcut(QKeySequence::FindNext, this);
    nextKey->setContext(Qt::WidgetWithChildrenShortcut);
    auto* previousKey = new QShortcut(QKeySequence::FindPrevious, this);
    previousKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(findKey, &QShortcut::activated, this, [this] { m_pFindBar->Open(false); });
    connect(replaceKey, &QShortcut::activated, this, [this] { m_pFindBar->Open(true); });
    connect(nextKey, &QShortcut::activated, this, [this] { m_pFindBar->FindNext(); });
    connect(previousKey, &QShortcut::activated, this, [this] { m_pFindBar->FindNext(true); });
    connect(find, &QAction::triggered, this, [this] { m_pFindBar->Open(false); });
    connect(replace, &QAction::triggered, this, [this] { m_pFindBar->Open(true); });
    connect(m_pFindBar, &CPageFindBar::SearchChanged, this, &CPageEditorWnd::HighlightInPreview);
    connect(m_pLinkAction, &QAction::triggered, this, &CPageEditorWnd::OnInsertLink);
    connect(picture, &QAction::triggered, this, &CPageEditorWnd::OnInsertPicture);
    UpdateLinkAction();

    m_pPreviewTimer->setSingleShot(true);
    m_pPreviewTimer->setInterval(PREVIEW_DELAY_MS);
    connect(m_pPreviewTimer, &QTimer::timeout, this, &CPageEditorWnd::UpdatePreview);
    connect(m_pEditor, &QPlainTextEdit::textChanged, m_pPreviewTimer,
            static_cast<void (QTimer::*)()>(&QTimer::start));
    connect(m_pEditor->document(), &QTextDocument::modificationChanged, this,
            &CPageEditorWnd::UpdateCaption);
    connect(save, &QAction::triggered, this, &CPageEditorWnd::Save);
    UpdateCaption();
}

bool CPageEditorWnd::Load()
{
    std::string gbText;
    bool bNew = false;
    if (!ReadPageSource(m_strPath, gbText)) {
        if (PathExists(m_strPath)) {
            QMessageBox::warning(this, QStringLiteral("Quillmate"),
                                 tr("无法读取页面 %1。").arg(NativeFromModel(m_strPath)));
            return false;
        }
        bNew = true;
    }
    const QString text = bNew ? PageTemplate(m_strTitle)
                              : CHelpPageText::Decode(QByteArray(
                                    gbText.data(), static_cast<qsizetype>(gbText.size())));
    m_pEditor->setPlainText(text);
    m_pEditor->document()->setModified(bNew);
    UpdatePreview();
    UpdateCaption();
    return true;
}

void CPageEditorWnd::SetGeneratedText(const QString& text)
{
    if (m_pGenerated == nullptr) {
        m_pGenerated = new QPlainTextEdit(this);
        m_pGenerated->setObjectName(QStringLiteral("GeneratedPage"));
        m_pGenerated->setReadOnly(true);
        m_pGenerated->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_pGenerated->setFont(m_pEditor->font());
        new CHtmlHighlighter(m_pGenerated->document());
        m_pSideTabs->addTab(m_pGenerated, tr("生成器现在写的页面"));
    }
    if (m_pGenerated->toPlainText() != text)
        m_pGenerated->setPlainText(text);
}

bool CPageEditorWnd::IsModified() const
{
    return m_pEditor->document()->isModified();
}

QString CPageEditorWnd::FindNonGbCharacters(const QString& text)
{
    QString found;
    std::string gb;
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        // A character outside the basic plane is a surrogate pair.
        QString character(*it);
        if (it->isHighSurrogate() && it + 1 != text.cend())
            character += *++it;
        if (!found.contains(character) && !ToGb(character, gb))
            found += character;
    }
    return found;
}

bool CPageEditorWnd::Save()
{
    const QString text = m_pEditor->toPlainText();
    std::string gbText;
    if (!ToGb(text, gbText)) {
        const QString found = FindNonGbCharacters(text);
        QString shown;
        for (const QChar* c = found.constData(); !c->isNull(); ++c) {
            if (!shown.isEmpty() && !c->isLowSurrogate())
                shown += QStringLiteral("、");
            shown += *c;
        }
        QMessageBox::warning(this, QStringLiteral("Quillmate"),
                             tr("页面没有保存：GB2312 不能表示这些字符：%1\n"
                                "请删除或替换它们，或者写成字符引用（例如 &#8364;）。")
                                 .arg(shown));
        return false;
    }
    std::string error;
    if (!SavePageSource(m_strPath, gbText, error)) {
        QMessageBox::warning(this, QStringLiteral("Quillmate"),
                             tr("无法保存页面 %1：%2")
                                 .arg(NativeFromModel(m_strPath), QString::fromStdString(error)));
        return false;
    }
    m_pEditor->document()->setModified(false);
    UpdateCaption();
    emit Saved(m_strPath);
    return true;
}

void CPageEditorWnd::UpdatePreview()
{
    m_pPreviewTimer->stop();
    const QString folder = QFileInfo(NativeFromModel(m_strPath)).absolutePath();
    m_pPreview->document()->setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    m_pPreview->setSearchPaths({folder});
    const int nScroll = m_pPreview->verticalScrollBar()->value();
    m_pPreview->setHtml(m_pEditor->toPlainText());
    HighlightInPreview(m_strHighlight, m_bHighlightMatchCase);
    m_pPreview->verticalScrollBar()->setValue(nScroll);
}

void CPageEditorWnd::HighlightInPreview(const QString& text, bool bMatchCase)
{
    m_strHighlight = text;
    m_bHighlightMatchCase = bMatchCase;
    QList<QTextEdit::ExtraSelection> marks;
    if (!text.isEmpty()) {
        QTextDocument* document = m_pPreview->document();
        const QTextDocument::FindFlags flags =
            bMatchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(0xFF, 0xE0, 0x40));
        mark.format.setForeground(Qt::black);
        for (QTextCursor found = document->find(text, 0, flags); !found.isNull();
             found = document->find(text, found, flags)) {
            mark.cursor = found;
            marks.append(mark);
        }
    }
    m_pPreview->setExtraSelections(marks);
}

void CPageEditorWnd::SetBook(std::function<const CQuillmateDoc*()> book)
{
    m_book = std::move(book);
    UpdateLinkAction();
}

void CPageEditorWnd::UpdateLinkAction()
{
    m_pLinkAction->setEnabled(m_book != nullptr);
}

void CPageEditorWnd::OnInsertLink()
{
    const CQuillmateDoc* doc = m_book ? m_book() : nullptr;
    if (doc == nullptr) {
        QMessageBox::information(
            this, QStringLiteral("Quillmate"),
            tr("链接只能指向打开的工程中的页面：请先打开这个页面所属的工程。"));
        return;
    }
    CPageLinkDlg dialog(*doc, this);
    if (dialog.exec() == QDialog::Accepted && !dialog.GetPage().empty())
        InsertLink(dialog.GetPage(), dialog.GetName());
}

void CPageEditorWnd::InsertLink(const std::string& targetPage, const QString& name)
{
    const QString href = FromGb(CPageHref::Between(m_strPath, targetPage));
    QTextCursor cursor = m_pEditor->textCursor();
    const QString selected = cursor.selectedText();
    // A selection is the author's markup already; a name is plain text.
    const QString text = selected.isEmpty() ? name.toHtmlEscaped() : selected;
    cursor.insertText(QStringLiteral("<a href=\"%1\">%2</a>").arg(href, text));
    m_pEditor->setTextCursor(cursor);
    m_pEditor->setFocus();
}

void CPageEditorWnd::OnInsertPicture()
{
    const QString folder = QFileInfo(NativeFromModel(m_strPath)).absolutePath();
    const QString path =
        QFileDialog::getOpenFileName(this, tr("插入图片"), folder,
                                     tr("图片 (*.png *.gif *.jpg *.jpeg *.bmp *.svg)") +
                                         QStringLiteral(";;") + tr("所有文件 (*)"));
    if (!path.isEmpty())
        InsertPicture(path);
}

bool CPageEditorWnd::InsertPicture(const QString& nativePath)
{
    std::string source;
    if (!ModelFromNative(nativePath, source)) {
        QMessageBox::warning(this, QStringLiteral("Quillmate"),
                             tr("无法插入图片 %1：文件名不能用 GB2312 表示。").arg(nativePath));
        return false;
    }
    const std::size_t slash = m_strPath.rfind('\\');
    const std::string folder =
        slash == std::string::npos ? std::string() : m_strPath.substr(0, slash);
    std::string fileName;
    std::string error;
    if (!CPictureCopy::IntoFolder(source, folder, fileName, error)) {
        QMessageBox::warning(this, QStringLiteral("Quillmate"),
                             tr("无法插入图片 %1：%2").arg(nativePath, FromGb(error)));
        return false;
    }
    QTextCursor cursor = m_pEditor->textCursor();
    cursor.insertText(
        QStringLiteral("<img src=\"%1\" alt=\"\">").arg(FromGb(CPageHref::Escape(fileName))));
    m_pEditor->setTextCursor(cursor);
    m_pEditor->setFocus();
    UpdatePreview();
    return true;
}

void CPageEditorWnd::GoToHit(int line, int column, const QString& text, bool bMatchCase)
{
    const QTextBlock block = m_pEditor->document()->findBlockByNumber(line - 1);
    if (block.isValid()) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + std::min(column, block.length() - 1));
        cursor.setPosition(std::min(cursor.position() + static_cast<int>(text.size()),
                                    m_pEditor->document()->characterCount() - 1),
                           QTextCursor::KeepAnchor);
        m_pEditor->setTextCursor(cursor);
        m_pEditor->centerCursor();
    }
    m_pFindBar->SetFindText(text);
    m_pFindBar->SetMatchCase(bMatchCase);
    m_pFindBar->show();
    HighlightInPreview(text, bMatchCase);
    m_pEditor->setFocus();
}

void CPageEditorWnd::UpdateCaption()
{
    const QString name = QFileInfo(NativeFromModel(m_strPath)).fileName();
    setWindowTitle(
        tr("编辑页面 - %1%2").arg(name, IsModified() ? QStringLiteral(" *") : QString()));
}

bool CPageEditorWnd::MaybeSave()
{
    const EAnswer answer = AskToSave();
    if (answer == ANSWER_DISCARD)
        m_pEditor->document()->setModified(false);
    return answer != ANSWER_CANCEL;
}

CPageEditorWnd::EAnswer CPageEditorWnd::AskToSave()
{
    if (!IsModified())
        return ANSWER_SAVED;
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("Quillmate"),
        tr("页面 %1 已经修改。是否保存？").arg(QFileInfo(NativeFromModel(m_strPath)).fileName()),
        QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("AskToSavePage"));
    QPushButton* yes = box.addButton(tr("保存"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("不保存"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(tr("取消"), QMessageBox::RejectRole);
    yes->setObjectName(QStringLiteral("yesButton"));
    no->setObjectName(QStringLiteral("noButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Save() ? ANSWER_SAVED : ANSWER_CANCEL;
    return box.clickedButton() == no ? ANSWER_DISCARD : ANSWER_CANCEL;
}

void CPageEditorWnd::closeEvent(QCloseEvent* event)
{
    if (!m_bDiscardOnClose && !MaybeSave()) {
        event->ignore();
        return;
    }
    event->accept();
}

CPageEditorWnd* CPageEditorWnd::OpenPage(QMdiArea* area, const std::string& winPath,
                                         const QString& title)
{
    for (QMdiSubWindow* window : area->subWindowList()) {
        auto* editor = qobject_cast<CPageEditorWnd*>(window->widget());
        if (editor != nullptr && editor->GetPath() == winPath) {
            window->show();
            area->setActiveSubWindow(window);
            return editor;
        }
    }
    auto* editor = new CPageEditorWnd(winPath, title);
    if (!editor->Load()) {
        delete editor;
        return nullptr;
    }
    QMdiSubWindow* window = area->addSubWindow(editor);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(area->viewport()->size() * 0.9);
    window->show();
    area->setActiveSubWindow(window);
    editor->m_pEditor->setFocus();
    return editor;
}

CPageEditorWnd* CPageEditorWnd::GetActiveEditor(QMdiArea* area)
{
    if (area == nullptr)
        return nullptr;
    // A message box over the editor (a refused save) leaves the area with
    // no active window until the next click, while the editor keeps the
    // keyboard: the current window is still the one the author works in.
    QMdiSubWindow* window = area->activeSubWindow();
    if (window == nullptr)
        window = area->currentSubWindow();
    return window != nullptr ? qobject_cast<CPageEditorWnd*>(window->widget()) : nullptr;
}

bool CPageEditorWnd::SaveAllModified(QMdiArea* area, QList<QPointer<CPageEditorWnd>>* pDiscarded)
{
    const QPointer<QMdiSubWindow> active = area->activeSubWindow();
    QList<QPointer<CPageEditorWnd>> discarded;
    for (QMdiSubWindow* window : area->subWindowList()) {
        auto* editor = qobject_cast<CPageEditorWnd*>(window->widget());
        if (editor == nullptr || !editor->IsModified() || editor->m_bDiscardOnClose)
            continue;
        area->setActiveSubWindow(window);
        const EAnswer answer = editor->AskToSave();
        if (answer == ANSWER_CANCEL) {
            KeepEdits(discarded);
            if (active != nullptr)
                area->setActiveSubWindow(active);
            return false;
        }
        if (answer == ANSWER_DISCARD) {
            editor->m_bDiscardOnClose = true;
            discarded.append(editor);
        }
    }
    if (pDiscarded != nullptr)
        pDiscarded->append(discarded);
    return true;
}

bool CPageEditorWnd::SaveAll(QMdiArea* area)
{
    for (QMdiSubWindow* window : area->subWindowList()) {
        auto* editor = qobject_cast<CPageEditorWnd*>(window->widget());
        if (editor != nullptr && editor->IsModified() && !editor->Save())
            return false;
    }
    return true;
}

bool CPageEditorWnd::IsAnyModified(QMdiArea* area)
{
    for (QMdiSubWindow* window : area->subWindowList()) {
        auto* editor = qobject_cast<CPageEditorWnd*>(window->widget());
        if (editor != nullptr && editor->IsModified())
            return true;
    }
    return false;
}

void CPageEditorWnd::KeepEdits(const QList<QPointer<CPageEditorWnd>>& editors)
{
    for (const QPointer<CPageEditorWnd>& editor : editors) {
        if (editor != nullptr)
            editor->m_bDiscardOnClose = false;
    }
}

bool CPageEditorWnd::IsDoubleClickEdit()
{
    return CAppSettings::GetProfileString(SETTINGS_SECTION, DOUBLE_CLICK_ENTRY) == "1";
}

void CPageEditorWnd::SetDoubleClickEdit(bool bEdit)
{
    CAppSettings::WriteProfileString(SETTINGS_SECTION, DOUBLE_CLICK_ENTRY, bEdit ? "1" : "0");
}
