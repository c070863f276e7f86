#include <filesystem>
#include <fstream>
#include <iterator>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include "NodeViews.h"
#include "PageEditorWnd.h"
#include "PageFindBar.h"
#include "PageLinkDlg.h"
#include "PageSearchWnd.h"
#include "ProjectFixture.h"
#include "TempDir.h"
#include "model/ContTreeNodeManual.h"

using namespace AppTest;

namespace {

std::string ReadBytes(const std::string& nativePath)
{
    std::ifstream in(nativePath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& nativePath, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(nativePath).parent_path());
    std::ofstream(nativePath, std::ios::binary) << bytes;
}

void SelectAt(CPageEditorWnd& editor, int nPosition)
{
    QTextCursor cursor(editor.GetEditor()->document());
    cursor.setPosition(nPosition);
    editor.GetEditor()->setTextCursor(cursor);
}

// An editor of one page in a temporary folder, outside any project.
class PageEditorToolsTest : public testing::Test
{
protected:
    std::unique_ptr<CPageEditorWnd> Open(const std::string& relative, const std::string& bytes)
    {
        WriteBytes(m_dir.Native(relative), bytes);
        std::string model = relative;
        std::replace(model.begin(), model.end(), '/', '\\');
        auto editor = std::make_unique<CPageEditorWnd>(m_dir.Model(model), QStringLiteral("页"));
        EXPECT_TRUE(editor->Load());
        return editor;
    }

    static QString Selected(const CPageEditorWnd& editor)
    {
        return editor.GetEditor()->textCursor().selectedText();
    }

    CTempDir m_dir;
};

TEST_F(PageEditorToolsTest, FindGoesOnAtTheOtherEndAndHonoursLetterCase)
{
    auto editor = Open("page.htm", "<p>Foo</p>\r\n<p>foo bar foo</p>\r\n");
    CPageFindBar* bar = editor->GetFindBar();
    bar->SetFindText(QStringLiteral("foo"));
    SelectAt(*editor, 0);

    const int expected[] = {3, 14, 22, 3};
    for (const int nStart : expected) {
        ASSERT_TRUE(bar->FindNext());
        EXPECT_EQ(editor->GetEditor()->textCursor().selectionStart(), nStart);
    }
    ASSERT_TRUE(bar->FindNext(true));
    EXPECT_EQ(editor->GetEditor()->textCursor().selectionStart(), 22);

    bar->SetMatchCase(true);
    SelectAt(*editor, 0);
    ASSERT_TRUE(bar->FindNext());
    EXPECT_EQ(editor->GetEditor()->textCursor().selectionStart(), 14);
    bar->SetFindText(QStringLiteral("FOO"));
    EXPECT_FALSE(bar->FindNext());
    EXPECT_EQ(bar->GetStatus()->text(), QStringLiteral("找不到“FOO”。"));
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(PageEditorToolsTest, ReplaceOneAtATimeOrAllInOneUndoStep)
{
    auto editor = Open("page.htm", "a-a-A\r\n");
    CPageFindBar* bar = editor->GetFindBar();
    bar->Open(true);
    bar->SetFindText(QStringLiteral("a"));
    bar->GetReplaceEdit()->setText(QStringLiteral("aa"));
    SelectAt(*editor, 0);

    // The first press only finds; the next replaces what it found.
    ASSERT_TRUE(bar->ReplaceOne());
    EXPECT_EQ(editor->GetEditor()->toPlainText(), QStringLiteral("a-a-A\n"));
    ASSERT_TRUE(bar->ReplaceOne());
    EXPECT_EQ(editor->GetEditor()->toPlainText(), QStringLiteral("aa-a-A\n"));
    EXPECT_EQ(Selected(*editor), QStringLiteral("a"));
    EXPECT_EQ(editor->GetEditor()->textCursor().selectionStart(), 3);

    editor->GetEditor()->undo();
    EXPECT_EQ(editor->GetEditor()->toPlainText(), QStringLiteral("a-a-A\n"));
    // A replacement that holds the text is not replaced again.
    EXPECT_EQ(bar->ReplaceAll(), 3);
    EXPECT_EQ(editor->GetEditor()->toPlainText(), QStringLiteral("aa-aa-aa\n"));
    EXPECT_EQ(bar->GetStatus()->text(), QStringLiteral("已替换 3 处。"));
    EXPECT_TRUE(editor->IsModified());
    editor->GetEditor()->undo();
    EXPECT_EQ(editor->GetEditor()->toPlainText(), QStringLiteral("a-a-A\n"));

    bar->SetMatchCase(true);
    bar->GetReplaceEdit()->clear();
    EXPECT_EQ(bar->ReplaceAll(), 2);
    EXPECT_EQ(editor->GetEditor()->toPlainText(), QStringLiteral("--A\n"));
}

TEST_F(PageEditorToolsTest, KeysOpenTheBarWithTheSelectionAndThePreviewMarksTheHits)
{
    auto editor = Open("page.htm", Gb(QStringLiteral("<p>说明 and 说明</p>\r\n<p>说明</p>\r\n")));
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTextCursor cursor(editor->GetEditor()->document());
    cursor.setPosition(3);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    editor->GetEditor()->setTextCursor(cursor);
    editor->GetEditor()->setFocus();

    QTest::keyClick(editor->GetEditor(), Qt::Key_F, Qt::ControlModifier);
    CPageFindBar* bar = editor->GetFindBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->GetReplaceEdit()->isVisible());
    EXPECT_EQ(bar->GetFindText(), QStringLiteral("说明"));
    EXPECT_EQ(editor->GetPreview()->extraSelections().size(), 3);
    // The marks stay when the preview follows the text.
    editor->UpdatePreview();
    EXPECT_EQ(editor->GetPreview()->extraSelections().size(), 3);

    QTest::keyClick(bar->GetFindEdit(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(editor->GetPreview()->extraSelections().isEmpty());

    QTest::keyClick(editor->GetEditor(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->GetReplaceEdit()->isVisible());
}

TEST_F(PageEditorToolsTest, LinksAreRelativeToThePage)
{
    auto editor = Open("Doc/Guide/CFoo/index.htm", "<p></p>\r\n");
    SelectAt(*editor, 3);
    editor->InsertLink(m_dir.Model("Doc\\Guide\\Start Here.htm"), QStringLiteral("A & <B>"));
    EXPECT_EQ(editor->GetEditor()->toPlainText(),
              QStringLiteral("<p><a href=\"../Start%20Here.htm\">A &amp; &lt;B&gt;</a></p>\n"));

    // A selection becomes the link's text as it is.
    QTextCursor cursor(editor->GetEditor()->document());
    cursor.setPosition(3);
    cursor.setPosition(cursor.document()->characterCount() - 6, QTextCursor::KeepAnchor);
    editor->GetEditor()->setTextCursor(cursor);
    editor->GetEditor()->textCursor().insertText(QStringLiteral("<b>Next</b>"));
    cursor = editor->GetEditor()->textCursor();
    cursor.setPosition(3);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    editor->GetEditor()->setTextCursor(cursor);
    editor->InsertLink(m_dir.Model("Doc\\Other\\" + Gb(QStringLiteral("页")) + ".htm"),
                       QStringLiteral("x"));
    EXPECT_EQ(editor->GetEditor()->toPlainText(),
              QStringLiteral("<p><a href=\"../../Other/页.htm\"><b>Next</b></a></p>\n"));
    // Without a project there is no book to choose from.
    EXPECT_FALSE(editor->GetLinkAction()->isEnabled());
}

TEST_F(PageEditorToolsTest, PicturesAreCopiedBesideThePage)
{
    auto editor = Open("Doc/Guide/index.htm", "<p></p>\r\n");
    WriteBytes(m_dir.Native("Shots/logo.png"), "NEW");
    WriteBytes(m_dir.Native("Doc/Guide/logo.png"), "OTHER");
    SelectAt(*editor, 3);
    ASSERT_TRUE(editor->InsertPicture(QString::fromStdString(m_dir.Native("Shots/logo.png"))));
    EXPECT_EQ(editor->GetEditor()->toPlainText(),
              QStringLiteral("<p><img src=\"logo-2.png\" alt=\"\"></p>\n"));
    EXPECT_EQ(ReadBytes(m_dir.Native("Doc/Guide/logo-2.png")), "NEW");
    EXPECT_EQ(ReadBytes(m_dir.Native("Doc/Guide/logo.png")), "OTHER");

    const QString text = editor->GetEditor()->toPlainText();
    OnNextModal([](QWidget* box) {
        EXPECT_TRUE(MessageText(box).contains(QStringLiteral("missing.png")))
            << MessageText(box).toStdString();
        static_cast<QDialog*>(box)->reject();
    });
    EXPECT_FALSE(editor->InsertPicture(QString::fromStdString(m_dir.Native("missing.png"))));
    EXPECT_EQ(editor->GetEditor()->toPlainText(), text);
}

// The tools over a project: its book's pages, its contents and index.
class PageEditorBookTest : public ProjectTestBase
{
protected:
    void SetUp() override
    {
        ProjectTestBase::SetUp();
        CreateProject(QStringLiteral("Demo"));
        InsertChapter(QStringLiteral("Drawing"), ExampleSources(), QStringLiteral("drawing.htm"));
        m_strDocFiles = GetCurrentDoc()->GetDocFilesFolder();
    }

    std::string Native(const std::string& relative) const
    {
        return DocFiles(QStringLiteral("Demo")).toStdString() + relative;
    }

    std::string m_strDocFiles;
};

TEST_F(PageEditorBookTest, TheLinkChooserOffersTheContentsAndTheIndex)
{
    CPageEditorWnd* editor = Frame()->GetNodeViews()->OpenPageEditor(m_strDocFiles + "drawing.htm",
                                                                     QStringLiteral("Drawing"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->GetLinkAction()->isEnabled());
    SelectAt(*editor, 0);

    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<CPageLinkDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        QPushButton* ok = Child<QPushButton>(dialog, "okButton");
        // A chapter without a page cannot be chosen; the home page can.
        QTreeWidget* contents = dialog->GetContents();
        ASSERT_GE(contents->topLevelItemCount(), 2);
        contents->setCurrentItem(contents->topLevelItem(0));
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_EQ(dialog->GetPage().substr(dialog->GetPage().size() - 9), "index.htm");

        dialog->GetIndexFilter()->setText(QStringLiteral("cshape"));
        QListWidgetItem* current = dialog->GetIndex()->currentItem();
        ASSERT_NE(current, nullptr);
        EXPECT_TRUE(current->text().startsWith(QStringLiteral("CShape")))
            << current->text().toStdString();
        EXPECT_EQ(dialog->GetName(), QStringLiteral("CShape"));
        ok->click();
    });
    editor->GetLinkAction()->trigger();
    EXPECT_TRUE(editor->GetEditor()->toPlainText().startsWith(
        QStringLiteral("<a href=\"Drawing/CShape/index.htm\">CShape</a>")))
        << editor->GetEditor()->toPlainText().toStdString();
}

TEST_F(PageEditorBookTest, FindInAllPagesListsTheHitsAndOpensThePageAtOne)
{
    WriteBytes(Native("index.htm"), "<p>home</p>\r\n<p>A needle here</p>\r\n");
    WriteBytes(Native("drawing.htm"),
               Gb(QStringLiteral("<h1>绘图</h1>\r\n\r\n<p>绘图 Needle</p>\r\n")));
    Trigger(ID_FIND_IN_PAGES);
    auto* search = Frame()->findChild<CPageSearchWnd*>();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->isVisible());

    search->GetSearchEdit()->setText(QStringLiteral("needle"));
    ASSERT_EQ(search->Search(), 2);
    QTreeWidget* results = search->GetResults();
    EXPECT_EQ(results->topLevelItem(0)->text(0), QStringLiteral("index.htm"));
    EXPECT_EQ(results->topLevelItem(0)->text(1), QStringLiteral("2"));
    EXPECT_EQ(results->topLevelItem(1)->text(0), QStringLiteral("drawing.htm"));
    EXPECT_EQ(results->topLevelItem(1)->text(2), QStringLiteral("<p>绘图 Needle</p>"));
    EXPECT_EQ(search->GetStatus()->text(), QStringLiteral("找到 2 处，在 2 个页面中。"));
    search->GetMatchCase()->setChecked(true);
    EXPECT_EQ(search->Search(), 1);
    search->GetSearchEdit()->setText(QStringLiteral("€"));
    EXPECT_EQ(search->Search(), 0);
    EXPECT_FALSE(search->GetStatus()->text().isEmpty());

    search->GetSearchEdit()->setText(QStringLiteral("Needle"));
    ASSERT_EQ(search->Search(), 1);
    QTreeWidgetItem* hit = results->topLevelItem(0);
    const QRect rect = results->visualItemRect(hit);
    QSignalSpy activated(search, &CPageSearchWnd::HitActivated);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(activated.count(), 1);
    CPageEditorWnd* editor = CPageEditorWnd::GetActiveEditor(Frame()->GetMdiArea());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetPath(), m_strDocFiles + "drawing.htm");
    EXPECT_EQ(editor->GetEditor()->textCursor().selectedText(), QStringLiteral("Needle"));
    EXPECT_EQ(editor->GetEditor()->textCursor().blockNumber(), 2);
    EXPECT_EQ(editor->GetPreview()->extraSelections().size(), 1);

    // Once the project is closed its hits open nothing.
    Frame()->GetMdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    ASSERT_TRUE(Frame()->GetMdiArea()->subWindowList().isEmpty());
    GetCurrentDoc()->SetModifiedFlag(false);
    Trigger(ID_FILE_CLOSE);
    ASSERT_EQ(GetCurrentDoc(), nullptr);
    emit results->itemActivated(results->topLevelItem(0), 0);
    EXPECT_TRUE(Frame()->GetMdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(results->topLevelItemCount(), 0);
}

TEST_F(PageEditorBookTest, AChapterGetsANewPageFromItsProperties)
{
    const QString page = DocFiles(QStringLiteral("Demo")) + QLatin1String("Notes page.htm");
    auto run = [&](const char* closeButton) {
        OnNextModal([&](QWidget* dialog) {
            Child<QLineEdit>(dialog, "titleEdit")->setText(QStringLiteral("笔记 & Notes"));
            OnNextModal([&](QWidget* save) {
                auto* files = qobject_cast<QFileDialog*>(save);
                ASSERT_NE(files, nullptr);
                EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
                // The name is typed without its extension.
                ChooseFiles(save, {page.left(page.size() - 4)});
            });
            Child<QPushButton>(dialog, "newDocumentButton")->click();
            EXPECT_EQ(Child<QLineEdit>(dialog, "documentEdit")->text(),
                      QStringLiteral("Notes page.htm"));
            // Nothing is written before OK.
            EXPECT_FALSE(QFileInfo::exists(page));
            Child<QPushButton>(dialog, closeButton)->click();
        });
        Trigger(ID_INSERT_NODE);
    };
    run("cancelButton");
    EXPECT_FALSE(QFileInfo::exists(page));

    run("okButton");
    const std::string bytes = ReadBytes(page.toStdString());
    EXPECT_NE(bytes.find("charset=gb2312"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(Gb(QStringLiteral("<h1>笔记 &amp; Notes</h1>"))), std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    ASSERT_NE(TopItem(QStringLiteral("笔记 & Notes")), nullptr);

    // An existing page chosen with the Save dialog is taken, never rewritten.
    WriteBytes(page.toStdString(), "<p>mine</p>\r\n");
    QTreeWidgetItem* notes = TopItem(QStringLiteral("笔记 & Notes"));
    Select(notes);
    OnNextModal([&](QWidget* dialog) {
        OnNextModal([&](QWidget* save) { ChooseFiles(save, {page}); });
        Child<QPushButton>(dialog, "newDocumentButton")->click();
        Child<QPushButton>(dialog, "okButton")->click();
    });
    Trigger(ID_NODE_PROPERTY);
    EXPECT_EQ(ReadBytes(page.toStdString()), "<p>mine</p>\r\n");
}

} // namespace
