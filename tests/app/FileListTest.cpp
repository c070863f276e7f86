#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <QSignalSpy>
#include <QTest>

#include "AppText.h"
#include "ClassListView.h"
#include "ClassMemberListView.h"
#include "CommandIds.h"
#include "FileListView.h"
#include "FilesChildFrame.h"
#include "ListsFixture.h"
#include "ManualChildFrame.h"

namespace {

// Core's file list window is open, and so are Core's class window (showing
// CCircle's members) and CCircle's member window.
class FileListTest : public ListsTest
{
protected:
    // The order matters: a window must be open before FindNodeWindow can return it, and the class
    // window must exist before a row in it is selected.
    FileListTest()
    {
        m_views.OpenNodeView(m_doc, *m_pCore);
        // A chapter can have two windows at once. With false the lookup gives the node's own
        // window, with true, as further down, its file list.
        m_pClassWindow = qobject_cast<CManualChildFrame*>(m_views.FindNodeWindow(*m_pCore, false));
        CClassListView& classes = *m_pClassWindow->GetClassListView();
        // The child's index serves as the row number, which relies on the class list having the
        // chapter's order.
        classes.selectRow(m_pCore->IndexOf(FindChild(m_pCore, "CCircle")));
        m_views.OpenNodeView(m_doc, *FindChild(m_pCore, "CCircle"));
        m_pMemberWindow = m_views.FindNodeWindow(*FindChild(m_pCore, "CCircle"), false);
        m_views.OpenFileListView(m_doc, *m_pCore);
        m_pFiles = qobject_cast<CFilesChildFrame*>(m_views.FindNodeWindow(*m_pCore, true))
                       ->GetFileListView();
        // Drops the lines logged so far, so that a test sees only those caused by its own action.
        m_log.Reset();
    }

    // The table as text, with "+" for a checked row and "-" for a cleared one, such as "Shapes.h+
    // Square.h-".
    QString Rows() const
    {
        QStringList rows;
        for (int row = 0; row < m_pFiles->rowCount(); ++row)
            rows.append(m_pFiles->item(row, 0)->text() + (m_pFiles->IsRowChecked(row) ? "+" : "-"));
        return rows.join(' ');
    }

    // Same format as Rows(), but taken from the chapter's own entries, so the two can be compared
    // with the same expected text.
    std::string Listed() const
    {
        std::string text;
        for (const CSourceFileEntry& entry : m_pCore->GetSourceFiles())
            text += (text.empty() ? "" : " ") + entry.m_strPath + (entry.IsIncluded() ? "+" : "-");
        return text;
    }

    QString ClassRows() const
    {
        QStringList rows;
        const CClassListView& classes = *m_pClassWindow->GetClassListView();
        for (int row = 0; row < classes.rowCount(); ++row)
            rows.append(classes.item(row, 0)->text());
        return rows.join(' ');
    }

    CManualChildFrame* m_pClassWindow = nullptr;
    QMdiSubWindow* m_pMemberWindow = nullptr;
    CFileListView* m_pFiles = nullptr;
};

TEST_F(FileListTest, ListsTheChaptersFilesWithTheirIncludeFlags)
{
    EXPECT_EQ(m_pFiles->horizontalHeaderItem(0)->text(), Tr(TXT_COL_FILE_PATH));
    EXPECT_EQ(Rows(), "Shapes.h+ Square.h+");
    EXPECT_EQ(ClassRows(), "CCircle CSquare Extra");
    EXPECT_EQ(m_pClassWindow->windowTitle(), "Core - CCircle");
}

TEST_F(FileListTest, RemovingAFileReimportsAndSweepsItsClasses)
{
    // Every view, the contents tree among them, hears of the chapter's import.
    std::vector<CContTreeNodeManual*> imports;
    QObject::connect(
        &m_views, &CNodeViews::ChapterImported,
        [&](CQuillmateDoc*, CContTreeNodeManual* chapter) { imports.push_back(chapter); });
    m_pFiles->selectRow(0);

    ASSERT_TRUE(m_pFiles->IsCommandEnabled(ID_REMOVE_FILE));
    EXPECT_TRUE(m_pFiles->OnCommand(ID_REMOVE_FILE));

    EXPECT_EQ(Listed(), "Square.h+");
    EXPECT_EQ(Rows(), "Square.h+");
    EXPECT_EQ(ChildTitles(m_pCore), "CSquare Extra");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_log.m_vecLogLines, std::vector<std::string>({m_dir.Native("Square.h")}));
    EXPECT_EQ(ClassRows(), "CSquare Extra");
    EXPECT_EQ(imports, std::vector<CContTreeNodeManual*>{m_pCore});
    // The swept class leaves no member window and no current class behind.
    EXPECT_TRUE(m_pMemberWindow->isHidden());
    EXPECT_EQ(m_pClassWindow->GetMemberListView()->rowCount(), 0);
    EXPECT_EQ(m_pClassWindow->windowTitle(), "Core");
    DeleteClosedWindows();
}

// With both rows selected only row 0, Shapes.h, is removed. With none selected the call does
// nothing, and the empty log shows that no import ran either.
TEST_F(FileListTest, RemoveTakesTheFirstSelectedRowOnly)
{
    m_pFiles->selectAll();
    m_pFiles->OnRemoveFile();
    EXPECT_EQ(Listed(), "Square.h+");

    m_pFiles->clearSelection();
    m_log.Reset();
    m_pFiles->OnRemoveFile();
    EXPECT_EQ(Listed(), "Square.h+");
    EXPECT_TRUE(m_log.m_vecLogLines.empty());
    DeleteClosedWindows();
}

TEST_F(FileListTest, AddingAFileListedInOtherCaseAddsNoRowButReimports)
{
    QSignalSpy imports(&m_views, &CNodeViews::ChapterImported);
    WriteSource("Square.h", "class CSquare\n{\npublic:\n    int Side();\n    int Corner();\n};\n");

    m_pFiles->AddSelectedFiles({QString::fromStdString(m_dir.Native("SQUARE.H"))});

    EXPECT_EQ(Rows(), "Shapes.h+ Square.h+");
    EXPECT_EQ(Listed(), "Shapes.h+ Square.h+");
    EXPECT_EQ(m_log.m_vecLogLines,
              std::vector<std::string>({m_dir.Native("Shapes.h"), m_dir.Native("Square.h")}));
    EXPECT_EQ(ChildTitles(FindChild(m_pCore, "CSquare")), "Corner Side");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(imports.count(), 1);
}

TEST_F(FileListTest, AddedFilesAreListedRelativeToTheSourceRoot)
{
    WriteSource("Round.h", "class CRound\n{\npublic:\n    int Radius();\n};\n");
    // A second directory outside the source root: its file is listed with the path that Model()
    // gives, while Round.h is listed by name alone.
    CTempDir elsewhere;
    ASSERT_TRUE(WriteFileBytes(elsewhere.Native("Far.h"), "class CFar\n{\n};\n"));

    m_pFiles->AddSelectedFiles({QString::fromStdString(m_dir.Native("Round.h")),
                                QString::fromStdString(elsewhere.Native("Far.h"))});

    EXPECT_EQ(Listed(), "Shapes.h+ Square.h+ Round.h+ " + elsewhere.Model("Far.h") + "+");
    EXPECT_EQ(m_pFiles->rowCount(), 4);
    EXPECT_NE(FindChild(m_pCore, "CRound"), nullptr);
    EXPECT_NE(FindChild(m_pCore, "CFar"), nullptr);
    EXPECT_EQ(ClassRows().count("CRound"), 1);
}

TEST_F(FileListTest, IncludeBoxIsAChangeThatWaitsForTheNextImport)
{
    // The hub tells the main frame, which shows the modified mark.
    QSignalSpy commandState(&m_views, &CNodeViews::CommandStateChanged);
    m_pFiles->item(1, 0)->setCheckState(Qt::Unchecked);

    EXPECT_EQ(Listed(), "Shapes.h+ Square.h-");
    // The class stays although its file is now unchecked, as no import has run yet.
    EXPECT_NE(FindChild(m_pCore, "CSquare"), nullptr);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(commandState.count(), 1);
    EXPECT_TRUE(m_log.m_vecLogLines.empty());

    // Add files includes every file again, and the boxes say so.
    m_pFiles->AddSelectedFiles({});
    EXPECT_EQ(Listed(), "Shapes.h+ Square.h+");
    EXPECT_EQ(Rows(), "Shapes.h+ Square.h+");
}

// Shapes.h is removed and Square.h is unchecked, so the import has no file to read. CCircle and
// CSquare both go, and only Extra is left.
TEST_F(FileListTest, ClearedFileIsLeftOutOfTheImportThatRemoveStarts)
{
    m_pFiles->item(1, 0)->setCheckState(Qt::Unchecked);
    m_pFiles->selectRow(0);
    m_pFiles->OnRemoveFile();

    EXPECT_EQ(Listed(), "Square.h-");
    EXPECT_EQ(ChildTitles(m_pCore), "Extra");
    DeleteClosedWindows();
}

} // namespace
