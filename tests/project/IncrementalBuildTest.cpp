// Generation and help files of a project whose inputs did not change since
// the last run: nothing is made again, yet every page and help file that was
// deleted, edited or made from other inputs is still seen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "helpfiles/HelpFiles.h"
#include "model/BuildState.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/PagePrestat.h"
#include "model/PageWriter.h"
#include "project/ContentsCommands.h"

namespace {

// 文件被用户修改。
const std::string USER_MODIFIED =
    "\xCE\xC4\xBC\xFE\xB1\xBB\xD3\xC3\xBB\xA7\xD0\xDE\xB8\xC4\xA1\xA3";

std::int64_t MtimeNs(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

CFunctionDecl Decl(const std::string& returnType, const std::string& param,
                   const std::string& type = "int")
{
    CFunctionDecl decl;
    decl.m_strReturnType = returnType;
    if (!param.empty()) {
        CFunctionParam p;
        p.m_strName = param;
        p.m_strType = type;
        decl.m_params.push_back(p);
    }
    return decl;
}

class IncrementalBuildTest : public CProjectTest
{
public:
    void SetUp() override
    {
        CProjectTest::SetUp();
        m_doc = NewProject("Demo");
        m_a = AddChapter(m_doc->GetRoot(), "A");
        m_b = AddChapter(m_doc->GetRoot(), "B");
        CContTreeNodeClass* foo = m_a->FindOrAddClass("foo.h", "CFoo");
        m_bar = foo->FindOrAddFunction("Bar", false);
        m_bar->AddDeclaration(Decl("int", "n"));
        foo->FindOrAddFunction("Baz", false)->AddDeclaration(Decl("void", ""));
        m_qux = m_b->FindOrAddClass("qux.h", "CQux")->FindOrAddFunction("Qux", false);
        m_qux->AddDeclaration(Decl("long", "m"));
    }

    // The same project made afresh, for one more case of a table.
    void Remake()
    {
        m_doc.reset();
        std::filesystem::remove_all(m_temp.Native("Demo"));
        SetUp();
    }

    CPageWriter::SCounts Generate(CContTreeNode* node)
    {
        CPageWriter::SCounts counts;
        CContentsCommands::GenerateDocuments(m_doc.get(), node, &counts);
        return counts;
    }

    std::string Page(const std::string& relative) const
    {
        return m_temp.Native("Demo/DocFiles/" + relative);
    }

    std::unique_ptr<CQuillmateDoc> m_doc;
    CContTreeNodeManual* m_a = nullptr;
    CContTreeNodeManual* m_b = nullptr;
    CContTreeNodeFunction* m_bar = nullptr;
    CContTreeNodeFunction* m_qux = nullptr;
};

TEST_F(IncrementalBuildTest, AnUnchangedProjectStillSeesDeletedAndEditedPages)
{
    const CPageWriter::SCounts first = Generate(m_doc->GetRoot());
    EXPECT_EQ(first.nWritten, 5);
    const std::string bar = ReadFileBytes(Page("A/CFoo/Bar.htm"));
    const std::int64_t fooTime = MtimeNs(Page("A/CFoo/index.htm"));

    CBuildState state;
    ASSERT_TRUE(state.Parse(ReadFileBytes(Page(CBuildState::FILE_NAME))));
    EXPECT_TRUE(state.ArePagesFrom(m_doc->GetInputFingerprint(), "-"));

    std::filesystem::remove(Page("A/CFoo/Bar.htm"));
    ASSERT_TRUE(WriteFileBytes(Page("A/CFoo/Baz.htm"), "mine"));
    m_log.Reset();
    const CPageWriter::SCounts second = Generate(m_doc->GetRoot());
    EXPECT_EQ(second.nWritten, 1);
    EXPECT_EQ(second.nRefused, 1);
    EXPECT_EQ(second.nUnchanged, 3);
    EXPECT_EQ(ReadFileBytes(Page("A/CFoo/Bar.htm")), bar);
    EXPECT_EQ(ReadFileBytes(Page("A/CFoo/Baz.htm")), "mine");
    EXPECT_EQ(MtimeNs(Page("A/CFoo/index.htm")), fooTime);
    bool bRefusalLine = false;
    for (const std::string& line : m_log.m_vecGenerateDocLines)
        bRefusalLine = bRefusalLine || line.find(USER_MODIFIED) != std::string::npos;
    EXPECT_TRUE(bRefusalLine);
}

TEST_F(IncrementalBuildTest, PagesOfChangedInputsAreMadeAgain)
{
    struct SCase
    {
        const char* name;
        std::function<void(IncrementalBuildTest&)> change;
        const char* page;
    };
    const std::vector<SCase> cases = {
        {"a declaration",
         [](IncrementalBuildTest& t) { t.m_bar->AddDeclaration(Decl("int", "k", "double")); },
         "A/CFoo/Bar.htm"},
        {"a check mark", [](IncrementalBuildTest& t) { t.m_bar->SetCheck(false); },
         "A/CFoo/index.htm"},
        {"the source file",
         [](IncrementalBuildTest& t) {
             static_cast<CContTreeNodeClass*>(t.m_bar->GetParent())->SetSourceFile("foo2.h");
         },
         "A/CFoo/index.htm"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Remake();
        Generate(m_doc->GetRoot());
        const std::string before = ReadFileBytes(Page(c.page));
        c.change(*this);
        const CPageWriter::SCounts counts = Generate(m_doc->GetRoot());
        EXPECT_GE(counts.nWritten, 1);
        EXPECT_NE(ReadFileBytes(Page(c.page)), before);
    }
}

// A build looks at the pages while it imports (CPagePrestat); the
// generation keeps a page on that look only while the tree is the one looked
// at, and a page changed after the look is at worst left as it is.
TEST_F(IncrementalBuildTest, PagesLookedAtDuringTheImportAreKeptOnlyWhileTheyHold)
{
    // An author's edit, with a time of its own whatever the clock's grain.
    auto edit = [this](const std::string& page) {
        ASSERT_TRUE(WriteFileBytes(Page(page), "mine"));
        const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, Page(page).c_str(), times, 0), 0);
    };
    struct SCase
    {
        const char* name;
        std::function<void(IncrementalBuildTest&)> beforeLook;
        std::function<void(IncrementalBuildTest&)> afterLook;
        int nWritten;
        int nUnchanged;
        int nRefused;
        const char* page; // with these bytes afterwards ("" for the page made)
        const char* bytes;
    };
    const std::vector<SCase> cases = {
        {"nothing changed", nullptr, nullptr, 0, 5, 0, "A/CFoo/Baz.htm", ""},
        {"a page deleted before the look",
         [](IncrementalBuildTest& t) { std::filesystem::remove(t.Page("A/CFoo/Bar.htm")); },
         nullptr, 1, 4, 0, "A/CFoo/Bar.htm", ""},
        {"a page edited before the look", [&](IncrementalBuildTest&) { edit("A/CFoo/Baz.htm"); },
         nullptr, 0, 4, 1, "A/CFoo/Baz.htm", "mine"},
        // The look saw the page the build left: it is kept as it is now.
        {"a page edited after the look", nullptr,
         [&](IncrementalBuildTest&) { edit("A/CFoo/Baz.htm"); }, 0, 5, 0, "A/CFoo/Baz.htm", "mine"},
        // "BAR" sorts before "Bar", which becomes Bar-2.htm: names made ahead
        // no longer hold (the class page and the two functions are written).
        {"a function added after the look", nullptr,
         [](IncrementalBuildTest& t) {
             auto* foo = static_cast<CContTreeNodeClass*>(t.m_bar->GetParent());
             foo->FindOrAddFunction("BAR", false)->AddDeclaration(Decl("int", "n"));
         },
         3, 3, 0, "A/CFoo/Bar-2.htm", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Remake();
        Generate(m_doc->GetRoot());
        const std::string made = ReadFileBytes(Page(c.page));
        if (c.beforeLook)
            c.beforeLook(*this);
        CPagePrestat ahead(*m_doc->GetRoot(), m_doc->GetDocFilesFolder());
        if (c.afterLook) {
            // once the look is over
            ASSERT_TRUE(ahead.Serves(*m_doc->GetRoot(), m_doc->GetDocFilesFolder()));
            c.afterLook(*this);
        }
        CPageWriter::SCounts counts;
        ASSERT_TRUE(CContentsCommands::GenerateDocuments(m_doc.get(), m_doc->GetRoot(), &counts,
                                                         nullptr, &ahead));
        EXPECT_EQ(counts.nWritten, c.nWritten);
        EXPECT_EQ(counts.nUnchanged, c.nUnchanged);
        EXPECT_EQ(counts.nRefused, c.nRefused);
        const std::string bytes = ReadFileBytes(Page(c.page));
        EXPECT_FALSE(bytes.empty());
        if (*c.bytes != '\0') {
            EXPECT_EQ(bytes, c.bytes);
        } else if (!made.empty()) {
            EXPECT_EQ(bytes, made);
        }
    }
}

// A generation of one chapter says nothing of the pages of another: they may
// be from other inputs.
TEST_F(IncrementalBuildTest, AChaptersGenerationDoesNotVouchForTheWholeProject)
{
    Generate(m_doc->GetRoot());
    const std::string qux = ReadFileBytes(Page("B/CQux/Qux.htm"));
    m_qux->AddDeclaration(Decl("short", "s", "double"));
    Generate(m_a);
    EXPECT_EQ(ReadFileBytes(Page("B/CQux/Qux.htm")), qux);
    const CPageWriter::SCounts counts = Generate(m_doc->GetRoot());
    EXPECT_EQ(counts.nWritten, 1);
    EXPECT_NE(ReadFileBytes(Page("B/CQux/Qux.htm")), qux);
    // and the whole project's generation vouches for each chapter's
    EXPECT_EQ(Generate(m_b).nWritten, 0);
}

// An import may make a node anew, without its page time: its page is taken
// over when the file holds exactly the page, and guarded as ever when not.
TEST_F(IncrementalBuildTest, ANodeMadeAnewTakesOverItsUnchangedPage)
{
    auto remakeBaz = [this] {
        auto* foo = static_cast<CContTreeNodeClass*>(m_bar->GetParent());
        CContTreeNode* baz = foo->GetChild(1);
        ASSERT_EQ(baz->GetTitle(), "Baz");
        const std::uint64_t inputs = m_doc->GetInputFingerprint();
        foo->RemoveChild(baz);
        foo->FindOrAddFunction("Baz", false)->AddDeclaration(Decl("void", ""));
        ASSERT_EQ(m_doc->GetInputFingerprint(), inputs);
    };
    Generate(m_doc->GetRoot());
    remakeBaz();
    CPageWriter::SCounts counts = Generate(m_doc->GetRoot());
    EXPECT_EQ(counts.nWritten, 0);
    EXPECT_EQ(counts.nRefused, 0);
    auto* baz = static_cast<CContTreeNodeFunction*>(m_bar->GetParent()->GetChild(1));
    EXPECT_TRUE(baz->IsPageTimeRecorded());

    remakeBaz();
    ASSERT_TRUE(WriteFileBytes(Page("A/CFoo/Baz.htm"), "mine"));
    counts = Generate(m_doc->GetRoot());
    EXPECT_EQ(counts.nWritten, 0);
    EXPECT_EQ(counts.nRefused, 1);
    EXPECT_EQ(ReadFileBytes(Page("A/CFoo/Baz.htm")), "mine");
}

TEST_F(IncrementalBuildTest, TheInputFingerprintFollowsEveryInputButNoPageTime)
{
    const std::uint64_t base = m_doc->GetInputFingerprint();
    // The fingerprint a generation hands on (to the help files of a build)
    // is the one of the project it leaves.
    std::optional<std::uint64_t> handedOn;
    CContentsCommands::GenerateDocuments(m_doc.get(), m_doc->GetRoot(), nullptr, &handedOn);
    ASSERT_TRUE(handedOn.has_value());
    EXPECT_EQ(*handedOn, base);
    EXPECT_EQ(m_doc->GetInputFingerprint(), base) << "page times are no input";

    const std::vector<std::pair<const char*, std::function<void(IncrementalBuildTest&)>>> changes =
        {
            {"title", [](IncrementalBuildTest& t) { t.m_b->SetTitle("C"); }},
            {"check", [](IncrementalBuildTest& t) { t.m_qux->SetCheck(false); }},
            {"parameter",
             [](IncrementalBuildTest& t) { t.m_qux->AddDeclaration(Decl("long", "x", "double")); }},
            {"project name", [](IncrementalBuildTest& t) { t.m_doc->m_strProjName = "Other"; }},
            {"project folder",
             [](IncrementalBuildTest& t) { t.m_doc->m_projSetting.m_strProjectDir += "X\\"; }},
        };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Remake();
        const std::uint64_t before = m_doc->GetInputFingerprint();
        change(*this);
        EXPECT_NE(m_doc->GetInputFingerprint(), before);
    }
}

TEST_F(IncrementalBuildTest, HelpFilesAreMadeAgainWhenTouchedOrFromOtherInputs)
{
    const std::vector<std::string> files = {Page("Demo.hhp"), Page("Table of Contents.hhc"),
                                            Page("Index.hhk")};
    ASSERT_TRUE(CHelpFiles::Generate(*m_doc));
    std::vector<std::string> bytes;
    std::vector<std::int64_t> times;
    for (const std::string& file : files) {
        bytes.push_back(ReadFileBytes(file));
        times.push_back(MtimeNs(file));
    }
    ASSERT_TRUE(CHelpFiles::Generate(*m_doc));
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(MtimeNs(files[i]), times[i]) << files[i];

    ASSERT_TRUE(WriteFileBytes(files[1], "edited"));
    ASSERT_TRUE(CHelpFiles::Generate(*m_doc));
    EXPECT_EQ(ReadFileBytes(files[1]), bytes[1]);
    // An edit that keeps the size is compared byte by byte.
    std::string sameSize = bytes[2];
    sameSize[sameSize.size() / 2] ^= 1;
    ASSERT_TRUE(WriteFileBytes(files[2], sameSize));
    ASSERT_TRUE(CHelpFiles::Generate(*m_doc));
    EXPECT_EQ(ReadFileBytes(files[2]), bytes[2]);
    std::filesystem::remove(files[2]);
    ASSERT_TRUE(CHelpFiles::Generate(*m_doc));
    EXPECT_EQ(ReadFileBytes(files[2]), bytes[2]);

    m_b->FindOrAddClass("new.h", "CNew");
    ASSERT_TRUE(CHelpFiles::Generate(*m_doc));
    EXPECT_NE(ReadFileBytes(files[1]), bytes[1]);
}

TEST_F(IncrementalBuildTest, ADamagedStateFileOnlyMeansEverythingIsCompared)
{
    Generate(m_doc->GetRoot());
    ASSERT_TRUE(WriteFileBytes(Page(CBuildState::FILE_NAME), "Quillmate build state 1\r\nG zz"));
    m_bar->AddDeclaration(Decl("int", "k", "double"));
    const CPageWriter::SCounts counts = Generate(m_doc->GetRoot());
    EXPECT_EQ(counts.nFailed, 0);
    EXPECT_EQ(counts.nWritten, 1);
    CBuildState state;
    ASSERT_TRUE(state.Parse(ReadFileBytes(Page(CBuildState::FILE_NAME))));
    EXPECT_TRUE(state.ArePagesFrom(m_doc->GetInputFingerprint(), "-"));
}

} // namespace
