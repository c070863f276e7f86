#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TempDir.h"
#include "book/HelpBook.h"
#include "helpfiles/HelpCompiler.h"
#include "helpfiles/HelpFiles.h"
#include "model/PageWriter.h"
#include "platform/CodePage.h"
#include "platform/PlatformPath.h"
#include "project/QuillmateDoc.h"

namespace fs = std::filesystem;

namespace {

const std::string FIXTURE = QUILLMATE_TEST_DATA_DIR "/helpbook";
// 中文工程, 中文章节 in UTF-8.
const std::string PROJECT_NAME = "\xE4\xB8\xAD\xE6\x96\x87\xE5\xB7\xA5\xE7\xA8\x8B";
const std::string CHINESE_CHAPTER = "\xE4\xB8\xAD\xE6\x96\x87\xE7\xAB\xA0\xE8\x8A\x82";

bool HaveChmcmd()
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH element, as in "/usr/bin::/bin", is skipped; it would otherwise probe
        // "/chmcmd" in the root folder.
        if (!folder.empty() && access((folder + "/chmcmd").c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

std::string ModelPath(const std::string& native)
{
    std::string model;
    EXPECT_TRUE(FromNativePath(native, model)) << native;
    return model;
}

// What is wrong with the markup of a generated page, or empty: every "<"
// opens a tag the page templates use, the elements that close are closed in
// order, and no "&", ">" or '"' of a declaration stands in the text unescaped.
std::string CheckMarkup(const std::string& page)
{
    static const std::set<std::string> KNOWN = {"html",  "head", "title", "meta", "body",
                                                "a",     "h1",   "h3",    "font", "p",
                                                "table", "td",   "tr",    "br"};
    // The tags that must balance. body, meta, td, tr and br need only be known, so a page may
    // leave them open.
    static const std::set<std::string> CLOSED = {"html", "head", "title", "a",    "h1",
                                                 "h3",   "font", "p",     "table"};
    std::vector<std::string> open;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const char c = page[i];
        if (c == '<') {
            // The scan takes a tag up to the next '>' and then jumps there, so quotes and
            // ampersands inside attributes are not examined.
            const std::size_t end = page.find('>', i);
            if (end == std::string::npos)
                return "unclosed tag at " + std::to_string(i);
            std::string tag = page.substr(i + 1, end - i - 1);
            const bool bEnd = !tag.empty() && tag[0] == '/';
            std::string name;
            // The name ends at the first character that is neither letter nor digit: "/H1" gives
            // "h1", and "T, class=A" gives "t", which is not known and is reported. The unsigned
            // char casts matter because isalnum and tolower are undefined for negative values,
            // which bytes of Chinese text can be.
            for (std::size_t k = bEnd ? 1 : 0;
                 k < tag.size() && std::isalnum((unsigned char)tag[k]); ++k)
                name += static_cast<char>(std::tolower((unsigned char)tag[k]));
            if (KNOWN.count(name) == 0)
                return "stray tag <" + tag + ">";
            // A closing tag must match the innermost open one: with h1 and then a open, a closing
            // h1 is reported because a is on top of the stack.
            if (CLOSED.count(name) != 0) {
                if (!bEnd)
                    open.push_back(name);
                else if (open.empty() || open.back() != name)
                    return "</" + name + "> closes nothing open";
                else
                    open.pop_back();
            }
            i = end;
        } else if (c == '>' || c == '"') {
            // A '>' reached here belongs to no tag, because a tag's own '>' is passed over with
            // it.
            return std::string("unescaped ") + c + " at " + std::to_string(i);
        } else if (c == '&') {
            bool bKnown = false;
            // Just these five references count. The comparison looks at the bytes from i on, so a
            // page ending in "&am" matches none and is reported; numeric references are reported
            // too.
            for (const char* ref : {"&lt;", "&gt;", "&amp;", "&quot;", "&nbsp;"})
                bKnown = bKnown || page.compare(i, std::string(ref).size(), ref) == 0;
            if (!bKnown)
                return "unescaped & at " + std::to_string(i);
        }
    }
    if (!open.empty())
        return "<" + open.back() + "> never closed";
    return {};
}

class HelpBookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HaveChmcmd())
            GTEST_SKIP() << "chmcmd (Debian fp-utils) is not installed";
    }

    // A new project with the hand-made start page; returns its file.
    std::string NewProject(const std::string& name, const std::string& startPage)
    {
        CCliResult result = RunCli({"new", m_temp.GetNativePath(), name, "--source-root", FIXTURE,
                                    "--engine", "compatible"});
        EXPECT_EQ(result.m_nCode, 0) << result.m_strErr;
        m_strDocFiles = m_temp.Native(name + "/DocFiles");
        fs::create_directory(m_strDocFiles);
        // An empty startPage leaves the folder as the "new" command made it, with the starter
        // index.htm that the second test removes.
        if (!startPage.empty())
            WriteFileBytes(m_strDocFiles + "/index.htm", startPage);
        return m_temp.Native(name + "/" + name + ".qmp");
    }

    void AddChapter(const std::string& project, const std::string& title, const char* file,
                    const std::string& doc = {})
    {
        std::vector<std::string> args = {"chapter", "add",    project,
                                         title,     "--file", FIXTURE + "/" + file};
        if (!doc.empty()) {
            args.push_back("--doc");
            args.push_back(doc);
        }
        CCliResult result = RunCli(args);
        EXPECT_EQ(result.m_nCode, 0) << result.m_strErr;
    }

    CTempDir m_temp;
    // Native path of the last project's DocFiles folder, without a trailing separator; empty until
    // NewProject has run.
    std::string m_strDocFiles;
};

TEST_F(HelpBookTest, EveryPageOfHostileNamesReachesTheBookUnderItsOwnName)
{
    const std::string project = NewProject(PROJECT_NAME, "<html><body>Start</body></html>");
    // This chapter takes the hand-made start page as its own page, so the build must leave that
    // page as it is.
    AddChapter(project, CHINESE_CHAPTER, "chinese.h", "index.htm");
    // In folder names the angle brackets, quotes, colon, question mark, star and bar each become
    // "_", so this title gives "Vec_T_ & _q_" and the next one "con_fig___", while the contents
    // show the titles unchanged.
    AddChapter(project, "Vec<T> & \"q\"", "quoted.h");
    AddChapter(project, "con:fig?*|", "indexed.h");
    const std::string hhp = m_strDocFiles + "/" + PROJECT_NAME + ".hhp";

    CCliResult result = RunCli({"build", project, "--chm"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strOut << result.m_strErr;
    const std::string hhpBefore = ReadFileBytes(hhp);

    // The book carries the project's name in UTF-8; the help project in
    // DocFiles is the one the writer wrote, without the staging copy's list.
    const std::string chm = m_strDocFiles + "/" + PROJECT_NAME + ".chm";
    ASSERT_TRUE(fs::is_regular_file(chm)) << result.m_strOut;
    EXPECT_EQ(hhpBefore.find("[FILES]"), std::string::npos);

    std::string error;
    std::unique_ptr<CHelpBook> book = CHelpBook::Open(chm, error);
    ASSERT_NE(book, nullptr) << error;
    EXPECT_EQ(book->GetDefaultTopic(), "index.htm");
    std::string start;
    EXPECT_TRUE(book->ReadPage("index.htm", start));
    EXPECT_EQ(start, "<html><body>Start</body></html>");

    // Every contents entry opens its own page: the bytes of the file on disk.
    std::vector<const CSitemapEntry*> contents;
    // A lambda with a deduced type can't name itself in its own body, so it is passed to itself as
    // self. Parents come before their children.
    auto flatten = [&contents](const std::vector<CSitemapEntry>& entries, auto& self) -> void {
        for (const CSitemapEntry& entry : entries) {
            contents.push_back(&entry);
            self(entry.m_children, self);
        }
    };
    flatten(book->GetContents(), flatten);
    ASSERT_FALSE(contents.empty());
    std::set<std::string> names;
    // Page names that differ only in case are kept apart by a number: in the Cursor folder
    // Index-2.htm and index-3.htm stand beside index.htm, and begin-2.htm beside Begin.htm. As
    // names and locals are sets, a count of 1 means present, not unique.
    std::set<std::string> locals;
    const std::string docFilesModel = ModelPath(m_strDocFiles) + "\\";
    for (const CSitemapEntry* entry : contents) {
        names.insert(entry->m_strName);
        const std::string local = entry->GetLocal();
        if (local.empty())
            continue;
        locals.insert(local);
        std::string inBook, native;
        EXPECT_TRUE(book->ReadPage(local, inBook)) << local;
        // The book's path uses "/" while the model path is joined with backslashes, so the slashes
        // are turned before ToNativePath gives the file on disk.
        std::string winLocal = local;
        std::replace(winLocal.begin(), winLocal.end(), '/', '\\');
        ASSERT_TRUE(ToNativePath(docFilesModel + winLocal, native));
        EXPECT_EQ(inBook, ReadFileBytes(native)) << local;
    }
    // Shown names keep the titles.
    for (const char* name : {"\xD6\xD0\xCE\xC4\xD5\xC2\xBD\xDA", "Vec<T> & \"q\"", "con:fig?*|",
                             "Cursor::index", "Cursor::Index", "index", "Matcher::Find"})
        EXPECT_EQ(names.count(name), 1u) << name;
    // The book's contents use "/" in page paths (one reader takes "\\"
    // literally).
    for (const char* local :
         {"con_fig___/Cursor/index.htm", "con_fig___/Cursor/index-3.htm",
          "con_fig___/Cursor/Index-2.htm", "con_fig___/Cursor/Begin.htm",
          "con_fig___/Cursor/begin-2.htm", "con_fig___/Global/index-2.htm",
          "Vec_T_ & _q_/Matcher/Find.htm", "\xD6\xD0\xCE\xC4\xD5\xC2\xBD\xDA/CBook/index.htm"})
        EXPECT_EQ(locals.count(local), 1u) << local;

    // Every page written is in the book, and parses without stray markup.
    int nPages = 0;
    // The other direction: a page on disk that the contents don't mention must still be in the
    // book.
    for (const auto& entry : fs::recursive_directory_iterator(m_strDocFiles)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".htm")
            continue;
        ++nPages;
        const std::string page = ReadFileBytes(entry.path().string());
        std::string local;
        ASSERT_TRUE(FromNativePath(entry.path().lexically_relative(m_strDocFiles).string(), local));
        std::string inBook;
        EXPECT_TRUE(book->ReadPage(local, inBook)) << local;
        EXPECT_EQ(inBook, page) << local;
        EXPECT_EQ(CheckMarkup(page), "") << local << "\n" << page;
    }
    // Guards against a walk that finds too few pages. The number depends on the fixture headers
    // and the three chapters, so it changes with them.
    EXPECT_EQ(nPages, 18);
}

TEST_F(HelpBookTest, CompilerErrorsAndMissingPagesFailTheCommand)
{
    // No start page (the compile writes the starter one again), and a
    // hand-written chapter page no HTML parser accepts: every file is listed
    // for the compiler, which then need not parse it.
    const std::string project = NewProject("Broken", "");
    ASSERT_TRUE(fs::remove(m_strDocFiles + "/index.htm"));
    const std::string guide = "<html><body>a <T, class=A> b</body></html>";
    WriteFileBytes(m_strDocFiles + "/guide.htm", guide);
    AddChapter(project, "Guide", "chinese.h", "guide.htm");
    AddChapter(project, "Lost", "chinese.h", "lost.htm");

    CCliResult result = RunCli({"compile", project});
    EXPECT_EQ(result.m_nCode, 1);
    // The errors go to stderr, as build --chm prints them.
    const std::string& out = result.m_strOut;
    const std::string& err = result.m_strErr;
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    // 帮助文件中缺少页面 lost.htm; no 缺少默认主题: 已写入本书的首页 ... index.htm
    EXPECT_NE(err.find("\xE7\xBC\xBA\xE5\xB0\x91\xE9\xA1\xB5\xE9\x9D\xA2 lost.htm"),
              std::string::npos)
        << err;
    // The starter page is written again before the compile, so no missing default topic may be
    // reported.
    EXPECT_EQ(err.find("\xE9\xBB\x98\xE8\xAE\xA4\xE4\xB8\xBB\xE9\xA2\x98"), std::string::npos)
        << err;
    EXPECT_NE(out.find("\xE5\xB7\xB2\xE5\x86\x99\xE5\x85\xA5\xE6\x9C\xAC\xE4\xB9\xA6\xE7\x9A\x84"
                       "\xE9\xA6\x96\xE9\xA1\xB5 "),
              std::string::npos)
        << out;
    EXPECT_TRUE(fs::is_regular_file(m_strDocFiles + "/index.htm"));

    std::string error, inBook;
    // The command failed, yet it leaves a book that opens and holds guide.htm unchanged; the
    // missing page costs the exit code, not the book.
    std::unique_ptr<CHelpBook> book = CHelpBook::Open(m_strDocFiles + "/Broken.chm", error);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->ReadPage("guide.htm", inBook));
    EXPECT_EQ(inBook, guide);
}

// The default compile needs no chmcmd; `--compiler chmcmd` asks for it and
// names its package when it is missing; another name is refused.
TEST(HelpCompilerChoice, TheDefaultNeedsNoChmcmd)
{
    CTempDir temp;
    CCliResult result = RunCli(
        {"new", temp.GetNativePath(), "Demo", "--source-root", FIXTURE, "--engine", "compatible"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    const std::string project = temp.Native("Demo/Demo.qmp");
    const std::string book = temp.Native("Demo/DocFiles/Demo.chm");

    const char* saved = getenv("PATH");
    const std::string path = saved != nullptr ? saved : "";
    setenv("PATH", temp.GetNativePath().c_str(), 1);
    CCliResult chmcmd = RunCli({"compile", project, "--compiler", "chmcmd"});
    const bool bChmcmdBook = fs::exists(book);
    CCliResult own = RunCli({"compile", project});
    CCliResult bogus = RunCli({"compile", project, "--compiler", "hhc"});
    setenv("PATH", path.c_str(), 1);

    EXPECT_EQ(chmcmd.m_nCode, 1);
    EXPECT_NE(chmcmd.m_strErr.find("fp-utils"), std::string::npos) << chmcmd.m_strErr;
    EXPECT_FALSE(bChmcmdBook);
    EXPECT_EQ(own.m_nCode, 0) << own.m_strErr;
    EXPECT_TRUE(fs::is_regular_file(book));
    EXPECT_NE(bogus.m_nCode, 0);
}

// The project's settings choose the compiler of `compile` and `build --chm`
// unless --compiler is given; an unknown one is an error naming the file, the
// line and the value. (Without chmcmd on PATH, a compile with it fails naming
// its package: that tells which compiler ran.)
TEST(HelpCompilerChoice, TheProjectSettingsChooseUnlessTold)
{
    CTempDir temp;
    CCliResult result = RunCli(
        {"new", temp.GetNativePath(), "Demo", "--source-root", FIXTURE, "--engine", "compatible"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    const std::string project = temp.Native("Demo/Demo.qmp");
    const std::string settings = temp.Native("Demo/Demo.qmsettings");
    ASSERT_FALSE(fs::exists(settings)) << "a compatible-engine project has no settings file";

    const char* saved = getenv("PATH");
    const std::string path = saved != nullptr ? saved : "";
    setenv("PATH", temp.GetNativePath().c_str(), 1);
    const struct
    {
        const char* what;
        const char* settings; // nullptr: no file
        std::vector<std::string> args;
        bool bChmcmd;
    } cases[] = {
        {"no settings file: our own", nullptr, {"compile", project}, false},
        {"settings name chmcmd",
         "engine=compatible\r\nhelp-compiler=chmcmd\r\n",
         {"compile", project},
         true},
        {"build --chm as compile",
         "engine=compatible\r\nhelp-compiler=chmcmd\r\n",
         {"build", "--chm", project},
         true},
        {"--compiler over the settings",
         "engine=compatible\r\nhelp-compiler=chmcmd\r\n",
         {"compile", project, "--compiler", "quillmate"},
         false},
        {"settings name quillmate",
         "engine=compatible\r\nhelp-compiler=quillmate\r\n",
         {"build", "--chm", project},
         false},
    };
    for (const auto& c : cases) {
        fs::remove(settings);
        if (c.settings != nullptr)
            WriteFileBytes(settings, c.settings);
        const CCliResult run = RunCli(c.args);
        EXPECT_EQ(run.m_nCode, c.bChmcmd ? 1 : 0) << c.what << "\n" << run.m_strErr;
        EXPECT_EQ(run.m_strErr.find("fp-utils") != std::string::npos, c.bChmcmd) << c.what << "\n"
                                                                                 << run.m_strErr;
    }
    WriteFileBytes(settings, "engine=compatible\r\nhelp-compiler=hhc\r\n");
    const CCliResult bogus = RunCli({"compile", project});
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(bogus.m_nCode, 1);
    EXPECT_NE(bogus.m_strErr.find(settings + ": line 2: unknown help compiler \"hhc\""),
              std::string::npos)
        << bogus.m_strErr;

    // `settings --help-compiler` writes the choice the commands then follow.
    fs::remove(settings);
    WriteFileBytes(settings, "engine=clang\r\n");
    ASSERT_EQ(RunCli({"settings", project, "--help-compiler", "chmcmd"}).m_nCode, 0);
    EXPECT_NE(ReadFileBytes(settings).find("help-compiler=chmcmd\r\n"), std::string::npos)
        << ReadFileBytes(settings);
    setenv("PATH", temp.GetNativePath().c_str(), 1);
    const CCliResult chosen = RunCli({"compile", project});
    setenv("PATH", path.c_str(), 1);
    EXPECT_NE(chosen.m_strErr.find("fp-utils"), std::string::npos) << chosen.m_strErr;
}

TEST(HelpCompiler, AMissingCompilerNamesItsPackage)
{
    CTempDir temp;
    CQuillmateDoc doc;
    doc.m_strProjName = "Demo";
    doc.m_projSetting.m_strProjectDir = temp.GetModelPath();
    fs::create_directory(temp.Native("DocFiles"));
    {
        CPageWriter writer(doc.GetDocFilesFolder(), CPageWriter::PANE_LOG);
        ASSERT_TRUE(CHelpFiles(doc).WriteHhpFile(writer));
    }

    CHelpCompiler compiler(doc);
    compiler.SetCompiler(CHelpCompiler::ECompiler::Chmcmd);
    compiler.SetCompilerProgram("quillmate-no-such-help-compiler");
    std::vector<std::string> lines;
    EXPECT_FALSE(compiler.Run([&](std::string_view line) { lines.emplace_back(line); }));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("fp-utils"), std::string::npos) << lines.back();
    EXPECT_FALSE(fs::exists(temp.Native("DocFiles/Demo.chm")));
}

} // namespace
