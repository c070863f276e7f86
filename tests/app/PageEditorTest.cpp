/*
 * Runs the page editor on real files in a temporary folder and compares the bytes on disk. Pages
 * are GB2312 with CR LF there, but Unicode with single line feeds in the editor, so loading and
 * saving convert in both directions. The tests write a page, open it through the fixture, edit it
 * with a cursor and read the file back. Others cover generation after a save, the read-only
 * generated text and the question on closing.
 */
#include <fstream>
#include <iterator>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>

#include "GeneratePages.h"
#include "HelpTestSupport.h"
#include "LogRecorder.h"
#include "ModelTree.h"
#include "PageEditorWnd.h"
#include "TempDir.h"
#include "project/ProjSetting.h"

using HelpTest::Gb;

namespace {

// Binary mode keeps CR LF pairs as they are on every platform. A file that cannot be opened gives
// an empty string, so the comparison fails instead.
std::string ReadBytes(const std::string& nativePath)
{
    std::ifstream in(nativePath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file; the temporary stream closes it before the editor loads it.
void WriteBytes(const std::string& nativePath, const std::string& bytes)
{
    std::ofstream(nativePath, std::ios::binary) << bytes;
}

// Replaces the editor's text as typing does (setPlainText would count as
// a fresh load, not an edit).
void TypeText(CPageEditorWnd& editor, const QString& text)
{
    QTextCursor cursor(editor.GetEditor()->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
}

class PageEditorTest : public testing::Test
{
protected:
    // Loading has to succeed for a missing file too, since new pages are opened this way. EXPECT
    // is used because ASSERT macros need a function returning void. The caller owns the window.
    std::unique_ptr<CPageEditorWnd> Open(const std::string& relative)
    {
        auto editor = std::make_unique<CPageEditorWnd>(m_dir.Model(relative), QStringLiteral("页"));
        EXPECT_TRUE(editor->Load());
        return editor;
    }
    CTempDir m_dir;
};

} // namespace

TEST_F(PageEditorTest, SavesGb2312WithCrLfAndKeepsBytesItDidNotTouch)
{
    const std::string original =
        Gb("<html><head><title>类</title></head>\r\n<body>\r\n<p>说明</p>\r\n</body></html>\r\n");
    WriteBytes(m_dir.Native("page.htm"), original);
    auto editor = Open("page.htm");
    EXPECT_FALSE(editor->IsModified());
    // The editor's text holds no CR, so Save has to put them back.
    EXPECT_EQ(editor->GetEditor()->toPlainText(),
              QStringLiteral("<html><head><title>类</title></head>\n<body>\n<p>说明</p>\n"
                             "</body></html>\n"));
    EXPECT_TRUE(editor->GetPreview()->toPlainText().contains(QStringLiteral("说明")));

    // Sets the flag without changing any text: the save must then reproduce the original bytes
    // exactly and clear the flag.
    editor->GetEditor()->document()->setModified(true);
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(ReadBytes(m_dir.Native("page.htm")), original);
    EXPECT_FALSE(editor->IsModified());

    QTextCursor cursor(editor->GetEditor()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("<p>新增\n一行</p>\n"));
    EXPECT_TRUE(editor->IsModified());
    ASSERT_TRUE(editor->Save());
    // Both typed line feeds, the one inside the paragraph and the one at its end, become CR LF.
    EXPECT_EQ(ReadBytes(m_dir.Native("page.htm")), original + Gb("<p>新增\r\n一行</p>\r\n"));
}

TEST_F(PageEditorTest, NewPageStartsFromATemplateAndCreatesItsFolders)
{
    auto editor = Open("DocFiles\\Guide\\guide.htm");
    // The template's text is not on disk yet, so it counts as an unsaved change.
    EXPECT_TRUE(editor->IsModified());
    EXPECT_TRUE(editor->GetEditor()->toPlainText().contains(QStringLiteral("<title>页</title>")));
    ASSERT_TRUE(editor->Save());
    const std::string saved = ReadBytes(m_dir.Native("DocFiles/Guide/guide.htm"));
    EXPECT_NE(saved.find("charset=gb2312\">\r\n"), std::string::npos);
    // The first line feed must directly follow the first CR. With no line break at all, the left
    // side is npos and the right side wraps to 0, so the check still fails.
    EXPECT_EQ(saved.find("\n"), saved.find("\r\n") + 1);
}

TEST_F(PageEditorTest, RefusesTextThatGb2312CannotHoldAndNamesIt)
{
    const std::string original = Gb("<p>旧</p>\r\n");
    WriteBytes(m_dir.Native("page.htm"), original);
    auto editor = Open("page.htm");
    TypeText(*editor, QStringLiteral("<p>价格 €5 😀 €</p>\n"));

    QString message;
    // Queued before Save, which opens the message box and waits for it.
    HelpTest::OnNextModal([&message](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        message = box->text();
        box->accept();
    });
    EXPECT_FALSE(editor->Save());
    // The euro sign was typed twice but is named once, in order of first appearance.
    EXPECT_TRUE(message.contains(QStringLiteral("€、😀"))) << message.toStdString();
    // The refusal must come before the file is opened for writing, or the old page would be lost.
    EXPECT_EQ(ReadBytes(m_dir.Native("page.htm")), original);
    EXPECT_TRUE(editor->IsModified());

    // The emoji takes two UTF-16 units and must be reported whole; a, b and 中 fit, and the second
    // € is not repeated.
    EXPECT_EQ(CPageEditorWnd::FindNonGbCharacters(QStringLiteral("a€b😀€中")), QStringLiteral("€😀"));
    EXPECT_TRUE(CPageEditorWnd::FindNonGbCharacters(QStringLiteral("中文 ASCII")).isEmpty());
}

TEST_F(PageEditorTest, PageSavedRightAfterGenerationIsTheAuthorsPage)
{
    CProjSetting setting;
    setting.m_strProjectDir = m_dir.GetModelPath();
    CContTreeNodeManual root;
    CContTreeNodeManual* guide = AddChapter(root, "Guide", "guide.htm");
    AddClass(*guide, "CFoo", "foo.h");
    {
        CScopedLogRecorder log;
        ASSERT_TRUE(GeneratePages(root, setting.GetDocFilesFolder()));
    }
    const std::string page = "DocFiles\\Guide\\CFoo\\index.htm";
    // Saved within the same clock step as the generation: the save alone
    // must make the page newer than its record.
    auto editor = Open(page);
    editor->GetEditor()->appendPlainText(QStringLiteral("<p>Written by the author.</p>"));
    ASSERT_TRUE(editor->Save());
    const std::string saved = ReadBytes(m_dir.Native("DocFiles/Guide/CFoo/index.htm"));

    CScopedLogRecorder log;
    GeneratePages(root, setting.GetDocFilesFolder());
    EXPECT_NE(log.m_strGenerateDocPane.find(Gb("文件被用户修改。")), std::string::npos)
        << log.m_strGenerateDocPane;
    // The second generation must leave the author's page byte for byte as saved.
    EXPECT_EQ(ReadBytes(m_dir.Native("DocFiles/Guide/CFoo/index.htm")), saved);
}

TEST_F(PageEditorTest, ShowsThePageGenerationWouldWriteBesideTheAuthorsOwn)
{
    auto editor = Open("page.htm");
    EXPECT_EQ(editor->GetGenerated(), nullptr);
    EXPECT_EQ(editor->GetSideTabs()->count(), 1);
    // The second text must replace the first in the same tab, so the count stays at 2.
    for (const QString& text : {QStringLiteral("<p>now</p>"), QStringLiteral("<p>later</p>")}) {
        editor->SetGeneratedText(text);
        ASSERT_NE(editor->GetGenerated(), nullptr);
        EXPECT_EQ(editor->GetSideTabs()->count(), 2);
        EXPECT_TRUE(editor->GetGenerated()->isReadOnly());
        EXPECT_EQ(editor->GetGenerated()->toPlainText(), text);
    }
    // The author's page is not touched by it.
    EXPECT_FALSE(editor->GetEditor()->toPlainText().contains(QStringLiteral("later")));
}

TEST_F(PageEditorTest, AsksBeforeClosingWithUnsavedEdits)
{
    WriteBytes(m_dir.Native("page.htm"), "<p>a</p>\r\n");
    auto editor = Open("page.htm");
    // The unique_ptr owns the window and the test shows it again after closing; deletion on close
    // would leave a dangling pointer and delete it twice.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    editor->show();
    EXPECT_TRUE(editor->close()); // nothing changed: no question
    editor->show();
    TypeText(*editor, QStringLiteral("<p>b</p>\n"));

    // Queues a click on the named button, so it has to be called before close(), which waits for
    // the answer.
    auto answer = [](const char* button) {
        HelpTest::OnNextModal([button](QWidget* modal) {
            auto* yes = modal->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(yes, nullptr);
            yes->click();
        });
    };
    answer("cancelButton");
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(editor->IsModified());
    answer("yesButton");
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(ReadBytes(m_dir.Native("page.htm")), "<p>b</p>\r\n");

    editor->show();
    TypeText(*editor, QStringLiteral("<p>c</p>\n"));
    answer("noButton");
    EXPECT_TRUE(editor->close());
    // Answering no closes without writing: the file still holds the b saved by the earlier yes.
    EXPECT_EQ(ReadBytes(m_dir.Native("page.htm")), "<p>b</p>\r\n");
}
