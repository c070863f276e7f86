/*
 * Generates documentation pages for a small chapter, class and function tree in a temporary folder
 * and compares what lands on disk with expected bytes. The fixture builds the tree; its tests hand
 * the root or a single node to GeneratePages, or ask a node for its text, and then look at pages,
 * recorded page times and the captured log. Expected pages come from golden files or are joined
 * from the string constants here. Where a test generates twice, the order of edit, log reset and
 * second run matters. The last test ties the golden files to the version number of the generated
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GeneratePages.h"
#include "GoldenFile.h"
#include "LogRecorder.h"
#include "ModelTree.h"
#include "TempDir.h"
#include "model/BuildState.h"
#include "model/ModelTexts.h"
#include "model/PageRecord.h"
#include "platform/ByteHash.h"
#include "project/ProjSetting.h"

namespace {

// 在 Quillmate 首次产生此文件之前就已经存在。
const std::string EXISTED_BEFORE =
    "\xD4\xDA Quillmate "
    "\xCA\xD7\xB4\xCE\xB2\xFA\xC9\xFA\xB4\xCB\xCE\xC4\xBC\xFE\xD6\xAE"
    "\xC7\xB0\xBE\xCD\xD2\xD1\xBE\xAD\xB4\xE6\xD4\xDA\xA1\xA3";
// 文件被用户修改。
const std::string USER_MODIFIED =
    "\xCE\xC4\xBC\xFE\xB1\xBB\xD3\xC3\xBB\xA7\xD0\xDE\xB8\xC4\xA1\xA3";

// Shared by the function pages and the Global page. The comparisons are by byte, so spelling,
// quoting and spacing must match the output exactly.
const std::string PAGE_HEAD_META =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">";
// Carries its own CRLF because pages are read back as raw bytes. A table without rows is this text
// with the closing tag directly behind it.
const std::string TABLE_START = "<table border=1 bordercolorlight=#FFFFFF bgcolor=#CCCCFF>\r\n";
const std::string FONT = "<font face=\"Verdana, Arial, Helvetica, sans-serif\">";

// Everything of a function page after its declarations, without parameters.
const std::string FUNCTION_PAGE_TAIL =
    "<h3>Return Value</h3>##Description of return value<br>\r\n" + TABLE_START +
    "<td>TRUE</td><td>successful</td><tr>\r\n"
    "<td>FALSE</td><td>failed</td></table>\r\n";
// No line break follows the closing html tag, whereas the expected Global class page ends in CRLF.
const std::string FUNCTION_PAGE_END = "<h3>Remarks</h3><br>\r\n"
                                      "<h3>See Also</h3><br><br>\r\n"
                                      "<br></html>";

// displayName fills the title and the heading, name the keywords. A class member has two different
// texts, such as CFoo::Bare and Bare; a global function passes Helper for both.
std::string FunctionPageHead(const std::string& displayName, const std::string& name)
{
    return "<html><head><title>" + displayName + "</title>" + PAGE_HEAD_META +
           "\r\n<meta name=\"keywords\" content=\"" + name + "\">\r\n</head>\r\n" +
           "<body bgcolor=#FFFFFF>\r\n<a href=\"index.htm\">Class Home</a><h1>" + FONT +
           displayName + "</font></h1>\r\n";
}

// A project in a temporary folder: root -> Guide -> CFoo (foo.h) with the
// constructor, the destructor, Bar (two declarations) and an unchecked Hidden.
class PageGenerationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GetDocFilesFolder follows from this directory, so it has to be set before a test
        // generates anything.
        m_setting.m_strProjectDir = m_dir.GetModelPath();
        m_guide = AddChapter(m_root, "Guide", "guide.htm");
        m_foo = AddClass(*m_guide, "CFoo", "foo.h");
        m_ctor = AddFunction(*m_foo, "CFoo", FuncRole::Constructor);
        m_ctor->AddDeclaration(MakeDecl(""));
        // Constructor and destructor are both added under the name CFoo. Their pages must still
        // not collide: they are CFoo.htm and ~CFoo.htm.
        m_dtor = AddFunction(*m_foo, "CFoo", FuncRole::Destructor);
        m_dtor->AddDeclaration(MakeDecl("virtual~"));
        m_bar = AddFunction(*m_foo, "Bar", FuncRole::Plain, ACCESS_PROTECTED);
        // The two declarations differ in parameter count and types, and bring in a default value,
        // a trailing const and a template type, so the golden page covers each of these.
        m_bar->AddDeclaration(
            MakeDecl("int", {MakeParam("int", "a"), MakeParam("int", "b", "0")}, "const"));
        m_bar->AddDeclaration(
            MakeDecl("double", {MakeParam("double", "x"), MakeParam("CArray<int>&", "a")}));
        m_hidden = AddFunction(*m_foo, "Hidden");
        m_hidden->SetCheck(false);
    }

    std::string Page(const std::string& relative) const
    {
        return ReadFileBytes(m_dir.Native("DocFiles/" + relative));
    }
    // Model paths use backslashes, while Page and the other native paths use forward slashes.
    std::string ModelPath(const std::string& relative) const
    {
        return m_dir.Model("DocFiles\\" + relative);
    }
    // Marks a page as saved by the author a minute after it was generated.
    void EditPage(const std::string& relative, const std::string& text) const
    {
        const std::string native = m_dir.Native("DocFiles/" + relative);
        // A failed ASSERT returns from this helper alone; the calling test runs on with its
        // failure recorded.
        ASSERT_TRUE(WriteFileBytes(native, text));
        // A full minute keeps the new time apart from the recorded one even where the file system
        // stores coarse times.
        const auto later = std::chrono::system_clock::now() + std::chrono::minutes(1);
        // Has to follow the write, which would otherwise set the time back to the present.
        ASSERT_TRUE(SetFileMtime(
            native, std::chrono::duration_cast<std::chrono::nanoseconds>(later.time_since_epoch())
                        .count()));
    }

    // Declared before the tree and therefore destroyed after it. The node pointers below point
    // into the tree under m_root and own nothing.
    CTempDir m_dir;
    CProjSetting m_setting;
    CContTreeNodeManual m_root;
    CContTreeNodeManual* m_guide = nullptr;
    CContTreeNodeClass* m_foo = nullptr;
    CContTreeNodeFunction* m_ctor = nullptr;
    CContTreeNodeFunction* m_dtor = nullptr;
    CContTreeNodeFunction* m_bar = nullptr;
    CContTreeNodeFunction* m_hidden = nullptr;
};

} // namespace

TEST_F(PageGenerationTest, ClassPageListsCheckedFunctions)
{
    CScopedLogRecorder log;
    EXPECT_TRUE(GeneratePages(m_root, m_setting.GetDocFilesFolder()));
    // One line is logged for the class and none for its function pages. The raw form keeps the
    // line end that the line-wise form drops.
    EXPECT_EQ(log.m_vecGenerateDocRaw, std::vector<std::string>{"Generating CFoo\r\n"});

    EXPECT_EQ(Page("Guide/CFoo/index.htm"), ReadGolden("pages/Guide/CFoo/index.htm"));
    EXPECT_TRUE(m_foo->IsPageTimeRecorded());
    FileTime fileTime = 0;
    ASSERT_TRUE(GetLastWriteTime(ModelPath("Guide\\CFoo\\index.htm"), fileTime));
    // The node remembers the time the finished file has on disk, not the moment generation began;
    // a later run can then compare the two.
    EXPECT_EQ(m_foo->GetPageTime(), fileTime);

    // An unchecked function gets no page.
    EXPECT_FALSE(std::filesystem::exists(m_dir.Native("DocFiles/Guide/CFoo/Hidden.htm")));
    EXPECT_FALSE(m_hidden->IsPageTimeRecorded());
}

TEST_F(PageGenerationTest, FunctionPageWithTwoDeclarations)
{
    // Generation may start at a single function, and the page still lands in the folder of its
    // chapter and class.
    EXPECT_TRUE(GeneratePages(*m_bar, m_setting.GetDocFilesFolder()));
    EXPECT_EQ(Page("Guide/CFoo/Bar.htm"), ReadGolden("pages/Guide/CFoo/Bar.htm"));
    EXPECT_TRUE(m_bar->IsPageTimeRecorded());
}

// The text of a page is built without touching a file; written in text mode
// it is the golden page byte for byte.
TEST_F(PageGenerationTest, PageTextIsTheGoldenPageBeforeAnyFile)
{
    // The text holds plain line feeds, so it is converted before it is compared with the CRLF
    // bytes of the golden file.
    EXPECT_EQ(ToCrlf(m_foo->GetPageText()), ReadGolden("pages/Guide/CFoo/index.htm"));
    EXPECT_EQ(ToCrlf(m_bar->GetPageText()), ReadGolden("pages/Guide/CFoo/Bar.htm"));
    // Even the folder must be absent, which shows that asking for the text has no effect on disk.
    EXPECT_FALSE(std::filesystem::exists(m_dir.Native("DocFiles")));
}

TEST_F(PageGenerationTest, DestructorPageAndAFunctionWithoutDeclarations)
{
    EXPECT_TRUE(GeneratePages(*m_dtor, m_setting.GetDocFilesFolder()));
    // The declaration is joined without a space: its leading text virtual~ and the name CFoo give
    // virtual~CFoo(). The tilde in the title is separate from that one.
    EXPECT_EQ(Page("Guide/CFoo/~CFoo.htm"), FunctionPageHead("CFoo::~CFoo", "~CFoo") +
                                                "virtual~CFoo()" + FUNCTION_PAGE_TAIL +
                                                FUNCTION_PAGE_END);

    // With no declaration at all, the heading is followed directly by the Return Value section,
    // and the page is still written.
    CContTreeNodeFunction* bare = AddFunction(*m_foo, "Bare");
    EXPECT_TRUE(GeneratePages(*bare, m_setting.GetDocFilesFolder()));
    EXPECT_EQ(Page("Guide/CFoo/Bare.htm"),
              FunctionPageHead("CFoo::Bare", "Bare") + FUNCTION_PAGE_TAIL + FUNCTION_PAGE_END);
}

TEST_F(PageGenerationTest, GlobalFunctionsPage)
{
    // Functions outside a class hang below this node of the chapter, and their pages go into a
    // folder named Global.
    CContTreeNodeClass* global = m_guide->GetGlobalNode();
    CContTreeNodeFunction* helper = AddFunction(*global, "Helper");
    // Unchecked for the first run so that the function table of the class page comes out empty.
    helper->SetCheck(false);
    EXPECT_TRUE(GeneratePages(*global, m_setting.GetDocFilesFolder()));
    // The node has no source file, so the Header File cell is empty too, while the Import Library
    // cell holds a non-breaking space.
    EXPECT_EQ(Page("Guide/Global/index.htm"),
              "<html><head><title>Global</title>" + PAGE_HEAD_META +
                  "<meta name=\"keywords\" content=\"Global\"></head>\r\n"
                  "<body bgcolor=#FFFFFF><h1>" +
                  FONT +
                  "Global Functions</font></h1>\r\n"
                  "<p>##Description of the class.</p>\r\n<h3>Functions</h3>\r\n" +
                  TABLE_START + "</table>\r\n<h3>Quick Info</h3>" + TABLE_START +
                  "<td>Header File</td><td></td><tr>\r\n"
                  "<td>Import Library</td><td>&nbsp;</td></table>\r\n"
                  "<h3>See Also</h3><br></body></html>\r\n");

    // Checked again, the function gets a page whose title is plain Helper, without a Global:: in
    // front.
    helper->SetCheck(true);
    EXPECT_TRUE(GeneratePages(*helper, m_setting.GetDocFilesFolder()));
    EXPECT_EQ(Page("Guide/Global/Helper.htm"),
              FunctionPageHead("Helper", "Helper") + FUNCTION_PAGE_TAIL + FUNCTION_PAGE_END);
}

TEST_F(PageGenerationTest, ChecksDecideWhatIsGenerated)
{
    // An unchecked class still gets its page and its checked functions' pages.
    m_foo->SetCheck(false);
    EXPECT_TRUE(GeneratePages(m_root, m_setting.GetDocFilesFolder()));
    EXPECT_FALSE(Page("Guide/CFoo/index.htm").empty());
    EXPECT_FALSE(Page("Guide/CFoo/Bar.htm").empty());

    // An unchecked chapter generates nothing below it.
    CContTreeNodeManual* off = AddChapter(m_root, "Off");
    off->SetCheck(false);
    AddClass(*off, "COff");
    // The result is false because not one page came out of this node, although the node itself was
    // asked for.
    EXPECT_FALSE(GeneratePages(*off, m_setting.GetDocFilesFolder()));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Native("DocFiles/Off")));
}

TEST_F(PageGenerationTest, SecondGenerationOverwritesUntouchedPages)
{
    CScopedLogRecorder log;
    ASSERT_TRUE(GeneratePages(m_root, m_setting.GetDocFilesFolder()));
    // Both changes alter generated text: this one the function page, the new source file the class
    // page. Unchanged text could not show that the pages were written again.
    m_bar->AddDeclaration(MakeDecl("void", {}, "const"));
    m_foo->SetSourceFile("foo2.h");
    // Drops the lines of the first run, so the log comparison below covers the second run alone.
    log.Reset();

    ASSERT_TRUE(GeneratePages(m_root, m_setting.GetDocFilesFolder()));
    EXPECT_EQ(log.m_vecGenerateDocRaw, std::vector<std::string>{"Generating CFoo\r\n"});
    // Declarations are separated by a break and a line end. Finding this one between such a break
    // and the next heading shows that it was appended last.
    EXPECT_NE(Page("Guide/CFoo/Bar.htm").find("<br>\r\nprotected: void Bar()const<h3>"),
              std::string::npos);
    EXPECT_NE(Page("Guide/CFoo/index.htm").find("<td>foo2.h</td>"), std::string::npos);
}

TEST_F(PageGenerationTest, PagesEditedByTheAuthorAreLeftAlone)
{
    CScopedLogRecorder log;
    ASSERT_TRUE(GeneratePages(m_root, m_setting.GetDocFilesFolder()));
    EditPage("Guide/CFoo/Bar.htm", "my notes");
    EditPage("Guide/CFoo/index.htm", "my class notes");
    // Gives an unedited page new text, so the test can see that refusing two pages does not stop
    // the rest.
    m_ctor->AddDeclaration(MakeDecl("", {MakeParam("int", "n")}));
    log.Reset();

    // Still true with two pages refused below the root. When the refused page belongs to the very
    // node asked for, as in the next test, the result is false.
    EXPECT_TRUE(GeneratePages(m_root, m_setting.GetDocFilesFolder()));
    // Function pages are handled before the page of their class, which fixes the order of these
    // two lines.
    EXPECT_EQ(log.m_vecGenerateDocLines,
              (std::vector<std::string>{
                  "Generating CFoo",
                  m_dir.Native("DocFiles/Guide/CFoo/Bar.htm") + ", " + USER_MODIFIED,
                  m_dir.Native("DocFiles/Guide/CFoo/index.htm") + ", " + USER_MODIFIED,
              }));
    EXPECT_EQ(Page("Guide/CFoo/Bar.htm"), "my notes");
    EXPECT_EQ(Page("Guide/CFoo/index.htm"), "my class notes");
    // The other pages were regenerated.
    EXPECT_NE(Page("Guide/CFoo/CFoo.htm").find("CFoo(int n)"), std::string::npos);

    // Deleting the edited page lets generation write it again.
    std::filesystem::remove(m_dir.Native("DocFiles/Guide/CFoo/Bar.htm"));
    // Protection rests on the file being there. Class Home stands in the head of each function
    // page and not in the author's text, so finding it proves a new page.
    EXPECT_TRUE(GeneratePages(*m_bar, m_setting.GetDocFilesFolder()));
    EXPECT_NE(Page("Guide/CFoo/Bar.htm").find("Class Home"), std::string::npos);
}

TEST_F(PageGenerationTest, PagesThatWereThereBeforeAreLeftAlone)
{
    std::filesystem::create_directories(m_dir.Native("DocFiles/Guide/CFoo"));
    // Written before any generation, so neither the node nor the folder knows this page as a
    // generated one. The log message differs from that for an edited page.
    ASSERT_TRUE(WriteFileBytes(m_dir.Native("DocFiles/Guide/CFoo/Bar.htm"), "by hand"));
    CScopedLogRecorder log;

    EXPECT_FALSE(GeneratePages(*m_bar, m_setting.GetDocFilesFolder()));
    EXPECT_EQ(log.m_vecGenerateDocLines,
              std::vector<std::string>{m_dir.Native("DocFiles/Guide/CFoo/Bar.htm") + ", " +
                                       EXISTED_BEFORE});
    EXPECT_EQ(Page("Guide/CFoo/Bar.htm"), "by hand");
    // A recorded time would make the handwritten file look like the program's own output to later
    // runs.
    EXPECT_FALSE(m_bar->IsPageTimeRecorded());

    // A folder in the place of the class page is no page the rule keeps: it
    // cannot be written, and is reported as such.
    std::filesystem::create_directories(m_dir.Native("DocFiles/Guide/CFoo/index.htm"));
    log.Reset();
    EXPECT_FALSE(GeneratePages(*m_foo, m_setting.GetDocFilesFolder()));
    // The class page comes last, after the refusal of Bar.htm is logged again, hence back(). The
    // line ends in the system's text for EISDIR.
    EXPECT_EQ(log.m_vecGenerateDocLines.back(), m_dir.Native("DocFiles/Guide/CFoo/index.htm") +
                                                    ", " + TXT_NOT_A_FILE + "Is a directory");
    EXPECT_FALSE(m_foo->IsPageTimeRecorded());
}

TEST_F(PageGenerationTest, HostileTitlesStayInsideTheDocumentationFolder)
{
    // Dots in an all-dot title and characters such as a backslash or colon become underscores in
    // file names: .. gives __, ... gives ___, a\b gives a_b and c:d gives c_d.
    CContTreeNodeManual* up = AddChapter(m_root, "..");
    CContTreeNodeClass* cls = AddClass(*up, "a\\b");
    CContTreeNodeFunction* function = AddFunction(*cls, "c:d");
    function->AddDeclaration(MakeDecl("void"));
    CContTreeNodeClass* dots = AddClass(*up, "...");
    AddFunction(*dots, "..");

    EXPECT_TRUE(GeneratePages(*up, m_setting.GetDocFilesFolder()));

    std::vector<std::string> files;
    // Walks the whole temporary folder rather than DocFiles, so a page that slipped out beside
    // DocFiles would show up in the list.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.GetNativePath())) {
        if (entry.is_regular_file() && entry.path().filename() != CPageRecord::FILE_NAME)
            files.push_back(
                std::filesystem::relative(entry.path(), m_dir.GetNativePath()).generic_string());
    }
    // The iterator's order is unspecified. In byte order an underscore sorts before a lower-case
    // letter, which puts ___ ahead of a_b.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{
                         "DocFiles/__/___/__.htm",
                         "DocFiles/__/___/index.htm",
                         "DocFiles/__/a_b/c_d.htm",
                         "DocFiles/__/a_b/index.htm",
                     }));
    // The page's own texts keep the titles.
    EXPECT_NE(Page("__/a_b/c_d.htm").find("<title>a\\b::c:d</title>"), std::string::npos);
    // The link target uses the cleaned file name and the link text the title; mixing them up would
    // leave a dead link.
    EXPECT_NE(Page("__/a_b/index.htm").find("<a href=\"c_d.htm\">c:d</a>"), std::string::npos);
}

namespace {

// A project's pages and help files count as current while its input
// fingerprint is unchanged, and the fingerprint holds the version of the
// generated text: a change of what the program writes must raise it, or files
// made by the earlier program would be kept. The golden files are that text.
TEST(GeneratedTextVersion, TheGoldenFilesAreTheTextOfTheirVersion)
{
    // Maps a text version to the running hash over the golden files below. New text gets a new
    // entry under a higher version.
    const std::map<int, std::uint64_t> goldenHashByVersion = {
        {1, 0x36fa1fc783605d26},
    };
    // Each file's hash is the starting value for the next, so the order of the list is part of the
    // result.
    std::uint64_t hash = FNV_OFFSET_BASIS;
    for (const char* golden :
         {"pages/Guide/CFoo/Bar.htm", "pages/Guide/CFoo/index.htm", "helpfiles/Demo.hhp",
          "helpfiles/empty/Index.hhk", "helpfiles/empty/Table of Contents.hhc",
          "helpfiles/one-class/Index.hhk", "helpfiles/one-class/Table of Contents.hhc"})
        hash = HashBytes(ReadGolden(golden), hash);
    const auto known = goldenHashByVersion.find(CBuildState::GENERATED_TEXT_VERSION);
    // Raising the version without entering its hash stops here, before the iterator is
    // dereferenced.
    ASSERT_NE(known, goldenHashByVersion.end());
    EXPECT_EQ(known->second, hash)
        << "The generated text changed: raise CBuildState::GENERATED_TEXT_VERSION and enter "
           "the new hash for it here.";
}

} // namespace
