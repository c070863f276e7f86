/*
 * Checks that paths are shown in this system's form while the model keeps its own, with
 * backslashes and sometimes a drive letter. SetUp makes the chapter through the dialogs, then
 * writes its entries straight into the node. The tests open a view or dialog, copy what it shows,
 * and compare both that and the strings left in the model. A dialog's handler has to be queued
 * before the command that opens the dialog.
 */
#include <fstream>
#include <string>
#include <vector>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTreeWidget>

#include "ProjectFixture.h"
#include "ProjectSettingDlg.h"
#include "model/ContTreeNodeManual.h"

using namespace AppTest;

namespace {

// A project over the examples with a chapter "Guide" listing one header
// inside the source root and one outside it, the outside one written with a
// drive letter, which this system reads as its root.
class NativePathsTest : public ProjectTestBase
{
protected:
    void SetUp() override
    {
        ProjectTestBase::SetUp();
        CreateProject(QStringLiteral("Demo"));
        InsertChapter(QStringLiteral("Guide"));
        m_outside = m_dir.path() + QLatin1String("/Extra.h");
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before the program reads it.
        std::ofstream(m_outside.toStdString()) << "class CExtra {\npublic:\n\tvoid Go();\n};\n";
        std::string model;
        ASSERT_TRUE(ModelFromNative(m_outside, model));
        // The drive is added by hand, so this string differs from what converting m_outside gives.
        // A dialog that stored its shown path again would lose the "D:" and fail the comparisons
        // below.
        m_strOutsideModel = "D:" + model;
        // Guide is the only chapter inserted into the new project, so it is child 0.
        m_pGuide = static_cast<CContTreeNodeManual*>(GetCurrentDoc()->GetRoot()->GetChild(0));
        CSourceFileEntry inside;
        inside.m_nFlags = 1;
        inside.m_strPath = "include\\Shape.h";
        CSourceFileEntry outside;
        outside.m_nFlags = 1;
        outside.m_strPath = m_strOutsideModel;
        m_pGuide->GetSourceFiles() = {inside, outside};
        m_pGuide->SetDocFile("C:\\Pages\\guide.htm");
    }

    // The stored paths in list order and unconverted, so one comparison covers content, order and
    // count.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> paths;
        for (const CSourceFileEntry& entry : m_pGuide->GetSourceFiles())
            paths.push_back(entry.m_strPath);
        return paths;
    }

    QString m_outside;
    std::string m_strOutsideModel;
    CContTreeNodeManual* m_pGuide = nullptr;
};

QStringList ListRows(const QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.append(list->topLevelItem(i)->text(0));
    return rows;
}

} // namespace

TEST_F(NativePathsTest, FileListShowsNativePaths)
{
    Select(TopItem(QStringLiteral("Guide")));
    Trigger(ID_SHOW_FILE_LIST);
    auto* list = Frame()->GetMdiArea()->activeSubWindow()->findChild<QTableWidget*>(
        QStringLiteral("FileListView"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("include/Shape.h"));
    EXPECT_EQ(list->item(1, 0)->text(), m_outside);
    // Showing the list must leave the stored strings alone, backslashes and drive included.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"include\\Shape.h", m_strOutsideModel}));
}

TEST_F(NativePathsTest, NodeDialogShowsNativePathsAndKeepsTheModelForm)
{
    Select(TopItem(QStringLiteral("Guide")));
    // Filled inside the handler, because the dialog's widgets are to be read while it is still
    // open.
    QStringList rows;
    QString page;
    OnNextModal([&](QWidget* dialog) {
        auto* list = Child<QTreeWidget>(dialog, "fileList");
        rows = ListRows(list);
        page = Child<QLineEdit>(dialog, "documentEdit")->text();
        // The row inside the root goes; the other stays as it is.
        list->topLevelItem(0)->setSelected(true);
        Child<QPushButton>(dialog, "removeButton")->click();
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_NODE_PROPERTY);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("include/Shape.h"), m_outside}));
    // C:\Pages\guide.htm is shown without its drive and with slashes turned.
    EXPECT_EQ(page, QStringLiteral("/Pages/guide.htm"));
    // Untouched, the drive letters stay: the saved project keeps its bytes.
    EXPECT_EQ(Listed(), std::vector<std::string>{m_strOutsideModel});
    EXPECT_EQ(m_pGuide->GetDocFileField(), "C:\\Pages\\guide.htm");
    // CExtra is declared only in the outside header, so its item shows that the D: path led to the
    // real file.
    EXPECT_NE(ChildItem(TopItem(QStringLiteral("Guide")), QStringLiteral("CExtra")), nullptr);
}

TEST_F(NativePathsTest, TypedPagesAreStoredInTheModelForm)
{
    // The rounds share one node, so each starts from the page the last one stored. The second
    // types a backslash where the field already holds the same page, the third shows that a typed
    // rooted path gets no drive, and the last clears the field.
    const struct
    {
        QString typed;
        std::string stored;
    } cases[] = {
        {QStringLiteral("pages/guide.htm"), "pages\\guide.htm"},
        // A backslash still separates folders, as in the project file.
        {QStringLiteral("pages\\guide.htm"), "pages\\guide.htm"},
        {QStringLiteral("/srv/pages/guide.htm"), "\\srv\\pages\\guide.htm"},
        {QString(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Select(TopItem(QStringLiteral("Guide")));
        OnNextModal([&](QWidget* dialog) {
            Child<QLineEdit>(dialog, "documentEdit")->setText(c.typed);
            ClickButton(dialog, TXT_BTN_OK);
        });
        Trigger(ID_NODE_PROPERTY);
        EXPECT_EQ(m_pGuide->GetDocFileField(), c.stored);
        // Both source files are still listed exactly as before.
        EXPECT_EQ(Listed(), (std::vector<std::string>{"include\\Shape.h", m_strOutsideModel}));
    }
}

TEST_F(NativePathsTest, AnUneditedSourceRootKeepsItsBytes)
{
    CQuillmateDoc* doc = GetCurrentDoc();
    std::string root;
    ASSERT_TRUE(ModelFromNative(ExampleDir() + QLatin1Char('/'), root));
    doc->SetSourceRoot("E:" + root);

    QString shown;
    OnNextModal([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<CProjectSettingDlg*>(dialog), nullptr);
        shown = Child<QLineEdit>(dialog, "sourceRootEdit")->text();
        ClickButton(dialog, TXT_BTN_OK);
    });
    Trigger(ID_PROJECT_SETTINGS);
    EXPECT_EQ(shown, ExampleDir() + QLatin1Char('/'));
    // The field showed no drive, so storing its text again would give root without "E:".
    EXPECT_EQ(doc->GetLocalOptions().m_strSourceRoot, "E:" + root);
}
