#include <QComboBox>
#include <QDir>
#include <QTest>

#include "ClangImport/ClangLibrary.h"
#include "PageEditorWnd.h"
#include "PageStatusWnd.h"
#include "ProjectFixture.h"
#include "model/PageStatus.h"
#include "project/ImportSettings.h"

using namespace AppTest;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A project over a copy of the example sources, generated once: the tests
// then edit pages and change the sources as an author would.
class PageStatusTest : public ProjectTestBase
{
protected:
    void SetUp() override
    {
        ProjectTestBase::SetUp();
        const QString source = Location() + QLatin1String("/sources");
        for (const QString& folder : {QStringLiteral("include"), QStringLiteral("src")})
            ASSERT_TRUE(QDir().mkpath(source + QLatin1Char('/') + folder));
        QStringList sources;
        for (const QString& example : ExampleSources()) {
            const QString copy = source + example.mid(ExampleDir().size());
            ASSERT_TRUE(QFile::copy(example, copy)) << copy.toStdString();
            sources.append(copy);
        }
        m_strShapeHeader = source + QLatin1String("/include/Shape.h");
        CreateProject(QStringLiteral("Demo"), source);
        InsertChapter(QStringLiteral("Drawing"), sources, QStringLiteral("index.htm"));
        m_pDrawing = TopItem(QStringLiteral("Drawing"));
        ASSERT_NE(m_pDrawing, nullptr);
        Select(m_pDrawing);
        Trigger(ID_GENERATE_DOC);
        QApplication::processEvents();
    }

    CPageStatusWnd* Status() const { return Frame()->GetPageStatusWnd(); }
    QString Page(const char* relative) const
    {
        return DocFiles(QStringLiteral("Demo")) + QLatin1String(relative);
    }

    QTreeWidgetItem* Row(const QString& page) const
    {
        QTreeWidget* list = Status()->GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(CPageStatusWnd::COL_PAGE) == page)
                return list->topLevelItem(i);
        }
        return nullptr;
    }

    // The state of each listed page, or -1 for a page not listed.
    int StateOf(const QString& page) const
    {
        const QTreeWidgetItem* row = Row(page);
        return row ? row->data(CPageStatusWnd::COL_STATE, CPageStatusWnd::STATE_ROLE).toInt() : -1;
    }

    QStringList VisiblePages() const
    {
        QStringList pages;
        QTreeWidget* list = Status()->GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (!list->topLevelItem(i)->isHidden())
                pages.append(list->topLevelItem(i)->text(CPageStatusWnd::COL_PAGE));
        }
        return pages;
    }

    QTreeWidgetItem* AreaItem() const
    {
        return ChildItem(ChildItem(m_pDrawing, QStringLiteral("CShape")),
                         QStringLiteral("CShape::Area"));
    }

    // Whether Area's item gets its stale mark within a second (the page
    // status refreshes once the command's handler returned).
    bool WaitForAreaStaleMark() const
    {
        return QTest::qWaitFor(
            [this] { return AreaItem() != nullptr && Tree()->IsStaleItem(AreaItem()); }, 1000);
    }

    // The author edits Clear's page and Area's, then Area gains a parameter
    // and the chapter is imported again through its property dialog.
    void EditPagesAndChangeArea()
    {
        WriteFile(Page("Drawing/CCanvas/Clear.htm"), "<html>my notes on Clear</html>");
        WriteFile(Page("Drawing/CShape/Area.htm"), "<html>my notes on Area</html>");
        QByteArray header = ReadFile(m_strShapeHeader);
        ASSERT_TRUE(header.contains("virtual double Area() const = 0;"));
        header.replace("virtual double Area() const = 0;",
                       "virtual double Area(int nScale) const = 0;");
        WriteFile(m_strShapeHeader, header);
        Select(m_pDrawing);
        OnNextModal([](QWidget* dialog) { ClickButton(dialog, TXT_BTN_OK); });
        Trigger(ID_NODE_PROPERTY);
        QApplication::processEvents();
        m_pDrawing = TopItem(QStringLiteral("Drawing"));
    }

    QString Page(const char* folder, const char* rest) const
    {
        return DocFiles(QStringLiteral("Demo")) + QLatin1String(folder) + QLatin1String(rest);
    }

    // A top-level chapter `from` with a page of its own in its folder,
    // generated, edited, renamed to `to`.
    void CheckRenameFollowedAtOnce(const char* from, const char* to);

    QString m_strShapeHeader;
    QTreeWidgetItem* m_pDrawing = nullptr;
};

TEST_F(PageStatusTest, ListsEveryPageWithItsStateAndMarksStalePagesInTheTree)
{
    Trigger(ID_PAGE_STATUS);
    ASSERT_TRUE(Status()->isVisible());
    EXPECT_EQ(StateOf(QStringLiteral("index.htm")), CPageStatus::STATE_MANUAL);
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CShape/Area.htm")), CPageStatus::STATE_CURRENT);
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CCanvas/Clear.htm")), CPageStatus::STATE_CURRENT);
    const QTreeWidgetItem* area = Row(QStringLiteral("Drawing/CShape/Area.htm"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->text(CPageStatusWnd::COL_NODE), QStringLiteral("Drawing/CShape/Area"));
    EXPECT_EQ(area->text(CPageStatusWnd::COL_STATE),
              CPageStatusWnd::GetStateText(CPageStatus::STATE_CURRENT));
    ASSERT_NE(AreaItem(), nullptr);
    EXPECT_FALSE(Tree()->IsStaleItem(AreaItem()));

    // The window follows the import by itself.
    EditPagesAndChangeArea();
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CCanvas/Clear.htm")), CPageStatus::STATE_EDITED);
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CShape/Area.htm")), CPageStatus::STATE_STALE);
    area = Row(QStringLiteral("Drawing/CShape/Area.htm"));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->toolTip(CPageStatusWnd::COL_PAGE).contains(QStringLiteral("+ ")));

    // Only the stale function is marked, keeping its text and icon.
    QTreeWidgetItem* areaItem = AreaItem();
    ASSERT_NE(areaItem, nullptr);
    EXPECT_TRUE(Tree()->IsStaleItem(areaItem));
    EXPECT_EQ(areaItem->toolTip(0), Tr(TXT_PAGE_STALE_TIP));
    EXPECT_EQ(Image(areaItem), 3);
    QTreeWidgetItem* clear = ChildItem(ChildItem(m_pDrawing, QStringLiteral("CCanvas")),
                                       QStringLiteral("CCanvas::Clear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(Tree()->IsStaleItem(clear));
    EXPECT_TRUE(clear->toolTip(0).isEmpty());

    // Generation keeps both pages for the author; closing the project
    // empties the window and clears the marks.
    Select(m_pDrawing);
    Trigger(ID_GENERATE_DOC);
    QApplication::processEvents();
    EXPECT_EQ(ReadFile(Page("Drawing/CShape/Area.htm")), "<html>my notes on Area</html>");
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CShape/Area.htm")), CPageStatus::STATE_STALE);
    m_pApp->GetDocuments().front()->SetModifiedFlag(false);
    Trigger(ID_FILE_CLOSE);
    QApplication::processEvents();
    EXPECT_EQ(Status()->GetList()->topLevelItemCount(), 0);
}

// On the clang engine an edited page that went stale says what changed in
// words, and its editor shows the page generation would write now.
TEST_F(PageStatusTest, AStaleClangPageSaysWhatChangedAndItsEditorShowsTheNewPage)
{
    if (CClangLibrary::Get() == nullptr)
        GTEST_SKIP() << CClangLibrary::GetLoadError();
    CImportSettings settings;
    settings.m_nEngine = CImportSettings::ENGINE_CLANG;
    std::string error;
    ASSERT_TRUE(
        settings.SaveForProject(m_pApp->GetDocuments().front()->GetProjectFilePath(), error));
    Select(m_pDrawing);
    OnNextModal([](QWidget* dialog) { ClickButton(dialog, TXT_BTN_OK); });
    Trigger(ID_NODE_PROPERTY);
    QApplication::processEvents();
    m_pDrawing = TopItem(QStringLiteral("Drawing"));
    Select(m_pDrawing);
    Trigger(ID_GENERATE_DOC);
    QApplication::processEvents();

    EditPagesAndChangeArea();
    Trigger(ID_PAGE_STATUS);
    ASSERT_EQ(StateOf(QStringLiteral("Drawing/CShape/Area.htm")), CPageStatus::STATE_STALE);
    const QTreeWidgetItem* area = Row(QStringLiteral("Drawing/CShape/Area.htm"));
    ASSERT_EQ(area->childCount(), 1);
    EXPECT_EQ(area->child(0)->text(CPageStatusWnd::COL_PAGE),
              QStringLiteral("parameter added: int nScale"));
    EXPECT_TRUE(area->isExpanded());

    ASSERT_NE(AreaItem(), nullptr);
    Select(AreaItem());
    Trigger(ID_EDIT_TARGET);
    CPageEditorWnd* editor = CPageEditorWnd::GetActiveEditor(Frame()->GetMdiArea());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetEditor()->toPlainText(), QStringLiteral("<html>my notes on Area</html>"));
    ASSERT_NE(editor->GetGenerated(), nullptr);
    EXPECT_TRUE(editor->GetGenerated()->isReadOnly());
    EXPECT_TRUE(editor->GetGenerated()->toPlainText().contains(QStringLiteral("nScale")));
}

// Hidden, the window still marks stale pages in the tree after an import,
// but makes its rows only when it is shown: a large project must not pay for
// a list nobody looks at on every import.
TEST_F(PageStatusTest, HiddenWindowKeepsTheTreesMarksAndMakesRowsWhenShown)
{
    ASSERT_FALSE(Status()->isVisible());
    EditPagesAndChangeArea();
    EXPECT_TRUE(WaitForAreaStaleMark());
    EXPECT_EQ(Status()->GetList()->topLevelItemCount(), 0);

    Trigger(ID_PAGE_STATUS);
    ASSERT_TRUE(Status()->isVisible());
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CShape/Area.htm")), CPageStatus::STATE_STALE);
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CCanvas/Clear.htm")), CPageStatus::STATE_EDITED);
}

TEST_F(PageStatusTest, FilterShowsOneStateAndDoubleClickSelectsTheNode)
{
    EditPagesAndChangeArea();
    Trigger(ID_PAGE_STATUS);
    auto* filter = Child<QComboBox>(Status(), "stateFilter");
    ASSERT_NE(filter, nullptr);

    struct Case
    {
        int nState;
        QStringList pages;
    };
    const Case cases[] = {
        {CPageStatus::STATE_EDITED, {QStringLiteral("Drawing/CCanvas/Clear.htm")}},
        {CPageStatus::STATE_STALE, {QStringLiteral("Drawing/CShape/Area.htm")}},
        {CPageStatus::STATE_MANUAL, {QStringLiteral("index.htm")}},
        {CPageStatus::STATE_ORPHAN, {}},
    };
    for (const Case& c : cases) {
        filter->setCurrentIndex(filter->findData(c.nState));
        EXPECT_EQ(VisiblePages(), c.pages) << c.nState;
    }
    filter->setCurrentIndex(filter->findData(-1));
    EXPECT_EQ(VisiblePages().size(), Status()->GetList()->topLevelItemCount());
    EXPECT_GT(VisiblePages().size(), 10);

    // Double-clicking the stale row selects Area in the contents tree.
    Status()->SetFilter(CPageStatus::STATE_STALE);
    QTreeWidget* list = Status()->GetList();
    QTreeWidgetItem* row = Row(QStringLiteral("Drawing/CShape/Area.htm"));
    ASSERT_NE(row, nullptr);
    Select(nullptr);
    const QPoint centre = list->visualItemRect(row).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    ASSERT_NE(Tree()->GetSelectedNode(), nullptr);
    EXPECT_EQ(Tree()->currentItem(), AreaItem());
    EXPECT_TRUE(AreaItem()->isSelected());
}

TEST_F(PageStatusTest, OpenStartsTheEditVerbOnTheRowsPage)
{
    QFile::remove(GetEditorLog());
    // The desktop's text editor, not the program's own page editor.
    m_pApp->m_strEditVerb = "edit";
    Trigger(ID_PAGE_STATUS);
    QTreeWidget* list = Status()->GetList();
    auto* open = Child<QPushButton>(Status(), "openButton");
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->isEnabled());
    list->setCurrentItem(Row(QStringLiteral("Drawing/CShape/Area.htm")));
    ASSERT_TRUE(open->isEnabled());
    open->click();
    EXPECT_EQ(WaitForLines(GetEditorLog(), 1), QStringList{Page("Drawing/CShape/Area.htm")});
    EXPECT_EQ(Tree()->currentItem(), AreaItem());
}

// An import looks again at its own chapter only; a page edited in another
// chapter shows once the window looks at everything (here: when it is shown).
TEST_F(PageStatusTest, AnImportRefreshesItsChapterAndShowingTheWindowEverything)
{
    InsertChapter(QStringLiteral("Other"), {m_strShapeHeader}, QString(), true);
    QTreeWidgetItem* other = TopItem(QStringLiteral("Other"));
    ASSERT_NE(other, nullptr);
    Select(other);
    Trigger(ID_GENERATE_DOC);
    QApplication::processEvents();
    ASSERT_FALSE(Status()->isVisible());
    WriteFile(Page("Other/CShape/Move.htm"), "<html>my notes on Move</html>");

    EditPagesAndChangeArea();
    EXPECT_TRUE(WaitForAreaStaleMark());

    Trigger(ID_PAGE_STATUS);
    ASSERT_TRUE(Status()->isVisible());
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CShape/Area.htm")), CPageStatus::STATE_STALE);
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CCanvas/Clear.htm")), CPageStatus::STATE_EDITED);
    EXPECT_EQ(StateOf(QStringLiteral("Other/CShape/Move.htm")), CPageStatus::STATE_EDITED);
    EXPECT_EQ(StateOf(QStringLiteral("Other/CShape/Area.htm")), CPageStatus::STATE_CURRENT);
}

namespace {

// A generation that wrote every page it reached keeps the rows; one that had
// to leave an edited page alone shows it at once.
TEST_F(PageStatusTest, AGenerationThatLeftAnEditedPageShowsIt)
{
    Trigger(ID_PAGE_STATUS);
    ASSERT_TRUE(Status()->isVisible());
    Select(m_pDrawing);
    Trigger(ID_GENERATE_DOC);
    QApplication::processEvents();
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CCanvas/Clear.htm")), CPageStatus::STATE_CURRENT);

    WriteFile(Page("Drawing/CCanvas/Clear.htm"), "<html>my notes on Clear</html>");
    Select(m_pDrawing);
    Trigger(ID_GENERATE_DOC);
    QApplication::processEvents();
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CCanvas/Clear.htm")), CPageStatus::STATE_EDITED);
    EXPECT_EQ(StateOf(QStringLiteral("Drawing/CShape/Area.htm")), CPageStatus::STATE_CURRENT);
}

} // namespace

// A renamed chapter's pages show under its new folder as soon as the
// dialog's command is done, its own page inside it included, with the states
// they had.
TEST_F(PageStatusTest, ARenameShowsThePagesWhereTheyWentAtOnce)
{
    for (const bool bClang : {false, true}) {
        SCOPED_TRACE(bClang ? "clang" : "compatible");
        if (bClang && CClangLibrary::Get() == nullptr)
            continue;
        CImportSettings settings;
        settings.m_nEngine =
            bClang ? CImportSettings::ENGINE_CLANG : CImportSettings::ENGINE_COMPATIBLE;
        std::string error;
        ASSERT_TRUE(
            settings.SaveForProject(m_pApp->GetDocuments().front()->GetProjectFilePath(), error));
        CheckRenameFollowedAtOnce(bClang ? "Clang" : "Guide", bClang ? "Book" : "Manual");
    }
}

void PageStatusTest::CheckRenameFollowedAtOnce(const char* from, const char* to)
{
    InsertChapter(QString::fromLatin1(from), {m_strShapeHeader},
                  QString::fromLatin1(from) + QLatin1String("/guide.htm"), true);
    Select(TopItem(QString::fromLatin1(from)));
    Trigger(ID_GENERATE_DOC);
    QApplication::processEvents();
    WriteFile(Page(from, "/guide.htm"), "<html>the guide</html>");
    WriteFile(Page(from, "/CShape/Move.htm"), "<html>my notes on Move</html>");
    Trigger(ID_PAGE_STATUS);
    ASSERT_TRUE(Status()->isVisible());
    ASSERT_EQ(StateOf(QString::fromLatin1(from) + QLatin1String("/CShape/Move.htm")),
              CPageStatus::STATE_EDITED);
    ASSERT_EQ(StateOf(QString::fromLatin1(from) + QLatin1String("/guide.htm")),
              CPageStatus::STATE_MANUAL);

    Select(TopItem(QString::fromLatin1(from)));
    OnNextModal([to](QWidget* dialog) {
        Child<QLineEdit>(dialog, "titleEdit")->setText(QString::fromLatin1(to));
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_NODE_PROPERTY);
    QApplication::processEvents();
    EXPECT_EQ(StateOf(QString::fromLatin1(to) + QLatin1String("/CShape/Move.htm")),
              CPageStatus::STATE_EDITED);
    EXPECT_EQ(StateOf(QString::fromLatin1(to) + QLatin1String("/CShape/Area.htm")),
              CPageStatus::STATE_CURRENT);
    EXPECT_EQ(StateOf(QString::fromLatin1(to) + QLatin1String("/guide.htm")),
              CPageStatus::STATE_MANUAL);
    EXPECT_EQ(StateOf(QString::fromLatin1(from) + QLatin1String("/CShape/Area.htm")), -1);
    EXPECT_EQ(StateOf(QString::fromLatin1(from) + QLatin1String("/guide.htm")), -1);
    const QTreeWidgetItem* area = Row(QString::fromLatin1(to) + QLatin1String("/CShape/Area.htm"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->text(CPageStatusWnd::COL_NODE),
              QString::fromLatin1(to) + QLatin1String("/CShape/Area"));
}
