#include <functional>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include "AppIcons.h"
#include "ClassListView.h"
#include "ManualChildFrame.h"
#include "NodeViews.h"
#include "ProjectFixture.h"
#include "model/ContTreeNodeManual.h"

using namespace AppTest;

namespace {

class ContentsUndoTest : public ProjectTestBase
{
protected:
    // A project with the chapter Book holding Zeta and Alpha, saved.
    void MakeBook()
    {
        CreateProject(QStringLiteral("Demo"));
        InsertChapter(QStringLiteral("Book"));
        Select(Book());
        InsertChapter(QStringLiteral("Zeta"));
        InsertChapter(QStringLiteral("Alpha"));
        Trigger(ID_FILE_SAVE);
        Frame()->GetNodeViews()->GetUndo().Clear();
    }

    QTreeWidgetItem* Book() const { return TopItem(QStringLiteral("Book")); }
    CContTreeNode* BookNode() const { return GetCurrentDoc()->GetRoot()->GetChild(0); }

    CManualChildFrame* OpenClassWindow()
    {
        Select(Book());
        Trigger(ID_SHOW_CLASS_LIST);
        return qobject_cast<CManualChildFrame*>(
            Frame()->GetNodeViews()->FindNodeWindow(*BookNode(), false));
    }

    static QStringList Rows(const QTableWidget& list)
    {
        QStringList rows;
        for (int row = 0; row < list.rowCount(); ++row)
            rows.append(list.item(row, 0)->text() +
                        (list.item(row, 0)->checkState() == Qt::Checked ? "+" : "-"));
        return rows;
    }

    static void Untick(QTableWidget& list, const QString& text)
    {
        for (int row = 0; row < list.rowCount(); ++row) {
            if (list.item(row, 0)->text() == text)
                list.item(row, 0)->setCheckState(Qt::Unchecked);
        }
    }

    // The book's children, each with its check mark.
    QStringList BookChildren() const
    {
        QStringList children;
        for (const auto& child : BookNode()->GetChildren())
            children.append(QString::fromStdString(child->GetTitle()) +
                            (child->GetCheck() ? "+" : "-"));
        return children;
    }

    QString MenuText(int nId) const
    {
        Frame()->UpdateCommandUI();
        return Frame()->GetAction(nId)->text();
    }
};

} // namespace

// The class window lists the chapter's children by place: it must follow
// whatever reorders them, or a box ticks another node than its row names.
TEST_F(ContentsUndoTest, TheClassWindowFollowsASortAndAMoveUp)
{
    MakeBook();
    CManualChildFrame* frame = OpenClassWindow();
    ASSERT_NE(frame, nullptr);
    CClassListView& list = *frame->GetClassListView();
    ASSERT_EQ(Rows(list), (QStringList{"Zeta+", "Alpha+"}));

    Select(Book());
    Trigger(ID_SORT_CHILDREN);
    EXPECT_EQ(Rows(list), (QStringList{"Alpha+", "Zeta+"}));
    Untick(list, QStringLiteral("Alpha"));
    EXPECT_EQ(BookChildren(), (QStringList{"Alpha-", "Zeta+"}));

    Select(ChildItem(Book(), QStringLiteral("Zeta")));
    Trigger(ID_MOVE_UP);
    EXPECT_EQ(Rows(list), (QStringList{"Zeta+", "Alpha-"}));
    Untick(list, QStringLiteral("Zeta"));
    EXPECT_EQ(BookChildren(), (QStringList{"Zeta-", "Alpha-"}));
    // The tree's icons follow the boxes too.
    EXPECT_EQ(Image(ChildItem(Book(), QStringLiteral("Zeta"))), CAppIcons::TREE_UNCHECKED);
}

TEST_F(ContentsUndoTest, UndoAndRedoTakeBackAndMakeAgainEachTreeChange)
{
    MakeBook();
    CContTreeNode* zeta = BookNode()->GetChild(0);
    struct Case
    {
        const char* what;
        std::function<void()> change;
        const char* undoText;
        QStringList after;
    };
    const Case cases[] = {
        {"insert",
         [&] {
             Select(Book());
             InsertChapter(QStringLiteral("Gamma"));
         },
         "撤消插入“Gamma”(&U)\tCtrl+Z",
         {"Zeta+", "Alpha+", "Gamma+"}},
        {"delete",
         [&] {
             Select(ChildItem(Book(), QStringLiteral("Zeta")));
             OnNextModal([](QWidget* box) { ClickButton(box, TXT_BTN_OK); });
             Trigger(ID_DELETE_NODE);
         },
         "撤消删除“Zeta”(&U)\tCtrl+Z",
         {"Alpha+"}},
        {"rename",
         [&] {
             Select(ChildItem(Book(), QStringLiteral("Alpha")));
             OnNextModal([](QWidget* dialog) {
                 Child<QLineEdit>(dialog, "titleEdit")->setText(QStringLiteral("Beta"));
                 ClickButton(dialog, TXT_BTN_OK);
             });
             Trigger(ID_NODE_PROPERTY);
         },
         "撤消重命名“Alpha”(&U)\tCtrl+Z",
         {"Zeta+", "Beta+"}},
        {"move",
         [&] {
             Select(ChildItem(Book(), QStringLiteral("Alpha")));
             Trigger(ID_MOVE_UP);
         },
         "撤消移动“Alpha”(&U)\tCtrl+Z",
         {"Alpha+", "Zeta+"}},
        {"sort",
         [&] {
             Select(Book());
             Trigger(ID_SORT_CHILDREN);
         },
         "撤消排序“Book”的子结点(&U)\tCtrl+Z",
         {"Alpha+", "Zeta+"}},
        {"check",
         [&] { Frame()->GetNodeViews()->GetUndo().SetCheck(*GetCurrentDoc(), *zeta, false); },
         "撤消取消选中“Zeta”(&U)\tCtrl+Z",
         {"Zeta-", "Alpha+"}},
    };
    const QStringList before{"Zeta+", "Alpha+"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Frame()->GetAction(ID_EDIT_UNDO)->isEnabled());
        c.change();
        EXPECT_EQ(BookChildren(), c.after);
        EXPECT_EQ(MenuText(ID_EDIT_UNDO), QString::fromUtf8(c.undoText));

        Trigger(ID_EDIT_UNDO);
        EXPECT_EQ(BookChildren(), before);
        EXPECT_EQ(ChildTexts(Tree(), Book()), (QStringList{"Zeta", "Alpha"}));
        EXPECT_TRUE(MenuText(ID_EDIT_REDO).startsWith(QString::fromUtf8("重做")));

        Trigger(ID_EDIT_REDO);
        EXPECT_EQ(BookChildren(), c.after);
        QStringList shown;
        for (const QString& row : c.after)
            shown.append(row.chopped(1));
        EXPECT_EQ(ChildTexts(Tree(), Book()), shown);

        Trigger(ID_EDIT_UNDO);
        Frame()->GetNodeViews()->GetUndo().Clear();
    }
    // A move that cannot be made leaves nothing to undo.
    Select(ChildItem(Book(), QStringLiteral("Zeta")));
    Trigger(ID_MOVE_UP);
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), QString::fromUtf8("撤消(&U)\tCtrl+Z"));
    EXPECT_FALSE(Frame()->GetAction(ID_EDIT_UNDO)->isEnabled());
}

TEST_F(ContentsUndoTest, ADeletedChapterComesBackWithItsClassesAndAFileLeftOutIsIncludedAgain)
{
    CreateProject(QStringLiteral("Demo"));
    InsertChapter(QStringLiteral("Guide"), {ExampleDir() + QLatin1String("/include/Canvas.h")});
    InsertChapter(QStringLiteral("Other"), {}, QString(), true);
    ASSERT_EQ(ChildTexts(Tree(), TopItem(QStringLiteral("Guide"))),
              (QStringList{"CCanvas", "Global"}));

    Select(TopItem(QStringLiteral("Guide")));
    OnNextModal([](QWidget* box) { ClickButton(box, TXT_BTN_OK); });
    Trigger(ID_DELETE_NODE);
    ASSERT_EQ(ChildTexts(Tree()), QStringList{"Other"});

    Trigger(ID_EDIT_UNDO);
    EXPECT_EQ(ChildTexts(Tree()), (QStringList{"Guide", "Other"}));
    EXPECT_EQ(ChildTexts(Tree(), TopItem(QStringLiteral("Guide"))),
              (QStringList{"CCanvas", "Global"}));
    // What it held is there, not imported again.
    EXPECT_EQ(LogText().count(QStringLiteral("Canvas.h")), 1);

    Trigger(ID_EDIT_REDO);
    EXPECT_EQ(ChildTexts(Tree()), QStringList{"Other"});
    Trigger(ID_EDIT_UNDO);

    auto* guide = static_cast<CContTreeNodeManual*>(GetCurrentDoc()->GetRoot()->GetChild(0));
    ASSERT_TRUE(Frame()->GetNodeViews()->GetUndo().SetIncluded(*GetCurrentDoc(), *guide, 0, false));
    EXPECT_FALSE(guide->GetSourceFiles()[0].IsIncluded());
    EXPECT_TRUE(MenuText(ID_EDIT_UNDO).contains(QStringLiteral("Canvas.h")));
    Trigger(ID_EDIT_UNDO);
    EXPECT_TRUE(guide->GetSourceFiles()[0].IsIncluded());
    Trigger(ID_EDIT_REDO);
    EXPECT_FALSE(guide->GetSourceFiles()[0].IsIncluded());
}

// Drag and drop and cut and paste move a node to a sibling's place, through
// the same history as Move Up.
TEST_F(ContentsUndoTest, DropAndPasteMoveANodeAmongItsSiblings)
{
    MakeBook();
    Select(Book());
    InsertChapter(QStringLiteral("Gamma"));
    CContTreeNode* gamma = BookNode()->GetChild(2);

    EXPECT_TRUE(Tree()->DropNodeOn(gamma, ChildItem(Book(), QStringLiteral("Zeta"))));
    EXPECT_EQ(ChildTexts(Tree(), Book()), (QStringList{"Gamma", "Zeta", "Alpha"}));
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), QString::fromUtf8("撤消移动“Gamma”(&U)\tCtrl+Z"));
    // Onto itself, onto another parent's node: nothing moves.
    EXPECT_FALSE(Tree()->DropNodeOn(gamma, ChildItem(Book(), QStringLiteral("Gamma"))));
    EXPECT_FALSE(Tree()->DropNodeOn(gamma, Book()));
    EXPECT_EQ(ChildTexts(Tree(), Book()), (QStringList{"Gamma", "Zeta", "Alpha"}));

    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    Tree()->setFocus();
    Select(ChildItem(Book(), QStringLiteral("Alpha")));
    // Alt+E gives the menu bar the focus for a while: Cut still acts on the tree.
    Frame()->menuBar()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Frame()->menuBar());
    Trigger(ID_EDIT_CUT);
    Tree()->setFocus();
    Select(ChildItem(Book(), QStringLiteral("Gamma")));
    Trigger(ID_EDIT_PASTE);
    EXPECT_EQ(ChildTexts(Tree(), Book()), (QStringList{"Alpha", "Gamma", "Zeta"}));
    EXPECT_EQ(Tree()->GetSelectedNode()->GetTitle(), "Alpha");
    Frame()->UpdateCommandUI();
    EXPECT_FALSE(Frame()->GetAction(ID_EDIT_PASTE)->isEnabled()) << "the cut is used up";

    Trigger(ID_EDIT_UNDO);
    Trigger(ID_EDIT_UNDO);
    EXPECT_EQ(ChildTexts(Tree(), Book()), (QStringList{"Zeta", "Alpha", "Gamma"}));
}

// The history names nodes of one project: it does not outlive it.
TEST_F(ContentsUndoTest, ClosingTheProjectForgetsTheHistory)
{
    MakeBook();
    Select(Book());
    Trigger(ID_SORT_CHILDREN);
    Trigger(ID_FILE_SAVE);
    Frame()->UpdateCommandUI();
    ASSERT_TRUE(Frame()->GetAction(ID_EDIT_UNDO)->isEnabled());

    Trigger(ID_FILE_CLOSE);
    ASSERT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_FALSE(Frame()->GetNodeViews()->GetUndo().GetStack().canUndo());
    Frame()->UpdateCommandUI();
    EXPECT_FALSE(Frame()->GetAction(ID_EDIT_UNDO)->isEnabled());
}
