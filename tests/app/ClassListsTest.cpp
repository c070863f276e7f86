#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include "AppText.h"
#include "ClassChildFrame.h"
#include "ClassListView.h"
#include "ClassMemberListView.h"
#include "GbText.h"
#include "ListsFixture.h"
#include "ManualChildFrame.h"

namespace {

using ClassListsTest = ListsTest;

// Gives the first row whose first column has exactly this text, or -1. ClickRow asserts against
// -1, while callers that hand the result to item() rely on the title being present.
int RowOf(const QTableWidget& view, const QString& text)
{
    for (int row = 0; row < view.rowCount(); ++row) {
        if (view.item(row, 0)->text() == text)
            return row;
    }
    return -1;
}

// Joins title and mark into one string per row, such as "CSquare-" for an unticked CSquare, so one
// comparison covers order, titles and marks. Anything but a full check counts as "-".
QStringList RowTexts(const QTableWidget& view)
{
    QStringList texts;
    for (int row = 0; row < view.rowCount(); ++row)
        texts.append(view.item(row, 0)->text() +
                     (view.item(row, 0)->checkState() == Qt::Checked ? "+" : "-"));
    return texts;
}

// Selects a row the way a click does.
void ClickRow(QTableWidget& view, int row)
{
    ASSERT_GE(row, 0);
    // Item views take mouse events on their viewport, and visualRect is in its coordinates. The
    // cell's centre is hit rather than the box, so the click selects without toggling.
    const QRect rect = view.visualRect(view.model()->index(row, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
}

CManualChildFrame* OpenClassWindow(CNodeViews& views, CQuillmateDoc& doc, CContTreeNode& chapter)
{
    views.OpenNodeView(doc, chapter);
    // The result is null both when no window is found and when it is of another kind.
    return qobject_cast<CManualChildFrame*>(views.FindNodeWindow(chapter, false));
}

TEST_F(ClassListsTest, ClassListRowsShowAndSetTheCheckMarks)
{
    FindChild(m_pCore, "CSquare")->SetCheck(false);
    CManualChildFrame* frame = OpenClassWindow(m_views, m_doc, *m_pCore);
    ASSERT_NE(frame, nullptr);
    CClassListView& list = *frame->GetClassListView();
    QSignalSpy checks(&m_views, &CNodeViews::NodeChecked);

    EXPECT_EQ(RowTexts(list), QStringList({"CCircle+", "CSquare-", "Extra+"}));
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), Tr(TXT_COL_CLASS_NAME));
    EXPECT_FALSE(m_doc.IsModified()) << "filling the list";

    struct Step
    {
        const char* title;
        Qt::CheckState state;
    };
    for (const Step& step : {Step{"CCircle", Qt::Unchecked}, Step{"Extra", Qt::Unchecked},
                             Step{"CSquare", Qt::Checked}, Step{"CCircle", Qt::Checked}}) {
        m_doc.SetModifiedFlag(false);
        list.item(RowOf(list, step.title), 0)->setCheckState(step.state);
        EXPECT_EQ(FindChild(m_pCore, step.title)->GetCheck(), step.state == Qt::Checked)
            << step.title;
        EXPECT_TRUE(m_doc.IsModified()) << step.title;
    }
    // Each box is told through the hub, so that the tree's icons follow.
    EXPECT_EQ(checks.count(), 4);

    // Selecting rows changes no mark.
    m_doc.SetModifiedFlag(false);
    ClickRow(list, RowOf(list, "CSquare"));
    ClickRow(list, RowOf(list, "Extra"));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(FindChild(m_pCore, "Extra")->GetCheck() == false);
}

TEST_F(ClassListsTest, SpaceTogglesTheSelectedRowsBox)
{
    CManualChildFrame* frame = OpenClassWindow(m_views, m_doc, *m_pCore);
    CClassListView& list = *frame->GetClassListView();
    ClickRow(list, RowOf(list, "CSquare"));

    // The click before made CSquare the current row, which is the one Space acts on; it starts
    // ticked and so ends unticked.
    QTest::keyClick(&list, Qt::Key_Space);

    EXPECT_FALSE(FindChild(m_pCore, "CSquare")->GetCheck());
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ClassListsTest, RowWithoutBoxStateCountsAsChecked)
{
    CContTreeNode* square = FindChild(m_pCore, "CSquare");
    square->SetCheck(false);
    CManualChildFrame* frame = OpenClassWindow(m_views, m_doc, *m_pCore);
    CClassListView& list = *frame->GetClassListView();

    // An empty variant takes the box state away. Read as a number it would be 0, the same as
    // Qt::Unchecked, so the view has to treat the missing state separately. The node, cleared
    // above, is expected to become checked.
    list.item(RowOf(list, "CSquare"), 0)->setData(Qt::CheckStateRole, QVariant());

    EXPECT_TRUE(list.IsRowChecked(RowOf(list, "CSquare")));
    EXPECT_TRUE(square->GetCheck());
}

TEST_F(ClassListsTest, MemberPaneFollowsTheSelectedClass)
{
    CManualChildFrame* frame = OpenClassWindow(m_views, m_doc, *m_pCore);
    CClassListView& list = *frame->GetClassListView();
    CClassMemberListView& members = *frame->GetMemberListView();
    EXPECT_EQ(members.parentWidget(), frame->GetSplitter());
    // Opening the window selects no class: the pane starts empty and the title is the chapter's
    // alone.
    EXPECT_EQ(members.rowCount(), 0);
    EXPECT_EQ(frame->windowTitle(), "Core");

    ClickRow(list, RowOf(list, "CCircle"));
    EXPECT_EQ(RowTexts(members), QStringList({"Area+", "Draw+"}));
    EXPECT_EQ(frame->windowTitle(), "Core - CCircle");
    EXPECT_EQ(members.GetShownNode(), FindChild(m_pCore, "CCircle"));

    ClickRow(list, RowOf(list, "Extra"));
    EXPECT_EQ(members.rowCount(), 0) << "a sub-chapter row empties the pane";
    EXPECT_EQ(frame->windowTitle(), "Core");
    EXPECT_EQ(frame->GetCurrentClass(), nullptr);

    ClickRow(list, RowOf(list, "CSquare"));
    EXPECT_EQ(RowTexts(members), QStringList({"Side+"}));
    EXPECT_EQ(frame->windowTitle(), "Core - CSquare");

    // The same class again (its box changes) neither reloads nor renames.
    const QTableWidgetItem* shown = members.item(0, 0);
    // A reload would replace the item whose address was taken, and a rename would overwrite the
    // marker, so both would show.
    frame->setWindowTitle("marker");
    list.item(RowOf(list, "CSquare"), 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(members.item(0, 0), shown);
    EXPECT_EQ(frame->windowTitle(), "marker");
}

TEST_F(ClassListsTest, MemberChangeMarksModifiedAndRefreshesTheClassEverywhere)
{
    CContTreeNode* circle = FindChild(m_pCore, "CCircle");
    CContTreeNode* draw = FindChild(circle, "Draw");
    // The same class in a member window and in a two-pane window's right pane.
    CManualChildFrame* twoPane = OpenClassWindow(m_views, m_doc, *m_pCore);
    ClickRow(*twoPane->GetClassListView(), RowOf(*twoPane->GetClassListView(), "CCircle"));
    m_views.OpenNodeView(m_doc, *circle);
    auto* memberWindow = qobject_cast<CClassChildFrame*>(m_views.FindNodeWindow(*circle, false));
    ASSERT_NE(memberWindow, nullptr);
    EXPECT_EQ(memberWindow->windowTitle(), "CCircle");
    CClassMemberListView& members = *memberWindow->GetMemberListView();
    EXPECT_EQ(members.horizontalHeaderItem(0)->text(), Tr(TXT_COL_CLASS_MEMBER));
    EXPECT_FALSE(m_doc.IsModified());

    std::vector<CContTreeNode*> checks;
    QObject::connect(&m_views, &CNodeViews::NodeChecked,
                     [&](CQuillmateDoc*, CContTreeNode* node) { checks.push_back(node); });
    const QTableWidgetItem* shown = twoPane->GetMemberListView()->item(0, 0);

    members.item(RowOf(members, "Draw"), 0)->setCheckState(Qt::Unchecked);

    EXPECT_FALSE(draw->GetCheck());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(checks, std::vector<CContTreeNode*>{draw});
    // The other list shows the box without being filled again.
    EXPECT_EQ(RowTexts(*twoPane->GetMemberListView()), QStringList({"Area+", "Draw-"}));
    EXPECT_EQ(twoPane->GetMemberListView()->item(0, 0), shown);

    // A selection alone changes nothing.
    m_doc.SetModifiedFlag(false);
    ClickRow(members, RowOf(members, "Area"));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(checks.size(), 1u);
}

TEST_F(ClassListsTest, DestructorRowsShowTheTilde)
{
    WriteSource(
        "Shapes.h",
        "class CCircle\n{\npublic:\n    CCircle();\n    ~CCircle();\n    double Area();\n};\n");
    // Imports the rewritten header, which now declares a constructor and a destructor; the class
    // node is looked up after this.
    m_pCore->ImportSources(m_doc.m_localOpt.m_strSourceRoot);
    CContTreeNode* circle = FindChild(m_pCore, "CCircle");
    m_views.OpenNodeView(m_doc, *circle);
    auto* frame = qobject_cast<CClassChildFrame*>(m_views.FindNodeWindow(*circle, false));

    QStringList expected;
    // Expected rows are built from the nodes, so the test does not depend on the order or the
    // marks the import chose. The last check makes sure a tilde is among them.
    for (const auto& function : circle->GetChildren())
        expected.append(FromGb(function->GetName()) + (function->GetCheck() ? "+" : "-"));
    EXPECT_EQ(RowTexts(*frame->GetMemberListView()), expected);
    EXPECT_TRUE(expected.join(' ').contains("~CCircle")) << expected.join(' ').toStdString();
}

} // namespace
