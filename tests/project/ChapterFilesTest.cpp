/*
 * Checks how source files are added to, removed from and switched off in a chapter's list, and
 * what that does to the classes below the chapter. The fixture holds a project whose source root
 * is a temporary folder with two small headers. Adding and removing files start an import that
 * rebuilds the chapter's classes from the included entries, while changing the include flag alone
 * waits for the next import. The tests read the list, the class titles, the modified flag and the
 * log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LogRecorder.h"
#include "TempDir.h"
#include "model/ContTreeNodeManual.h"
#include "project/ChapterFiles.h"
#include "project/QuillmateDoc.h"

namespace {

// A current project whose source root is a temporary folder holding two
// headers, and one chapter below its root.
class ChapterFilesTest : public testing::Test
{
protected:
    ChapterFilesTest()
    {
        m_doc.m_localOpt.m_strSourceRoot = m_dir.GetModelPath();
        m_doc.m_pRoot = std::make_unique<CContTreeNodeManual>();
        auto node = std::make_unique<CContTreeNodeManual>();
        node->SetTitle("Core");
        // AddChild takes over the node, so m_pChapter is only a borrowed pointer, valid as long as
        // the tree in m_doc. The parent link is set separately on the next line.
        m_pChapter = static_cast<CContTreeNodeManual*>(m_doc.m_pRoot->AddChild(std::move(node)));
        m_pChapter->SetParent(m_doc.m_pRoot.get());
        // An EXPECT check, because googletest's fatal ASSERT macros can't be used in a
        // constructor.
        EXPECT_TRUE(
            WriteFileBytes(m_dir.Native("Alpha.h"), "class CAlpha { public: void Run(); };\n"));
        EXPECT_TRUE(
            WriteFileBytes(m_dir.Native("Beta.h"), "class CBeta { public: int Get(); };\n"));
    }

    // The file list as one string, "+" marking an included entry and "-" a cleared one, as in
    // "Alpha.h+ Beta.h-". An empty list gives an empty string.
    std::string Listed() const
    {
        std::string text;
        for (const CSourceFileEntry& entry : m_pChapter->GetSourceFiles())
            text += (text.empty() ? "" : " ") + entry.m_strPath + (entry.IsIncluded() ? "+" : "-");
        return text;
    }

    // The titles of the chapter's children in tree order, separated by spaces. After an import
    // these are the class names.
    std::string Classes() const
    {
        std::string text;
        for (const auto& child : m_pChapter->GetChildren())
            text += (text.empty() ? "" : " ") + child->GetTitle();
        return text;
    }

    CTempDir m_dir;
    CScopedLogRecorder m_log;
    CQuillmateDoc m_doc;
    CContTreeNodeManual* m_pChapter = nullptr;
};

TEST_F(ChapterFilesTest, ListedPathIsRelativeOnlyInsideTheSourceRoot)
{
    struct Case
    {
        std::string root;
        std::string path;
        std::string listed;
    };
    // The root is matched without regard to letter case, but the rest of the path keeps its own
    // spelling. The root itself stays absolute, since cutting it off would leave an empty path,
    // and with no root set each path stays as it is.
    const std::vector<Case> cases = {
        {"C:\\Src\\", "c:\\src\\app\\Main.cpp", "app\\Main.cpp"},
        {"C:\\Src\\", "C:\\Other\\a.h", "C:\\Other\\a.h"},
        {"C:\\Src\\", "C:\\Src\\", "C:\\Src\\"},
        {"", "C:\\Src\\a.h", "C:\\Src\\a.h"},
    };
    for (const Case& c : cases) {
        m_doc.m_localOpt.m_strSourceRoot = c.root;
        EXPECT_EQ(CChapterFiles::MakeListedPath(m_doc, c.path), c.listed)
            << c.root << " " << c.path;
    }
}

TEST_F(ChapterFilesTest, AddListsRelativePathsImportsAndMarksModified)
{
    EXPECT_EQ(CChapterFiles::AddFiles(m_doc, *m_pChapter,
                                      {m_dir.Model("Alpha.h"), m_dir.Model("Beta.h")}),
              2);

    EXPECT_EQ(Listed(), "Alpha.h+ Beta.h+");
    EXPECT_EQ(Classes(), "CAlpha CBeta");
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ChapterFilesTest, AddingAListedFileInOtherCaseAddsNothingButReimports)
{
    // The entries are put in directly, flag 1 for included and 0 for cleared, so no import has run
    // yet and the chapter has no classes.
    m_pChapter->GetSourceFiles().push_back({1, "Alpha.h"});
    m_pChapter->GetSourceFiles().push_back({0, "Beta.h"});
    // The import this addition starts must see the header as it is now.
    ASSERT_TRUE(WriteFileBytes(m_dir.Native("Alpha.h"), "class CGamma { public: void Run(); };\n"));

    // Both spellings match the listed "Alpha.h", so nothing is added and the result is 0, yet the
    // import runs all the same.
    EXPECT_EQ(CChapterFiles::AddFiles(m_doc, *m_pChapter,
                                      {m_dir.Model("ALPHA.H"), m_dir.Model("alpha.h")}),
              0);

    // Every entry is included again, the cleared one too.
    EXPECT_EQ(Listed(), "Alpha.h+ Beta.h+");
    // CGamma shows that Alpha.h was read again after the rewrite, and CBeta that the cleared entry
    // took part. CBeta comes first although its file is second, so the classes don't follow the
    // order of the files.
    EXPECT_EQ(Classes(), "CBeta CGamma");
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ChapterFilesTest, RemoveReimportsSweepingTheFilesClassesAndMarksModified)
{
    CChapterFiles::AddFiles(m_doc, *m_pChapter, {m_dir.Model("Alpha.h"), m_dir.Model("Beta.h")});
    // The flag and the log are reset after the setup, so whatever shows up below was caused by
    // RemoveFile.
    m_doc.SetModifiedFlag(false);
    m_log.Reset();

    EXPECT_TRUE(CChapterFiles::RemoveFile(m_doc, *m_pChapter, 0));

    EXPECT_EQ(Listed(), "Beta.h+");
    EXPECT_EQ(Classes(), "CBeta");
    EXPECT_TRUE(m_doc.IsModified());
    ASSERT_FALSE(m_log.m_vecLogLines.empty());
    // The import logs the native path of a file it reads, which proves that removing started one.
    EXPECT_EQ(m_log.m_vecLogLines.back(), m_dir.Native("Beta.h"));

    m_doc.SetModifiedFlag(false);
    // One entry is left, so 1 is the first index past the end. A refused index must neither start
    // an import nor mark the project as modified.
    for (int index : {-1, 1}) {
        m_log.Reset();
        EXPECT_FALSE(CChapterFiles::RemoveFile(m_doc, *m_pChapter, index)) << index;
        EXPECT_TRUE(m_log.m_vecLogLines.empty()) << index;
    }
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(Listed(), "Beta.h+");
}

TEST_F(ChapterFilesTest, IncludeFlagIsAChangeThatWaitsForTheNextImport)
{
    CChapterFiles::AddFiles(m_doc, *m_pChapter, {m_dir.Model("Alpha.h"), m_dir.Model("Beta.h")});
    m_doc.SetModifiedFlag(false);
    m_log.Reset();

    // The same state again is no change.
    EXPECT_TRUE(CChapterFiles::SetIncluded(m_doc, *m_pChapter, 1, true));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(CChapterFiles::SetIncluded(m_doc, *m_pChapter, 1, false));
    // The list has two entries, so index 2 is out of range and the call fails without changing
    // anything.
    EXPECT_FALSE(CChapterFiles::SetIncluded(m_doc, *m_pChapter, 2, false));

    EXPECT_EQ(Listed(), "Alpha.h+ Beta.h-");
    // CBeta is still there although its file is now cleared, and the empty log confirms that no
    // import ran.
    EXPECT_EQ(Classes(), "CAlpha CBeta");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_log.m_vecLogLines.empty());

    // The next import started by Remove leaves the cleared file out.
    CChapterFiles::RemoveFile(m_doc, *m_pChapter, 0);
    // With Alpha.h removed and Beta.h cleared, the import has no file to read and sweeps both
    // classes.
    EXPECT_EQ(Classes(), "");
}

TEST_F(ChapterFilesTest, FileListHoldsEachFileOnceAndIncludesEveryEntry)
{
    // The rule the property dialog and `chapter add --file` build a list by.
    const std::vector<CSourceFileEntry> entries =
        CChapterFiles::MakeFileList("C:\\Src\\", {"C:\\Src\\a.h", "c:\\SRC\\A.H", "C:\\Other\\b.h",
                                                  "C:\\Src\\lib\\c.h", "C:\\other\\B.h"});
    std::vector<std::string> paths;
    for (const CSourceFileEntry& entry : entries) {
        paths.push_back(entry.m_strPath);
        EXPECT_EQ(entry.m_nFlags, 1) << entry.m_strPath;
    }
    // Duplicates are found without regard to letter case, inside and outside the root. The first
    // spelling wins, and the entries keep the order in which they were given.
    EXPECT_EQ(paths, (std::vector<std::string>{"a.h", "C:\\Other\\b.h", "lib\\c.h"}));

    // The search ignores letter case but compares the whole listed path: "c.h" is not found,
    // although "lib\c.h" is listed.
    EXPECT_EQ(CChapterFiles::FindFile(entries, "LIB\\C.h"), 2);
    EXPECT_EQ(CChapterFiles::FindFile(entries, "c.h"), -1);

    // An edited list keeps its rows as they are, duplicates included, but
    // loses every flag bit except the include flag.
    const std::vector<CSourceFileEntry> edited = CChapterFiles::MakeIncludedList({"x.h", "x.h"});
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[1].m_strPath, "x.h");
    EXPECT_TRUE(edited[0].IsIncluded() && edited[1].IsIncluded());
}

} // namespace
