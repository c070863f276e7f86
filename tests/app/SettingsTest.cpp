/*
 * Checks what the program remembers between runs: the two launch verbs, the last folders, the
 * recent files and the window's placement. The tests write or read the settings store directly
 * through Store() and pass through StopApp and StartApp, or the fixture's Restart, to see what a
 * new application object makes of it. The application has to be stopped before a test plants
 * values, because they are picked up at the start. The layout of the placement record and the
 * fitting of rectangles are also tested on their own, without a restart.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "AppSettings.h"
#include "ProjectFixture.h"
#include "WindowPlacement.h"
#include "project/AppState.h"

using namespace AppTest;

namespace {

// A QSettings can't be copied, so the caller receives this very object. Its changes are written
// out when it is destroyed, for a temporary at the end of the statement.
QSettings Store()
{
    return QSettings(QLatin1String("Fernhollow"), QLatin1String("Quillmate"));
}

} // namespace

// Each test starts from an empty store; restarting means ending the
// application as the user does (closing the window, then the exit step) and
// making a new application object.
class SettingsTest : public ProjectTestBase
{
protected:
    // The order matters: the window closes while the application still exists, then the exit step
    // runs, and then the objects are replaced. Pointers to the old frame or documents are stale
    // afterwards. A modified project would bring up the save prompt in close(), so tests call this
    // with their projects unmodified.
    void Restart()
    {
        Frame()->close();
        m_pApp->ExitInstance();
        StopApp();
        StartApp();
    }
};

TEST_F(SettingsTest, DefaultsWithAnEmptyStore)
{
    EXPECT_EQ(m_pApp->m_strEditVerb, "quillmate");
    EXPECT_EQ(m_pApp->m_strBrowseVerb, "xdg-open");
    EXPECT_EQ(GetLastProjectLocation(), "");
    EXPECT_EQ(GetLastSourceRoot(), "");
    EXPECT_EQ(m_pApp->GetRecentFiles().GetSize(), 0);
}

TEST_F(SettingsTest, StoredVerbsReplaceTheDefaultsOnlyWhenNotEmpty)
{
    struct Case
    {
        const char* editor;
        const char* browser;
        const char* edit;
        const char* browse;
    };
    // An empty string in the store counts as no setting, and the two verbs are judged separately.
    // Both keys are written in each round, so nothing carries over from the case before.
    const Case cases[] = {
        {"", "", "quillmate", "xdg-open"},
        {"gedit.desktop", "", "gedit.desktop", "xdg-open"},
        {"", "firefox-esr.desktop", "quillmate", "firefox-esr.desktop"},
    };
    for (const Case& c : cases) {
        StopApp();
        {
            // The inner block ends the store's life before StartApp, so the values have been
            // written when the new application reads them.
            QSettings store = Store();
            store.setValue(QStringLiteral("Settings/Editor"), QString::fromLatin1(c.editor));
            store.setValue(QStringLiteral("Settings/Browser"), QString::fromLatin1(c.browser));
        }
        StartApp();
        EXPECT_EQ(m_pApp->m_strEditVerb, c.edit);
        EXPECT_EQ(m_pApp->m_strBrowseVerb, c.browse);
    }
}

TEST_F(SettingsTest, SettingsAndRecentFilesSurviveARestart)
{
    CreateProject(QStringLiteral("Demo"));
    // Changed in memory only; it is the exit step inside Restart that has to carry both verbs to
    // the store. The names needn't belong to installed applications.
    m_pApp->m_strEditVerb = "quillmate-test-editor.desktop";
    m_pApp->m_strBrowseVerb = "edit";
    Restart();

    EXPECT_EQ(m_pApp->m_strEditVerb, "quillmate-test-editor.desktop");
    EXPECT_EQ(m_pApp->m_strBrowseVerb, "edit");
    std::string location;
    std::string sourceRoot;
    // The settings functions return paths in the model's encoding, so the native paths are
    // converted before they are compared. The trailing slash is part of the remembered value.
    ASSERT_TRUE(ModelFromNative(Location() + QLatin1Char('/'), location));
    ASSERT_TRUE(ModelFromNative(ExampleDir() + QLatin1Char('/'), sourceRoot));
    EXPECT_EQ(GetLastProjectLocation(), location);
    EXPECT_EQ(GetLastSourceRoot(), sourceRoot);
    ASSERT_EQ(m_pApp->GetRecentFiles().GetSize(), 1);
    EXPECT_EQ(m_pApp->GetRecentFiles().GetAt(0), ProjectFile(QStringLiteral("Demo")));
    // The program starts with no project open.
    EXPECT_EQ(GetCurrentDoc(), nullptr);

    // Looks past the application at the store itself, to pin down the key names and that the
    // location is kept as readable text and not as the model's bytes.
    QSettings store = Store();
    EXPECT_EQ(store.value(QStringLiteral("Last Action/ProjectLocation")).toString(),
              FromGb(location));
    EXPECT_EQ(store.value(QStringLiteral("Settings/Editor")).toString(),
              QStringLiteral("quillmate-test-editor.desktop"));
}

TEST_F(SettingsTest, RecentFileListKeepsTenNewestFirst)
{
    CRecentFileList list(10);
    // Twelve additions to a list of ten push out 0 and 1 and leave 11 down to 2. Adding 5 again
    // moves it to the front without a second entry, giving 5, 11, 10, 9, 8, 7, 6, 4, 3, 2.
    for (int i = 0; i < 12; ++i)
        list.Add(QStringLiteral("/p/%1.qmp").arg(i));
    list.Add(QStringLiteral("/p/5.qmp"));
    ASSERT_EQ(list.GetSize(), 10);
    EXPECT_EQ(list.GetAt(0), QStringLiteral("/p/5.qmp"));
    EXPECT_EQ(list.GetAt(1), QStringLiteral("/p/11.qmp"));
    EXPECT_EQ(list.GetAt(9), QStringLiteral("/p/2.qmp"));
    list.WriteList();
    CRecentFileList read(10);
    read.ReadList();
    EXPECT_EQ(read.GetList(), list.GetList());
    // The stored keys count from 1, so File1 is the entry at index 0.
    EXPECT_EQ(Store().value(QStringLiteral("Recent File List/File1")).toString(),
              QStringLiteral("/p/5.qmp"));
}

TEST_F(SettingsTest, AFailedStartLeavesTheStoreAlone)
{
    StopApp();
    {
        QSettings store = Store();
        store.setValue(QStringLiteral("Settings/Editor"), QStringLiteral("mine"));
    }
    // The exit step of an application that never started writes nothing.
    {
        // A start that fails leaves the verbs unread. Writing them at exit would replace the
        // user's "mine", and the absent Browser key shows that nothing was written at all.
        CQuillmateApp app;
        app.ExitInstance();
    }
    EXPECT_EQ(Store().value(QStringLiteral("Settings/Editor")).toString(), QStringLiteral("mine"));
    EXPECT_FALSE(Store().contains(QStringLiteral("Settings/Browser")));
    // Brings back the running application that this test stopped at its beginning.
    StartApp();
}

TEST_F(SettingsTest, PlacementRecordLayout)
{
    CWindowPlacement placement;
    placement.m_nShowCmd = CWindowPlacement::SW_SHOWMAXIMIZED;
    placement.m_rcNormal = QRect(10, 20, 300, 200);
    const QByteArray bytes = placement.ToBytes();
    ASSERT_EQ(bytes.size(), 44);
    // Eleven 32-bit values, low byte first, make 44 bytes, and the first value, 0x2c, is that
    // size. The third is the show command, 3 for maximized. The last four are edges, not a width
    // and height: left 10, top 20, right 0x136 = 310 = 10 + 300 and bottom 0xdc = 220 = 20 + 200.
    // QRect::right() would give 309, so it can't be stored directly.
    const QByteArray expected = QByteArray::fromHex("2c000000"
                                                    "00000000"
                                                    "03000000"
                                                    "ffffffff"
                                                    "ffffffff"
                                                    "ffffffff"
                                                    "ffffffff"
                                                    "0a000000"
                                                    "14000000"
                                                    "36010000"
                                                    "dc000000");
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    CWindowPlacement read;
    ASSERT_TRUE(read.FromBytes(bytes));
    EXPECT_EQ(read.m_rcNormal, QRect(10, 20, 300, 200));
    EXPECT_EQ(read.m_nShowCmd, 3);
    // The length must match exactly: four bytes fewer and four bytes more are both turned down.
    EXPECT_FALSE(read.FromBytes(bytes.left(40)));
    EXPECT_FALSE(read.FromBytes(bytes + QByteArray(4, '\0')));
}

TEST_F(SettingsTest, PlacementSurvivesARestart)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Half the screen's size, moved by 40 and 50, still lies inside the available area once that
    // is at least 80 by 100. The fitting at the start then has nothing to change and the geometry
    // must come back exactly.
    const QRect rect(area.topLeft() + QPoint(40, 50), area.size() / 2);
    Frame()->setGeometry(rect);
    Restart();
    EXPECT_EQ(Frame()->geometry(), rect);
    EXPECT_FALSE(Frame()->isMaximized());
    EXPECT_EQ(Store().value(QStringLiteral("Settings/placement")).toByteArray().size(), 44);

    Frame()->showMaximized();
    // Lets the change to the maximized state take effect before Restart closes the window and its
    // placement is recorded.
    QApplication::processEvents();
    Restart();
    EXPECT_TRUE(Frame()->IsPlacementMaximized());
    EXPECT_TRUE(Frame()->isMaximized());
}

TEST_F(SettingsTest, APlacementOfAnotherSizeIsIgnored)
{
    StopApp();
    CWindowPlacement placement;
    placement.m_rcNormal = QRect(40, 50, 900, 640);
    // A genuine record cut to 40 bytes, so the length is the one thing wrong with it.
    Store().setValue(QStringLiteral("Settings/placement"), placement.ToBytes().left(40));
    StartApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window falls back to 1024 by 720, limited to the screen less 16 and 40. An area of 1066
    // by 666 allows 1050 by 626, which gives 1024 by 626.
    EXPECT_EQ(Frame()->size(), QSize(1024, 720).boundedTo(area.size() - QSize(16, 40)));
    EXPECT_TRUE(area.contains(Frame()->geometry()));
    EXPECT_FALSE(Frame()->IsPlacementMaximized());
}

TEST_F(SettingsTest, PlacementsAreFittedIntoTheScreen)
{
    struct Case
    {
        QRect rect;
        QRect fitted;
    };
    const QRect area(0, 0, 1066, 666);
    // The size is cut down to the area first, then the position is moved as little as needed. In
    // the third case x becomes 1066 - 300 = 766 and y becomes 666 - 200 = 466. In the last one the
    // width shrinks from 1200 to 1066, which forces x to 0, and y becomes 666 - 500 = 166.
    const Case cases[] = {
        {QRect(10, 20, 300, 200), QRect(10, 20, 300, 200)},
        {QRect(0, 0, 1536, 1080), QRect(0, 0, 1066, 666)},
        {QRect(900, 600, 300, 200), QRect(766, 466, 300, 200)},
        {QRect(-50, -30, 300, 200), QRect(0, 0, 300, 200)},
        {QRect(3000, 2000, 1200, 500), QRect(0, 166, 1066, 500)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWindowPlacement::FitInto(c.rect, area), c.fitted) << c.rect.x();
    // On a second screen's area the result lies in that area.
    EXPECT_EQ(CWindowPlacement::FitInto(QRect(0, 0, 300, 200), QRect(1600, 0, 1600, 1000)),
              QRect(1600, 0, 300, 200));

    // A placement saved on a monitor that is gone comes back on one that is here.
    StopApp();
    CWindowPlacement placement;
    placement.m_rcNormal = QRect(5000, 4000, 3000, 2000);
    Store().setValue(QStringLiteral("Settings/placement"), placement.ToBytes());
    StartApp();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame's borders are known once the window is shown, and the next check includes them.
    Frame()->show();
    EXPECT_TRUE(screen.contains(Frame()->frameGeometry()));
    // Holds as long as the screen less these margins is no larger than the saved 3000 by 2000. The
    // 16 and 40 leave room for the window's frame.
    EXPECT_EQ(Frame()->size(), screen.size() - QSize(16, 40));
}
