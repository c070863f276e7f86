#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "ChildFrm.h"
#include "ClassChildFrame.h"
#include "FilesChildFrame.h"
#include "GbText.h"
#include "ListsFixture.h"
#include "ManualChildFrame.h"
#include "QuillmateView.h"
#include "project/ContentsCommands.h"

namespace {

using WindowsTest = ListsTest;

// One row of the table below. The flag bFileList has to agree with what open does, because the
// test passes it to FindNodeWindow to look up the window that open made.
struct WindowCase
{
    const char* name;
    // Opens the window of the case's node.
    std::function<void(CNodeViews&, CQuillmateDoc&, CContTreeNode&)> open;
    bool bFileList;
    // Kept as a name, not a pointer: the table is static and outlives a single test, while the
    // nodes belong to the fixture of the running test.
    const char* node;
    const char* caption; // UTF-8
};

const std::vector<WindowCase>& GetWindowCases()
{
    static const std::vector<WindowCase> cases = {
        {"class window",
         [](CNodeViews& v, CQuillmateDoc& d, CContTreeNode& n) { v.OpenNodeView(d, n); }, false,
         "Core", "Core"},
        {"member window",
         [](CNodeViews& v, CQuillmateDoc& d, CContTreeNode& n) { v.OpenNodeView(d, n); }, false,
         "CCircle", "CCircle"},
        {"file list window",
         [](CNodeViews& v, CQuillmateDoc& d, CContTreeNode& n) { v.OpenFileListView(d, n); }, true,
         "Core", "\xE6\x96\x87\xE4\xBB\xB6\xE5\x88\x97\xE8\xA1\xA8 - Core"},
    };
    return cases;
}

TEST_F(WindowsTest, AskingAgainBringsTheOpenWindowToTheFront)
{
    for (const WindowCase& c : GetWindowCases()) {
        // Core is the starting point of the lookup and not its own child, so it is taken directly;
        // the other names are searched below it.
        CContTreeNode* node = std::string(c.node) == "Core" ? m_pCore : FindChild(m_pCore, c.node);
        c.open(m_views, m_doc, *node);
        QMdiSubWindow* first = m_views.FindNodeWindow(*node, c.bFileList);
        ASSERT_NE(first, nullptr) << c.name;
        EXPECT_EQ(first->windowTitle(), QString::fromUtf8(c.caption)) << c.name;

        // Another window in front of it.
        m_views.OpenNodeView(m_doc, *m_pExtra);
        // The count is compared only with itself. Windows from earlier cases stay open, because
        // each pass closes its first window but leaves the second one, so a fixed number would not
        // fit every case.
        const qsizetype count = OpenWindows().size();
        // Without this the check after the second open could pass even if that call did nothing,
        // since the window would be in front already.
        ASSERT_NE(m_area.currentSubWindow(), first) << c.name;

        c.open(m_views, m_doc, *node);

        EXPECT_EQ(OpenWindows().size(), count) << c.name;
        EXPECT_EQ(m_area.currentSubWindow(), first) << c.name;
        EXPECT_EQ(m_views.FindNodeWindow(*node, c.bFileList), first) << c.name;

        // Once closed, a new window is made, even before the old one is deleted.
        first->close();
        // The closed window has not been deleted yet, so its address is still taken. That makes
        // the comparison of second with first meaningful: a new window cannot have been given the
        // same address.
        c.open(m_views, m_doc, *node);
        QMdiSubWindow* second = m_views.FindNodeWindow(*node, c.bFileList);
        EXPECT_NE(second, nullptr) << c.name;
        EXPECT_NE(second, first) << c.name;
        // One window closed and one made leave the count as it was, which also shows that a closed
        // window is not counted while it waits to be deleted.
        EXPECT_EQ(OpenWindows().size(), count) << c.name;
        DeleteClosedWindows();
    }
}

TEST_F(WindowsTest, OnlyChaptersAndClassesHaveWindows)
{
    // Area lies below the class CCircle, so it is neither a chapter nor a class. CCircle itself
    // can have a node window, but the test expects a request for its file list to open nothing.
    CContTreeNode* area = FindChild(FindChild(m_pCore, "CCircle"), "Area");
    m_views.OpenNodeView(m_doc, *area);
    m_views.OpenFileListView(m_doc, *FindChild(m_pCore, "CCircle"));
    EXPECT_TRUE(OpenWindows().isEmpty());
    EXPECT_EQ(area->GetWindow(), nullptr);
}

// A node keeps its two windows in separate places, and the flag of FindNodeWindow selects between
// them: false for the node window, true for the file list.
TEST_F(WindowsTest, ClassAndFileListWindowsLiveInTheirNodes)
{
    m_views.OpenNodeView(m_doc, *m_pCore);
    m_views.OpenFileListView(m_doc, *m_pCore);

    EXPECT_EQ(m_pCore->GetWindow(), m_views.FindNodeWindow(*m_pCore, false));
    EXPECT_EQ(m_pCore->GetFileListWindow(), m_views.FindNodeWindow(*m_pCore, true));
    EXPECT_NE(m_pCore->GetWindow(), m_pCore->GetFileListWindow());
    EXPECT_EQ(CNodeViews::GetDocumentKind(m_views.FindNodeWindow(*m_pCore, true)),
              CNodeViews::KIND_NODE);
}

TEST_F(WindowsTest, DeletingAChapterClosesItsWindows)
{
    CContTreeNode* circle = FindChild(m_pCore, "CCircle");
    m_views.OpenNodeView(m_doc, *m_pCore);
    m_views.OpenNodeView(m_doc, *circle);
    m_views.OpenFileListView(m_doc, *m_pCore);
    m_views.OpenFileListView(m_doc, *m_pExtra);
    ASSERT_EQ(OpenWindows().size(), 4);

    EXPECT_TRUE(CContentsCommands::DeleteChapter(m_doc, *m_pCore));

    EXPECT_TRUE(OpenWindows().isEmpty());
    // News that still arrive find windows without nodes.
    emit m_views.ChildrenChanged(&m_doc, m_doc.GetRoot());
    emit m_views.ChapterImported(&m_doc, nullptr);
    DeleteClosedWindows();
}

TEST_F(WindowsTest, ActivationNamesTheShownNode)
{
    // Set up before the first window opens, so names sent on opening are recorded as well as those
    // sent on activation.
    QSignalSpy names(&m_views, &CNodeViews::DocumentNameChanged);
    m_views.OpenFileListView(m_doc, *m_pExtra);
    m_views.OpenNodeView(m_doc, *FindChild(m_pCore, "CSquare"));
    m_views.OpenNodeView(m_doc, *m_pCore);

    m_area.setActiveSubWindow(m_views.FindNodeWindow(*m_pExtra, true));
    // CSquare is activated last, after Extra, so a real change of window precedes the final name.
    m_area.setActiveSubWindow(m_views.FindNodeWindow(*FindChild(m_pCore, "CSquare"), false));

    ASSERT_FALSE(names.isEmpty());
    std::vector<std::string> got;
    for (const QList<QVariant>& args : names)
        got.push_back(args.at(0).value<std::string>());
    // Only the last name is fixed exactly. Extra and Core merely have to occur somewhere, so
    // repeated signals do not fail the test.
    EXPECT_EQ(got.back(), "CSquare");
    EXPECT_NE(std::find(got.begin(), got.end(), "Extra"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "Core"), got.end());
}

// Records the text a painter draws.
class CTextRecorder : public QPaintDevice
{
public:
    // Stores each text item and its position at the same index of two lists, so m_points[1]
    // belongs to m_texts[1].
    class CEngine : public QPaintEngine
    {
    public:
        // QPainter stays inactive when its engine's begin returns false, and then nothing would be
        // recorded.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Pure virtual in QPaintEngine, as is drawPixmap, so both need a body even though only
        // text matters here.
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            m_texts.append(item.text());
            m_points.append(p);
        }
        Type type() const override { return User; }

        QStringList m_texts;
        QList<QPointF> m_points;
    };

    QPaintEngine* paintEngine() const override { return &m_engine; }

    // Mutable because paintEngine is const in QPaintDevice but has to hand out a pointer that can
    // be modified.
    mutable CEngine m_engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // Fixed values keep the layout independent of the screen. Logical and physical resolution
        // are both 96, so the two do not differ in scale.
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio multiplied by its scale factor; returning the bare factor
            // therefore means a ratio of 1.0, in line with the case above.
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        default:
            return 0;
        }
    }
};

TEST_F(WindowsTest, ProjectWindowShowsAndPrintsItsTwoLines)
{
    // A document of its own, local to this test, so its windows have to be closed before it goes
    // out of scope.
    CQuillmateDoc project;
    std::string error;
    ASSERT_TRUE(project.OnNewDocument(m_dir.GetModelPath(), "Demo", "", error)) << error;
    CChildFrame* frame = m_views.OpenProjectWindow(project, true);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("\xE5\xB7\xA5\xE7\xA8\x8B"));
    EXPECT_EQ(CChildFrame::GetProjectFrame(), frame);
    EXPECT_EQ(CNodeViews::GetDocumentKind(frame), CNodeViews::KIND_PROJECT);
    CQuillmateView* view = frame->GetView();
    EXPECT_TRUE(view->IsCommandEnabled(57607) && view->IsCommandEnabled(57609));

    CTextRecorder device;
    QPainter painter(&device);
    view->Draw(painter);
    painter.end();

    const QString folder = QString::fromStdString(m_dir.GetNativePath()) + "/Demo/";
    // Exact order and content: first the project file, then its folder with the trailing slash.
    EXPECT_EQ(device.m_engine.m_texts, QStringList({folder + "Demo.qmp", folder}));
    // Stops the test here on a wrong count, because the lines below index both points.
    ASSERT_EQ(device.m_engine.m_points.size(), 2);
    EXPECT_EQ(device.m_engine.m_points[0].x(), 50);
    // Only the distance between the two lines is fixed, not their height on the page.
    EXPECT_EQ(device.m_engine.m_points[1].y() - device.m_engine.m_points[0].y(), 50);

    // Closing it leaves the project alone.
    frame->close();
    EXPECT_NE(project.GetRoot(), nullptr);
    // Must run while project is still alive; closing the frame above did not end the document.
    m_views.CloseDocumentWindows(&project);
    DeleteClosedWindows();
}

} // namespace

namespace {

// A renamed chapter renames its windows and, for the active one, the name
// the main window's title shows.
TEST_F(WindowsTest, WindowTitlesFollowARename)
{
    m_views.OpenFileListView(m_doc, *m_pCore);
    m_views.OpenNodeView(m_doc, *m_pCore);
    QSignalSpy names(&m_views, &CNodeViews::DocumentNameChanged);
    m_pCore->SetTitle("Kernel");
    // What the rename operation tells the desktop.
    m_doc.GetContentsObserver()->OnNodeRenamed(m_doc, *m_pCore);

    EXPECT_EQ(m_views.FindNodeWindow(*m_pCore, false)->windowTitle(), QStringLiteral("Kernel"));
    EXPECT_EQ(m_views.FindNodeWindow(*m_pCore, true)->windowTitle(),
              QString::fromUtf8("\xE6\x96\x87\xE4\xBB\xB6\xE5\x88\x97\xE8\xA1\xA8 - Kernel"));
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.back().at(0).value<std::string>(), "Kernel");
}

} // namespace
