#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ProjectFixture.h"
#include "project/CurrentProject.h"
#include "project/SystemLocale.h"

namespace {

// 创建工程失败，目标目录可能已经存在。
const std::string CREATE_FAILED = "\xB4\xB4\xBD\xA8\xB9\xA4\xB3\xCC\xCA\xA7\xB0\xDC\xA3\xAC\xC4\xBF"
                                  "\xB1\xEA\xC4\xBF\xC2\xBC\xBF\xC9\xC4\xDC\xD2\xD1\xBE\xAD\xB4\xE6"
                                  "\xD4\xDA\xA1\xA3";

using ProjectDocTest = CProjectTest;

TEST_F(ProjectDocTest, NewProjectLivesInItsOwnFolder)
{
    // The location with and without its trailing backslash gives the same folder.
    std::string location = m_temp.GetModelPath();
    for (const std::string& given : {location, location.substr(0, location.size() - 1)}) {
        SCOPED_TRACE(given);
        std::string name = given == location ? "Demo" : "Other";
        CQuillmateDoc doc;
        std::string error;
        ASSERT_TRUE(doc.OnNewDocument(given, name, "D:\\Src", error)) << error;
        EXPECT_EQ(doc.m_projSetting.m_strProjectDir, location + name + "\\");
        EXPECT_EQ(doc.GetPathName(), location + name + "\\" + name + ".qmp");
        EXPECT_EQ(doc.GetDocFilesFolder(), location + name + "\\DocFiles\\");
        EXPECT_EQ(doc.m_strProjName, name);
        EXPECT_EQ(doc.m_strTitle, name);
        EXPECT_EQ(doc.m_localOpt.m_strSourceRoot, "D:\\Src\\");
        ASSERT_NE(doc.GetRoot(), nullptr);
        EXPECT_EQ(doc.GetRoot()->GetFlags(), 0x10u);
        EXPECT_EQ(doc.GetRoot()->GetChildCount(), 0);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(GetCurrentDoc(), &doc);
        EXPECT_EQ(GetLocalOpt(), &doc.m_localOpt);
        EXPECT_EQ(GetLastProjectLocation(), location);
        EXPECT_EQ(GetLastSourceRoot(), "D:\\Src\\");
        EXPECT_TRUE(std::filesystem::is_regular_file(m_temp.Native(name + "/" + name + ".qmp")));
        EXPECT_TRUE(std::filesystem::is_regular_file(m_temp.Native(name + "/" + name + ".lopt")));
    }
    EXPECT_EQ(GetCurrentDoc(), nullptr);
}

TEST_F(ProjectDocTest, NewProjectFolderThatCannotBeCreatedIsRefused)
{
    std::filesystem::create_directory(m_temp.Native("Taken"));
    struct Case
    {
        const char* why;
        std::string location;
        std::string name;
    };
    const Case cases[] = {
        {"folder exists", m_temp.GetModelPath(), "Taken"},
        {"location missing", m_temp.Model("Missing\\"), "Demo"},
        {"empty name", m_temp.GetModelPath(), ""},
        {"empty location", "", "Demo"},
        {"name with a separator", m_temp.GetModelPath(), "a\\b"},
        {"name with a slash", m_temp.GetModelPath(), "a/b"},
        {"name with a quote", m_temp.GetModelPath(), "a\"b"},
        {"dot dot", m_temp.GetModelPath(), ".."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CQuillmateDoc doc;
        std::string error;
        EXPECT_FALSE(doc.OnNewDocument(c.location, c.name, "", error));
        EXPECT_EQ(error, CREATE_FAILED);
        EXPECT_EQ(doc.GetRoot(), nullptr);
        EXPECT_EQ(GetCurrentDoc(), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(m_temp.Native("a")));
}

TEST_F(ProjectDocTest, ARefusedNewProjectLeavesTheOpenOneCurrent)
{
    auto open = NewProject("Demo");
    {
        CQuillmateDoc second;
        std::string error;
        EXPECT_FALSE(second.OnNewDocument(m_temp.GetModelPath(), "Demo", "", error));
    }
    EXPECT_EQ(GetCurrentDoc(), open.get());
    EXPECT_EQ(GetLocalOpt(), &open->m_localOpt);
}

TEST_F(ProjectDocTest, CopiedProjectFileOpensUnderItsNewName)
{
    {
        auto doc = NewProject("Demo", "D:\\Src\\");
        AddChapter(doc->GetRoot(), "Guide");
        std::string error;
        ASSERT_TRUE(doc->DoFileSave(error)) << error;
    }
    std::filesystem::copy_file(m_temp.Native("Demo/Demo.qmp"), m_temp.Native("Demo/Copy.qmp"));

    SetLastSourceRoot("E:\\Last\\");
    CQuillmateDoc copy;
    std::string error;
    ASSERT_TRUE(copy.OnOpenDocument(m_temp.Model("Demo\\Copy.qmp"), error)) << error;
    EXPECT_EQ(copy.m_strProjName, "Copy");
    EXPECT_EQ(copy.m_projSetting.m_strProjectDir, m_temp.Model("Demo\\"));
    // Copy.lopt does not exist: the last source root stays.
    EXPECT_EQ(copy.m_localOpt.m_strSourceRoot, "E:\\Last\\");
    // A version-2 file keeps the title it was saved with.
    EXPECT_EQ(copy.m_strTitle, "Demo");
    EXPECT_EQ(GetCurrentDoc(), &copy);

    CQuillmateDoc original;
    ASSERT_TRUE(original.OnOpenDocument(m_temp.Model("Demo\\Demo.qmp"), error)) << error;
    EXPECT_EQ(original.m_localOpt.m_strSourceRoot, "D:\\Src\\");
    EXPECT_EQ(original.GetRoot()->GetChild(0)->GetTitle(), "Guide");
}

TEST_F(ProjectDocTest, SavingWritesTheChangedSourceRootAndClearsModified)
{
    auto doc = NewProject("Demo", "D:\\Src\\");
    doc->m_localOpt.m_strSourceRoot = "F:\\New\\";
    doc->SetModifiedFlag();
    std::string error;
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    EXPECT_FALSE(doc->IsModified());
    const std::string lopt = ReadFileBytes(m_temp.Native("Demo/Demo.lopt"));
    EXPECT_EQ(lopt.substr(12), "F:\\New\\");
}

TEST_F(ProjectDocTest, AFailedSaveKeepsThePreviousFileAndSaysSo)
{
    auto doc = NewProject("Demo");
    const std::string before = ReadFileBytes(m_temp.Native("Demo/Demo.qmp"));
    AddChapter(doc->GetRoot(), std::string(4096, 'x'));
    doc->SetModifiedFlag();

    // Files may not grow past the old file's size: the write of the new one
    // fails part-way, as on a full disk.
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit limited = old;
    limited.rlim_cur = before.size();
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::string error;
    bool bSaved = doc->DoFileSave(error);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(bSaved);
    EXPECT_NE(error.find(m_temp.Model("Demo\\Demo.qmp")), std::string::npos) << error;
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadFileBytes(m_temp.Native("Demo/Demo.qmp")), before);
    for (const auto& entry : std::filesystem::directory_iterator(m_temp.Native("Demo"))) {
        std::string file = entry.path().filename().string();
        EXPECT_TRUE(file == "Demo.qmp" || file == "Demo.lopt") << file;
    }
}

TEST_F(ProjectDocTest, SaveKeepsTheFilePermissions)
{
    auto doc = NewProject("Demo");
    const std::string native = m_temp.Native("Demo/Demo.qmp");
    ASSERT_EQ(chmod(native.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    struct stat st;
    ASSERT_EQ(stat(native.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ProjectDocTest, CloseForgetsTheProject)
{
    auto doc = NewProject("Demo");
    doc->OnCloseDocument();
    EXPECT_EQ(doc->GetRoot(), nullptr);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetLocalOpt(), nullptr);
    EXPECT_TRUE(doc->GetPathName().empty());
}

TEST_F(ProjectDocTest, ConstructorStartsFromTheLastSourceRoot)
{
    SetLastSourceRoot("C:\\Code\\");
    CQuillmateDoc doc;
    EXPECT_EQ(doc.m_localOpt.m_strSourceRoot, "C:\\Code\\");
    EXPECT_EQ(GetCurrentDoc(), nullptr);
}

TEST(SystemLocaleTest, LocaleNamesMapToLanguageIdentifiers)
{
    struct Case
    {
        const char* name;
        std::int32_t lcid;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", 0x0804},
        {"zh_CN.GB2312", 0x0804},
        {"zh_TW.UTF-8", 0x0404},
        {"en_US.UTF-8", 0x0409},
        {"en_GB", 0x0809},
        {"de_DE@euro", 0x0407},
        {"zh", 0x0804},
        {"zh_XX", 0x0804},
        {"fr_LU.UTF-8", 0x040C},
        {"C", 0x0409},
        {"POSIX", 0x0409},
        {"C.UTF-8", 0x0409},
        {"", 0x0409},
        {"xx_YY", 0x0409},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LcidFromLocaleName(c.name), c.lcid) << c.name;
}

TEST_F(ProjectDocTest, DefaultLanguageFollowsTheEnvironment)
{
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(GetSystemDefaultLCID(), 0x0411);
    auto doc = NewProject("Demo");
    EXPECT_EQ(doc->m_lcid, 0x0411);
}

} // namespace
