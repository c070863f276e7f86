/*
 * Takes project documents through creating, opening, saving and closing on real files in a
 * temporary folder, then checks the document's members against what is on disk. Failures are
 * provoked for real, with missing or occupied folders, damaged option files and a lowered limit on
 * file size. m_temp.Model gives the backslash form of a path that the document is handed,
 * m_temp.Native the form that the standard library and system calls take. The last source root is
 * state shared between documents, so tests that depend on it set it before they construct one. The
 * closing tests map locale names to language identifiers.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ProjectFixture.h"
#include "model/ContTreeNodeClass.h"
#include "project/SystemLocale.h"

namespace {

// 创建工程失败，目标目录可能已经存在。
const std::string CREATE_FAILED = "\xB4\xB4\xBD\xA8\xB9\xA4\xB3\xCC\xCA\xA7\xB0\xDC\xA3\xAC\xC4\xBF"
                                  "\xB1\xEA\xC4\xBF\xC2\xBC\xBF\xC9\xC4\xDC\xD2\xD1\xBE\xAD\xB4\xE6"
                                  "\xD4\xDA\xA1\xA3";
// 创建工程失败：
const std::string CREATE_REFUSED = "\xB4\xB4\xBD\xA8\xB9\xA4\xB3\xCC\xCA\xA7\xB0\xDC\xA3\xBA";

using ProjectDocTest = CProjectTest;

TEST_F(ProjectDocTest, NewProjectLivesInItsOwnFolder)
{
    // The location with and without its trailing backslash gives the same folder.
    std::string location = m_temp.GetModelPath();
    // The second pass drops the last character, which is the backslash that ends GetModelPath. It
    // needs a project name of its own because the folder made in the first pass still exists and
    // would be refused.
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
        // The source root was given without a trailing backslash and comes back with one, both
        // here and in the remembered value checked below.
        EXPECT_EQ(doc.m_localOpt.m_strSourceRoot, "D:\\Src\\");
        ASSERT_NE(doc.GetRoot(), nullptr);
        EXPECT_EQ(doc.GetRoot()->GetFlags(), 0x10u);
        EXPECT_EQ(doc.GetRoot()->GetChildCount(), 0);
        // Creating a project writes both of its files at once, so a new document has nothing left
        // to save.
        EXPECT_FALSE(doc.IsModified());
        // The remembered location is the normalised one: it ends in a backslash even in the pass
        // that left it out.
        EXPECT_EQ(GetLastProjectLocation(), location);
        EXPECT_EQ(GetLastSourceRoot(), "D:\\Src\\");
        EXPECT_TRUE(std::filesystem::is_regular_file(m_temp.Native(name + "/" + name + ".qmp")));
        EXPECT_TRUE(std::filesystem::is_regular_file(m_temp.Native(name + "/" + name + ".lopt")));
    }
}

TEST_F(ProjectDocTest, NewProjectFolderThatCannotBeCreatedIsRefused)
{
    // Occupies the name that the first case asks for, so making the project folder fails with
    // "File exists".
    std::filesystem::create_directory(m_temp.Native("Taken"));
    // A regular file where the location's folder should be.
    ASSERT_TRUE(WriteFileBytes(m_temp.Native("File"), ""));
    // The fixed message guesses a cause; the real one follows it.
    const std::string systemReason = "\xCF\xB5\xCD\xB3\xD4\xAD\xD2\xF2\xA3\xBA"; // 系统原因：
    // 名称不能用作文件夹名
    const std::string badName = "\xC3\xFB\xB3\xC6\xB2\xBB\xC4\xDC\xD3\xC3\xD7\xF7\xCE\xC4"
                                "\xBC\xFE\xBC\xD0\xC3\xFB";
    // `reason` also selects the expected message. A reason that begins with systemReason comes
    // from trying to make the folder and ends in the system's own error text; the others come from
    // checks on the location and name made beforehand.
    struct Case
    {
        const char* why;
        std::string location;
        std::string name;
        std::string reason;
    };
    // The 300-character name passes the checks on its characters but exceeds the 255 bytes that
    // common file systems allow for one name, so it is the system that refuses it. Separators, a
    // quote, an empty name and ".." are turned down before the disk is touched.
    const Case cases[] = {
        {"folder exists", m_temp.GetModelPath(), "Taken", systemReason + "File exists"},
        {"location missing", m_temp.Model("Missing\\"), "Demo",
         systemReason + "No such file or directory"},
        {"location is a file", m_temp.Model("File\\"), "Demo", systemReason + "Not a directory"},
        {"name too long", m_temp.GetModelPath(), std::string(300, 'n'),
         systemReason + "File name too long"},
        {"empty name", m_temp.GetModelPath(), "", badName},
        {"empty location", "", "Demo", "\xC3\xBB\xD3\xD0\xD6\xB8\xB6\xA8\xCE\xBB\xD6\xC3"},
        {"name with a separator", m_temp.GetModelPath(), "a\\b", badName},
        {"name with a slash", m_temp.GetModelPath(), "a/b", badName},
        {"name with a quote", m_temp.GetModelPath(), "a\"b", badName},
        {"dot dot", m_temp.GetModelPath(), "..", badName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CQuillmateDoc doc;
        std::string error;
        EXPECT_FALSE(doc.OnNewDocument(c.location, c.name, "", error));
        // A refusal before the folder is tried guesses no cause.
        if (c.reason.starts_with(systemReason))
            EXPECT_EQ(error, CREATE_FAILED + c.reason);
        else
            EXPECT_EQ(error, CREATE_REFUSED + c.reason + "\xA1\xA3");
        // A refused document holds no half-made project: it has no root at all.
        EXPECT_EQ(doc.GetRoot(), nullptr);
    }
    // Had "a\b" or "a/b" been followed as a path, a folder named a could have been left behind.
    EXPECT_FALSE(std::filesystem::exists(m_temp.Native("a")));
}

TEST_F(ProjectDocTest, ARefusedNewProjectLeavesTheOpenOneAlone)
{
    auto open = NewProject("Demo");
    const std::string path = open->GetPathName();
    {
        // The second document asks for the folder that the open project occupies. The inner block
        // destroys it before the checks, so they also cover what its destructor might do to the
        // files of the first.
        CQuillmateDoc second;
        std::string error;
        EXPECT_FALSE(second.OnNewDocument(m_temp.GetModelPath(), "Demo", "", error));
    }
    EXPECT_EQ(open->GetPathName(), path);
    EXPECT_NE(open->GetRoot(), nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_temp.Native("Demo/Demo.qmp")));
}

TEST_F(ProjectDocTest, CopiedProjectFileOpensUnderItsNewName)
{
    {
        // The block ends the first document after its save, leaving Demo.qmp and a Demo.lopt that
        // records D:\Src\.
        auto doc = NewProject("Demo", "D:\\Src\\");
        AddChapter(doc->GetRoot(), "Guide");
        std::string error;
        ASSERT_TRUE(doc->DoFileSave(error)) << error;
    }
    std::filesystem::copy_file(m_temp.Native("Demo/Demo.qmp"), m_temp.Native("Demo/Copy.qmp"));

    // This has to follow NewProject, because creating a project remembers its source root too; set
    // earlier, it would be replaced by D:\Src\.
    SetLastSourceRoot("E:\\Last\\");
    CQuillmateDoc copy;
    std::string error;
    ASSERT_TRUE(copy.OnOpenDocument(m_temp.Model("Demo\\Copy.qmp"), error)) << error;
    // The project name and folder follow from the path that was opened, not from anything stored
    // in the copied file.
    EXPECT_EQ(copy.m_strProjName, "Copy");
    EXPECT_EQ(copy.m_projSetting.m_strProjectDir, m_temp.Model("Demo\\"));
    // Copy.lopt does not exist: the last source root stays.
    EXPECT_EQ(copy.m_localOpt.m_strSourceRoot, "E:\\Last\\");
    // A version-2 file keeps the title it was saved with.
    EXPECT_EQ(copy.m_strTitle, "Demo");

    CQuillmateDoc original;
    ASSERT_TRUE(original.OnOpenDocument(m_temp.Model("Demo\\Demo.qmp"), error)) << error;
    // Demo.lopt does exist, so the root stored in it wins over the remembered E:\Last\.
    EXPECT_EQ(original.m_localOpt.m_strSourceRoot, "D:\\Src\\");
    EXPECT_EQ(original.GetRoot()->GetChild(0)->GetTitle(), "Guide");
}

TEST_F(ProjectDocTest, SavingWritesTheChangedSourceRootAndClearsModified)
{
    auto doc = NewProject("Demo", "D:\\Src\\");
    doc->m_localOpt.m_strSourceRoot = "F:\\New\\";
    // The source root is assigned straight to the member, so the test raises the modified flag by
    // hand to see the save clear it.
    doc->SetModifiedFlag();
    std::string error;
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    EXPECT_FALSE(doc->IsModified());
    const std::string lopt = ReadFileBytes(m_temp.Native("Demo/Demo.lopt"));
    // The options file starts with eight header bytes and a four-byte length; the text of the
    // source root fills the rest from offset 12.
    EXPECT_EQ(lopt.substr(12), "F:\\New\\");
}

// The comment record beside the project is written when its bytes change,
// and left alone (its time too) when they do not.
TEST_F(ProjectDocTest, SavingRewritesTheCommentRecordOnlyWhenItChanges)
{
    auto doc = NewProject("Demo", "D:\\Src\\");
    CContTreeNodeManual* chapter = AddChapter(doc->GetRoot(), "Guide");
    auto cls = std::make_unique<CContTreeNodeClass>();
    cls->SetTitle("Frame");
    cls->SetComment("A frame.");
    // The raw pointer is taken before ownership moves into the chapter, so that the comment can be
    // changed between saves. It stays valid as long as the document keeps the node.
    CContTreeNodeClass* frame = cls.get();
    // AddChild returns the node it took over, and the link back to the parent is then set
    // separately.
    chapter->AddChild(std::move(cls))->SetParent(chapter);
    std::string error;
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    const std::string path = m_temp.Native("Demo/Demo.qmcomments");
    const std::string first = ReadFileBytes(path);
    ASSERT_NE(first.find("A frame."), std::string::npos);

    // Setting the time back a day makes a rewrite visible even if the two saves fall within one
    // tick of the file system's clock, without any waiting.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(path, old);
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    EXPECT_EQ(std::filesystem::last_write_time(path), old);
    EXPECT_EQ(ReadFileBytes(path), first);

    // The record is changed first to a longer comment and then to a shorter one, so both a growing
    // and a shrinking record have to be noticed.
    frame->SetComment("A frame, longer.");
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    EXPECT_NE(ReadFileBytes(path).find("A frame, longer."), std::string::npos);
    frame->SetComment("Short.");
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    EXPECT_NE(ReadFileBytes(path).find("Short."), std::string::npos);
}

TEST_F(ProjectDocTest, AFailedSaveKeepsThePreviousFileAndSaysSo)
{
    auto doc = NewProject("Demo");
    const std::string before = ReadFileBytes(m_temp.Native("Demo/Demo.qmp"));
    // A title of 4096 characters makes the new project file larger than the old one, so the limit
    // below is certain to be hit.
    AddChapter(doc->GetRoot(), std::string(4096, 'x'));
    doc->SetModifiedFlag();

    // Files may not grow past the old file's size: the write of the new one
    // fails part-way, as on a full disk.
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, which lets an unprivileged
    // process raise the soft one again afterwards.
    struct rlimit limited = old;
    limited.rlim_cur = before.size();
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the save can report.
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::string error;
    // The result is kept and the limit lifted before anything is checked, since the limit applies
    // to the whole process and would also cut short other files the test run writes.
    bool bSaved = doc->DoFileSave(error);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(bSaved);
    EXPECT_NE(error.find(m_temp.Native("Demo/Demo.qmp")), std::string::npos) << error;
    // The changes are still unsaved, so the flag has to stay up.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadFileBytes(m_temp.Native("Demo/Demo.qmp")), before);
    // A leftover of the failed write under some other name would show up here, as would a comment
    // record.
    for (const auto& entry : std::filesystem::directory_iterator(m_temp.Native("Demo"))) {
        std::string file = entry.path().filename().string();
        EXPECT_TRUE(file == "Demo.qmp" || file == "Demo.lopt") << file;
    }
}

// Runs `run` with files limited to nBytes, as on a full disk (the write
// past the limit fails instead of ending the process).
template <typename F> bool WithFileSizeLimit(rlim_t nBytes, F run)
{
    struct rlimit old;
    // Without the old limits there is nothing to restore later, so `run` is not called.
    if (getrlimit(RLIMIT_FSIZE, &old) != 0)
        return false;
    struct rlimit limited = old;
    limited.rlim_cur = nBytes;
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    const bool bLimited = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    // `run` is skipped if the limit could not be set, so false can mean that or a failure of `run`
    // itself. A caller expecting false can tell them apart by the error text that `run` fills in.
    const bool bResult = bLimited && run();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previousHandler);
    return bResult;
}

// A new project whose files cannot be written: nothing written (no room at
// all), or the local options file written and the project file not. Either
// way its folder goes again, so the same name can be tried again at once; a
// folder that holds anything else is left as it is.
TEST_F(ProjectDocTest, AFailedNewProjectLeavesNoFolderInTheWay)
{
    // A limit of 0 stops the first byte of either file. A limit of 64 leaves room for the local
    // options, which take twelve bytes plus the source root, but not for the project file.
    const rlim_t limits[] = {0, 64};
    for (rlim_t limit : limits) {
        SCOPED_TRACE(limit);
        CQuillmateDoc doc;
        std::string error;
        EXPECT_FALSE(WithFileSizeLimit(
            limit, [&] { return doc.OnNewDocument(m_temp.GetModelPath(), "Demo", "", error); }));
        EXPECT_NE(error.find(m_temp.Native("Demo/Demo.qmp")), std::string::npos) << error;
        EXPECT_EQ(doc.GetRoot(), nullptr);
        // The next pass relies on this: it creates Demo again, and a folder left over would be
        // refused as existing instead of failing on the write.
        EXPECT_FALSE(std::filesystem::exists(m_temp.Native("Demo")));
    }
    CQuillmateDoc retry;
    std::string error;
    EXPECT_TRUE(retry.OnNewDocument(m_temp.GetModelPath(), "Demo", "", error)) << error;

    ASSERT_TRUE(std::filesystem::create_directory(m_temp.Native("Kept")));
    ASSERT_TRUE(WriteFileBytes(m_temp.Native("Kept/notes.txt"), "mine"));
    CQuillmateDoc kept;
    // InitNewProject is called directly because OnNewDocument refuses a folder that already
    // exists, and then no write would be tried. Here the write fails in a folder holding a foreign
    // file, which the tidying up must not remove.
    EXPECT_FALSE(WithFileSizeLimit(0, [&] {
        return kept.InitNewProject(m_temp.Model("Kept\\"), "Kept", m_temp.GetModelPath(), "",
                                   error);
    }));
    EXPECT_EQ(ReadFileBytes(m_temp.Native("Kept/notes.txt")), "mine");
}

TEST_F(ProjectDocTest, SaveKeepsTheFilePermissions)
{
    auto doc = NewProject("Demo");
    const std::string native = m_temp.Native("Demo/Demo.qmp");
    // 0640 differs from the 0644 that a new file gets under the common umask, so a save that puts
    // a fresh file in place without carrying the mode over is noticed.
    ASSERT_EQ(chmod(native.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(doc->DoFileSave(error)) << error;
    struct stat st;
    ASSERT_EQ(stat(native.c_str(), &st), 0);
    // st_mode also holds the file type; the mask leaves just the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ProjectDocTest, CloseForgetsTheProject)
{
    auto doc = NewProject("Demo");
    doc->OnCloseDocument();
    EXPECT_EQ(doc->GetRoot(), nullptr);
    EXPECT_TRUE(doc->GetPathName().empty());
}

// A local options file that cannot be read is reported once at open; a save
// replaces it only when there is a source root to write into it.
TEST_F(ProjectDocTest, UnreadableLocalOptionsAreReportedAndNotReplacedByAnEmptyRoot)
{
    // "Warning: 无法读取本地选项文件 "
    const std::string warning = "Warning: \xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xB1\xBE\xB5\xD8"
                                "\xD1\xA1\xCF\xEE\xCE\xC4\xBC\xFE ";
    const std::string missing = "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA"; // 文件不存在
    // 文件已损坏或不是本地选项文件
    const std::string damaged = "\xCE\xC4\xBC\xFE\xD2\xD1\xCB\xF0\xBB\xB5\xBB\xF2\xB2\xBB"
                                "\xCA\xC7\xB1\xBE\xB5\xD8\xD1\xA1\xCF\xEE\xCE\xC4\xBC\xFE";
    // "。源文件根目录：" and the start of "。没有设置源文件根目录"
    const std::string root = "\xA1\xA3\xD4\xB4\xCE\xC4\xBC\xFE\xB8\xF9\xC4\xBF\xC2\xBC\xA3\xBA";
    const std::string noRoot = "\xA1\xA3\xC3\xBB\xD3\xD0\xC9\xE8\xD6\xC3";
    {
        // The document goes at the end of the block and its files stay, as the common starting
        // point for the cases.
        auto doc = NewProject("Demo", "D:\\Src\\");
    }
    const std::string lopt = m_temp.Native("Demo/Demo.lopt");
    // The intact bytes are the raw material of the cases: cut short, or with their header reused
    // in front of another root.
    const std::string sound = ReadFileBytes(lopt);
    struct Case
    {
        const char* why;
        std::optional<std::string> bytes; // none: no file
        std::string lastRoot;
        std::string cause;
        std::string rootPart;
        std::optional<std::string> afterSave; // none: no file
    };
    // Cutting after ten bytes ends the file inside the length field at offsets 8 to 11. In the
    // rows without a root, the save must leave the file exactly as it was found, or absent. The
    // last row expects the header, the length 8 in little-endian order and the eight characters of
    // E:\Last\; its message shows that root as /Last/, without the drive letter. The explicit size
    // 4 keeps the zero bytes in the string.
    const Case cases[] = {
        {"missing, no root", std::nullopt, "", missing, noRoot, std::nullopt},
        {"cut short, no root", sound.substr(0, 10), "", damaged, noRoot, sound.substr(0, 10)},
        {"foreign, no root", "not an options file", "", damaged, noRoot, "not an options file"},
        // With a root to use, the save writes it: the file is sound again.
        {"missing, last root", std::nullopt, "E:\\Last\\", missing, root + "/Last/",
         sound.substr(0, 8) + std::string("\x08\0\0\0", 4) + "E:\\Last\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The previous case may have left a file behind. Removing one that is not there is no
        // error for this call.
        std::filesystem::remove(lopt);
        if (c.bytes) {
            ASSERT_TRUE(WriteFileBytes(lopt, *c.bytes));
        }
        // This precedes the construction of the document, which takes over the last root, and the
        // log is emptied afterwards so that it holds just what the opening reports.
        SetLastSourceRoot(c.lastRoot);
        m_log.Reset();
        CQuillmateDoc doc;
        std::string error;
        ASSERT_TRUE(doc.OnOpenDocument(m_temp.Model("Demo\\Demo.qmp"), error)) << error;
        const std::string expected = warning + lopt + "\xA3\xBA" + c.cause + c.rootPart;
        // Only the beginning is compared, because the text for a missing root is given only in
        // part.
        EXPECT_EQ(doc.GetLocalOptProblem().substr(0, expected.size()), expected);
        // The log must hold exactly one line, identical to the text kept in the document.
        EXPECT_EQ(m_log.m_vecLogLines, std::vector<std::string>{doc.GetLocalOptProblem()});
        EXPECT_EQ(doc.m_localOpt.m_strSourceRoot, c.lastRoot);

        ASSERT_TRUE(doc.DoFileSave(error)) << error;
        // Writing an empty root over a damaged file would gain nothing and destroy what might
        // still be recovered from it, so the bytes must be unchanged in those cases.
        if (c.afterSave) {
            EXPECT_EQ(ReadFileBytes(lopt), *c.afterSave);
        } else {
            EXPECT_FALSE(std::filesystem::exists(lopt));
        }
    }

    // A sound file is read without a word.
    ASSERT_TRUE(WriteFileBytes(lopt, sound));
    m_log.Reset();
    CQuillmateDoc doc;
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(m_temp.Model("Demo\\Demo.qmp"), error)) << error;
    EXPECT_TRUE(doc.GetLocalOptProblem().empty());
    EXPECT_TRUE(m_log.m_vecLogLines.empty());
    EXPECT_EQ(doc.m_localOpt.m_strSourceRoot, "D:\\Src\\");
}

TEST_F(ProjectDocTest, ConstructorStartsFromTheLastSourceRoot)
{
    // The constructor is what reads the remembered root, so a later call would not reach this
    // document.
    SetLastSourceRoot("C:\\Code\\");
    CQuillmateDoc doc;
    EXPECT_EQ(doc.m_localOpt.m_strSourceRoot, "C:\\Code\\");
}

TEST(ProjSettingTest, DocumentationFolderIsBelowTheProjectFolder)
{
    CProjSetting setting;
    setting.m_strProjectDir = "C:\\Docs\\Demo\\";
    EXPECT_EQ(setting.GetDocFilesFolder(), "C:\\Docs\\Demo\\DocFiles\\");
}

TEST(SystemLocaleTest, LocaleNamesMapToLanguageIdentifiers)
{
    struct Case
    {
        const char* name;
        std::int32_t lcid;
    };
    // The part after a dot or an @ does not count: both zh_CN forms give 0x0804. A territory
    // without an entry of its own falls back to its language, so fr_LU gives 0x040C and zh_XX the
    // same as plain zh. Names with no known language, the empty one included, end at 0x0409.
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
    // LC_ALL outranks the other locale variables, so the settings of the machine running the test
    // do not matter. It is set before NewProject because a new document takes its language from
    // the system default.
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(GetSystemDefaultLCID(), 0x0411);
    auto doc = NewProject("Demo");
    EXPECT_EQ(doc->m_lcid, 0x0411);
}

} // namespace
