#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "ChildFrm.h"
#include "NodeViews.h"
#include "PageEditorWnd.h"
#include "ProjectFixture.h"
#include "QuillmateView.h"
#include "model/ContTreeNodeManual.h"

using namespace AppTest;

namespace {

// The flows a new user met in the desktop program: the windows hear of
// changes through the hub, a change is a change, keys do what they say.
class DesktopFlowsTest : public ProjectTestBase
{
protected:
    void SetUp() override
    {
        ProjectTestBase::SetUp();
        CreateProject(QStringLiteral("Demo"));
        InsertChapter(QStringLiteral("Drawing"), ExampleSources());
        m_pDrawing = TopItem(QStringLiteral("Drawing"));
        ASSERT_NE(m_pDrawing, nullptr);
    }

    CContTreeNodeManual* Drawing() const
    {
        return static_cast<CContTreeNodeManual*>(CContentsTreeView::GetItemNode(m_pDrawing));
    }

    QTreeWidgetItem* m_pDrawing = nullptr;
};

TEST_F(DesktopFlowsTest, TheHubCarriesStaleNodesAndCommandStateWithoutATimer)
{
    CNodeViews* hub = Frame()->GetNodeViews();
    QTreeWidgetItem* shape = ChildItem(m_pDrawing, QStringLiteral("CShape"));
    ASSERT_NE(shape, nullptr);
    emit hub->StaleNodesChanged({CContentsTreeView::GetItemNode(shape)});
    EXPECT_TRUE(Tree()->IsStaleItem(shape));
    emit hub->StaleNodesChanged({});
    EXPECT_FALSE(Tree()->IsStaleItem(shape));

    // A change the frame did not make reaches Save and the title once the
    // hub says so; nothing polls.
    GetCurrentDoc()->SetModifiedFlag(false);
    emit hub->CommandStateChanged();
    EXPECT_FALSE(Frame()->GetAction(ID_FILE_SAVE)->isEnabled());
    GetCurrentDoc()->SetModifiedFlag(true);
    emit hub->CommandStateChanged();
    EXPECT_TRUE(Frame()->GetAction(ID_FILE_SAVE)->isEnabled());
    EXPECT_TRUE(Frame()->windowTitle().startsWith(QStringLiteral("Demo*")));
}

TEST_F(DesktopFlowsTest, TheNodeDialogShowsAndKeepsTheIncludeState)
{
    ASSERT_GE(Drawing()->GetSourceFiles().size(), 2u);
    Drawing()->GetSourceFiles()[1].SetIncluded(false);
    Select(m_pDrawing);
    OnNextModal([&](QWidget* dialog) {
        auto* list = Child<QTreeWidget>(dialog, "fileList");
        ASSERT_GE(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_NODE_PROPERTY);
    EXPECT_FALSE(Drawing()->GetSourceFiles()[1].IsIncluded());
    EXPECT_TRUE(Drawing()->GetSourceFiles()[0].IsIncluded());
}

TEST_F(DesktopFlowsTest, TopLevelStartsUncheckedAndNoChapterGoesUnderAClass)
{
    InsertChapter(QStringLiteral("Top"), {}, QString(), true);
    ASSERT_NE(TopItem(QStringLiteral("Top")), nullptr);
    // The class is selected: the new chapter goes into the class's chapter.
    Select(ChildItem(m_pDrawing, QStringLiteral("CShape")));
    OnNextModal([&](QWidget* dialog) {
        EXPECT_FALSE(Child<QCheckBox>(dialog, "topLevelCheck")->isChecked());
        Child<QLineEdit>(dialog, "titleEdit")->setText(QStringLiteral("Inner"));
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_INSERT_NODE);
    EXPECT_NE(ChildItem(m_pDrawing, QStringLiteral("Inner")), nullptr);
    EXPECT_EQ(ChildItem(ChildItem(m_pDrawing, QStringLiteral("CShape")), QStringLiteral("Inner")),
              nullptr);
}

TEST_F(DesktopFlowsTest, CtrlSSavesThePageAfterARefusal)
{
    QMdiArea* area = Frame()->GetMdiArea();
    CPageEditorWnd* editor = CPageEditorWnd::OpenPage(
        area, GetCurrentDoc()->GetDocFilesFolder() + "page.htm", QStringLiteral("page"));
    ASSERT_NE(editor, nullptr);
    editor->GetEditor()->setPlainText(QStringLiteral("<p>€</p>"));
    editor->GetEditor()->document()->setModified(true);
    OnNextModal([](QWidget* box) { ClickButton(box, TXT_BTN_OK); });
    Trigger(ID_FILE_SAVE);
    ASSERT_TRUE(editor->IsModified());

    // The message box took the area's activation with it.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(area, &deactivate);
    editor->GetEditor()->setPlainText(QStringLiteral("<p>5</p>"));
    editor->GetEditor()->document()->setModified(true);
    editor->GetEditor()->setFocus();
    Trigger(ID_FILE_SAVE);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_TRUE(QFileInfo::exists(DocFiles(QStringLiteral("Demo")) + QLatin1String("page.htm")));
}

TEST_F(DesktopFlowsTest, SmallThingsReadRight)
{
    // The New dialog's kinds.
    QStringList kinds;
    OnNextModal([&](QWidget* chooser) {
        auto* list = Child<QListWidget>(chooser, "kindList");
        for (int i = 0; i < list->count(); ++i)
            kinds.append(list->item(i)->text());
        ClickButton(chooser, TXT_BTN_CANCEL);
    });
    Trigger(ID_FILE_NEW);
    EXPECT_EQ(kinds, (QStringList{Tr(TXT_NEWTYPE_PROJECT), Tr(TXT_NEWTYPE_PAGE)}));

    // The Help menu reads the same with and without a project.
    auto helpTexts = [this](bool bProject) {
        QStringList texts;
        for (QAction* action : Frame()->GetMenus(bProject).last()->actions())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    };
    EXPECT_EQ(helpTexts(false), helpTexts(true));

    // A new project has its starter home page, the help project's default topic.
    EXPECT_TRUE(QFileInfo::exists(DocFiles(QStringLiteral("Demo")) + QLatin1String("index.htm")));
}

} // namespace

// Print Setup's choices apply to what the project's window prints.
TEST_F(DesktopFlowsTest, TheProjectWindowPrintsOnTheApplicationsPrinter)
{
    Trigger(ID_WINDOW_NEW);
    CChildFrame* frame = CChildFrame::GetProjectFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetView()->GetPrinter(), &m_pApp->GetPrinter());
}
