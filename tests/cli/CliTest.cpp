/*
 * Runs the command line program inside the test process and checks its exit code, its two output
 * streams and the project it leaves on disk. SetUp writes a few headers and creates the project
 * with `new`, so a test body starts from a saved project without chapters. Tree and ChildTitles
 * start `tree --json` anew for each look at the project, which shows that a change was saved and
 * not just held in memory. The order of the RunCli calls within a test matters, as later commands
 * work on what earlier ones saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TempDir.h"

namespace {

// Keys keep the order the command printed them in.
using Json = nlohmann::ordered_json;

// A project "Demo" in a temporary folder, with a source root holding two
// headers and one file outside it.
class CliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_temp.Native("src/lib"));
        WriteFileBytes(m_temp.Native("src/foo.h"),
                       "class CFoo\n{\npublic:\n    CFoo();\n    void Bar(int n = 0);\n};\n");
        WriteFileBytes(m_temp.Native("src/lib/util.h"), "int Clamp(int v);\nint Twice(int v);\n");
        WriteFileBytes(m_temp.Native("outside.h"), "class COut\n{\npublic:\n    void Go();\n};\n");
        // The engine is named outright; DocPagesCliTest leaves the option out and has to skip when
        // the clang library does not load.
        CCliResult result = RunCli({"new", m_temp.GetNativePath(), "Demo", "--source-root",
                                    m_temp.Native("src"), "--engine", "compatible"});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
        EXPECT_EQ(result.m_strOut, m_project + "\n");
    }

    // Reads the saved project through a new run of the command. EXPECT is used because ASSERT
    // needs a function that returns void; if the output is not JSON, parse throws and the test
    // fails there.
    Json Tree()
    {
        CCliResult result = RunCli({"tree", m_project, "--json"});
        EXPECT_EQ(result.m_nCode, 0) << result.m_strErr;
        return Json::parse(result.m_strOut);
    }

    // Titles of the children of the node at `pointer` ("/root/children/0") in
    // the tree JSON.
    std::vector<std::string> ChildTitles(const std::string& pointer)
    {
        std::vector<std::string> titles;
        // The tree needs a name of its own: the loop runs over a reference into it, and a
        // temporary from Tree() could be gone before the first pass.
        const Json tree = Tree();
        for (const Json& child : tree.at(Json::json_pointer(pointer)).at("children"))
            titles.push_back(child.at("title"));
        return titles;
    }

    // `extra` starts with the title, followed by any options. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void AddChapter(const std::vector<std::string>& extra)
    {
        std::vector<std::string> args{"chapter", "add", m_project};
        args.insert(args.end(), extra.begin(), extra.end());
        CCliResult result = RunCli(args);
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    }

    CTempDir m_temp;
    // Declared after m_temp because members are initialised in that order and this path is built
    // from it.
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
};

// Separates two kinds of failure: 2 for a command line that cannot be understood, such as a
// missing argument or a state other than on or off, and 1 for a well-formed command that cannot be
// carried out, such as one naming a node that does not exist.
TEST_F(CliTest, ExitCodesTellSuccessFailureAndUsage)
{
    AddChapter({"Guide", "--file", m_temp.Native("src/foo.h")});
    struct Case
    {
        const char* why;
        std::vector<std::string> args;
        int code;
    };
    // The rows run in order on one project. The plain `tree` at the end shows that it can still be
    // opened after the refused commands.
    const Case cases[] = {
        {"help", {"--help"}, 0},
        {"subcommand help", {"chapter", "add", "--help"}, 0},
        {"no subcommand", {}, 2},
        {"unknown subcommand", {"frobnicate"}, 2},
        {"missing argument", {"tree"}, 2},
        {"unknown option", {"tree", m_project, "--xml"}, 2},
        {"include state not on or off", {"include", m_project, "Guide", "foo.h", "maybe"}, 2},
        {"malformed node path", {"sort", m_project, "Gu\\ide"}, 2},
        {"unreadable project", {"tree", m_temp.Native("Nowhere.qmp")}, 1},
        {"missing node", {"generate", m_project, "Nowhere"}, 1},
        {"missing node below", {"chapter", "add", m_project, "X", "--under", "Guide/Nope"}, 1},
        {"not a chapter", {"chapter", "delete", m_project, "Guide/CFoo"}, 1},
        {"the root", {"chapter", "delete", m_project, ""}, 1},
        {"file not listed", {"include", m_project, "Guide", "bar.h", "off"}, 1},
        {"check state not on or off", {"check", m_project, "Guide", "yes"}, 2},
        {"check the root", {"check", m_project, "", "off"}, 1},
        {"check a missing node", {"check", m_project, "Guide/CBar", "off"}, 1},
        {"project folder exists", {"new", m_temp.GetNativePath(), "Demo"}, 1},
        {"tree", {"tree", m_project}, 0},
    };
    for (const Case& c : cases) {
        CCliResult result = RunCli(c.args);
        EXPECT_EQ(result.m_nCode, c.code) << c.why << "\n" << result.m_strErr;
        if (c.code != 0) {
            EXPECT_FALSE(result.m_strErr.empty()) << c.why;
        }
    }
}

TEST_F(CliTest, UnknownCommandsSayOneLineWithTheNearestCommand)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* line;
    };
    // Two kinds of suggestion appear: near spellings such as "biuld" for "build", and other words
    // for the same action such as "init" for "new", which spelling alone would not find. The last
    // row stops at the bracket, so the text after it is left open.
    const Case cases[] = {
        {{"init", "x"}, "unknown command \"init\"; did you mean \"new\"?"},
        {{"biuld", m_project}, "unknown command \"biuld\"; did you mean \"build\"?"},
        {{"stauts"}, "unknown command \"stauts\"; did you mean \"status\"?"},
        {{"chapter", "ad"}, "unknown command \"ad\"; did you mean \"add\"?"},
        {{"chapter", "remove"}, "unknown command \"remove\"; did you mean \"delete\"?"},
        {{"frobnicate"}, "unknown command \"frobnicate\" ("},
    };
    for (const Case& c : cases) {
        CCliResult result = RunCli(c.args);
        EXPECT_EQ(result.m_nCode, 2) << c.line;
        EXPECT_NE(result.m_strErr.find(c.line), std::string::npos) << result.m_strErr;
        EXPECT_EQ(std::count(result.m_strErr.begin(), result.m_strErr.end(), '\n'), 1)
            << result.m_strErr;
        EXPECT_TRUE(result.m_strOut.empty());
    }
}

TEST_F(CliTest, HelpExplainsNodePathsAndExitCodes)
{
    CCliResult result = RunCli({"--help"});
    // Without the C++ escapes this looks for "\/", quotes included, which is how a node path
    // writes a slash that belongs to a title.
    EXPECT_NE(result.m_strOut.find("\"\\/\""), std::string::npos) << result.m_strOut;
    EXPECT_NE(result.m_strOut.find("Exit codes"), std::string::npos);
}

TEST_F(CliTest, ErrorsOfTheCoreArePrintedAsUtf8)
{
    // SetUp has already created Demo in this folder, so a second `new` must fail. The whole stream
    // is compared byte for byte, which a message in another encoding would not pass.
    CCliResult result = RunCli({"new", m_temp.GetNativePath(), "Demo", "--engine", "compatible"});
    // The fixed message guesses; the system's reason follows it.
    EXPECT_EQ(result.m_strErr, "创建工程失败，目标目录可能已经存在。系统原因：File exists\n");

    std::string broken = m_temp.Native("Broken.qmp");
    WriteFileBytes(broken, "QMP?");
    result = RunCli({"tree", broken});
    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_NE(result.m_strErr.find("无法打开工程文件"), std::string::npos) << result.m_strErr;
    EXPECT_NE(result.m_strErr.find("Broken.qmp"), std::string::npos) << result.m_strErr;
}

TEST_F(CliTest, TreeJsonHasTheAgreedShape)
{
    AddChapter({"Guide", "--doc", "guide.htm", "--file", m_temp.Native("src/foo.h"), "--file",
                m_temp.Native("outside.h")});
    Json tree = Tree();

    // Key order is part of the comparison: ordered_json keeps the printed order and the vectors
    // are compared element by element, so a moved, added or dropped key fails.
    std::vector<std::string> projectKeys;
    for (const auto& item : tree.at("project").items())
        projectKeys.push_back(item.key());
    EXPECT_EQ(projectKeys,
              (std::vector<std::string>{"name", "folder", "sourceRoot", "title", "defaultTopic",
                                        "defaultWindow", "compatibility", "fontName", "charset",
                                        "fontSize", "compilerFlags", "lcid"}));
    EXPECT_EQ(tree["project"]["name"], "Demo");
    EXPECT_EQ(tree["project"]["fontName"], "宋体");
    EXPECT_EQ(tree["project"]["charset"], 134);

    const Json& root = tree.at("root");
    EXPECT_EQ(root["kind"], "chapter");
    EXPECT_EQ(root["flags"], 0x10);
    const Json& guide = root["children"][0];
    EXPECT_EQ(guide["title"], "Guide");
    EXPECT_EQ(guide["docFile"], "guide.htm");
    // Inside the source root the path is stored relative to it.
    EXPECT_EQ(guide["sourceFiles"][0], Json::parse(R"({"path": "foo.h", "include": true})"));
    EXPECT_EQ(guide["sourceFiles"][1]["path"], m_temp.Native("outside.h"));

    // Found by title and not by index, so the order of the nodes does not matter. The ASSERT after
    // the loop guards the later dereferences.
    const Json* cfoo = nullptr;
    for (const Json& child : guide["children"]) {
        if (child["title"] == "CFoo")
            cfoo = &child;
    }
    ASSERT_NE(cfoo, nullptr);
    EXPECT_EQ(cfoo->at("kind"), "class");
    for (const char* key : {"sourceFile", "global", "pageTimeRecorded", "docFile", "children"})
        EXPECT_TRUE(cfoo->contains(key)) << key;
    EXPECT_EQ(cfoo->at("docFile"), "Guide/CFoo/index.htm");

    const Json* bar = nullptr;
    for (const Json& child : cfoo->at("children")) {
        if (child["name"] == "Bar")
            bar = &child;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->at("kind"), "function");
    EXPECT_EQ(bar->at("displayName"), "CFoo::Bar");
    EXPECT_EQ(bar->at("access"), "public");
    EXPECT_EQ(bar->at("constructor"), false);
    EXPECT_EQ(bar->at("destructor"), false);
    ASSERT_EQ(bar->at("declarations").size(), 1u);
    const Json& decl = bar->at("declarations")[0];
    EXPECT_EQ(decl.at("returnType"), "void");
    // Comes from `int n = 0` in foo.h. The default is kept as source text, so it is the string "0"
    // and not a number. Objects of ordered_json compare in key order, so name, type and default
    // must follow each other as here.
    EXPECT_EQ(decl.at("params"), Json::parse(R"([{"name": "n", "type": "int", "default": "0"}])"));
    ASSERT_EQ(bar->at("signatures").size(), 1u);
    EXPECT_TRUE(bar->at("signatures")[0].is_string());
}

TEST_F(CliTest, ChapterAddPrintsTheParseRunLineByLine)
{
    CCliResult result =
        RunCli({"chapter", "add", m_project, "Guide", "--file", m_temp.Native("src/foo.h")});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    // The whole output is pinned, blank lines too. The last "" is a blank line that was really
    // printed, since OutLines yields no extra piece after the final line end.
    EXPECT_EQ(result.OutLines(),
              (std::vector<std::string>{
                  "----------------------------- Parsing File(s) -----------------------------", "",
                  m_temp.Native("src/foo.h"), "", "Parsing source file(s) completed.", ""}));
}

// Titles are compared without regard to case, and only among children of one parent.
TEST_F(CliTest, DuplicateTitlesAreRefusedAmongSiblingsOnly)
{
    AddChapter({"Guide"});
    CCliResult result = RunCli({"chapter", "add", m_project, "GUIDE"});
    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_EQ(result.m_strErr, "结点名重复，请重新编辑名字。\n");
    AddChapter({"Guide", "--under", "Guide"});
    AddChapter({"Intro"});
    result = RunCli({"chapter", "set", m_project, "Intro", "--title", "guide"});
    EXPECT_EQ(result.m_nCode, 1);
    // A node does not clash with itself, so a title can change in case alone.
    result = RunCli({"chapter", "set", m_project, "Intro", "--title", "INTRO"});
    EXPECT_EQ(result.m_nCode, 0) << result.m_strErr;
    EXPECT_EQ(ChildTitles("/root"), (std::vector<std::string>{"Guide", "INTRO"}));
    EXPECT_EQ(ChildTitles("/root/children/0"), (std::vector<std::string>{"Guide"}));
}

TEST_F(CliTest, ATitleWithASlashIsAddressedEscaped)
{
    AddChapter({"Input/Output"});
    // The literal stands for Input\/Output, one path step. Unescaped, the slash would separate a
    // parent Input from a child Output.
    AddChapter({"Inner", "--under", "Input\\/Output"});
    EXPECT_EQ(ChildTitles("/root/children/0"), (std::vector<std::string>{"Inner"}));
    CCliResult result = RunCli({"tree", m_project});
    // The text form prints the title in the same escaped form that --under accepts, and indents
    // the level below by two spaces.
    EXPECT_EQ(result.OutLines(),
              (std::vector<std::string>{"Input\\/Output  [chapter]", "  Inner  [chapter]"}));
}

TEST_F(CliTest, ChapterSetReplacesTheFilesAndReimports)
{
    AddChapter({"Guide", "--file", m_temp.Native("src/foo.h")});
    // A --file given to `set` replaces the list instead of adding to it, and the chapter is
    // imported again at once, with no `import` in between.
    CCliResult result = RunCli({"chapter", "set", m_project, "Guide", "--file",
                                m_temp.Native("src/lib/util.h"), "--doc", "pages/guide.htm"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    Json guide = Tree()["root"]["children"][0];
    EXPECT_EQ(guide["sourceFiles"], Json::parse(R"([{"path": "lib/util.h", "include": true}])"));
    EXPECT_EQ(guide["docFile"], "pages/guide.htm");
    ASSERT_EQ(guide["children"].size(), 1u);
    EXPECT_EQ(guide["children"][0]["title"], "Global");
}

TEST_F(CliTest, IncludeOffThenImportDropsTheFilesNodes)
{
    AddChapter(
        {"Guide", "--file", m_temp.Native("src/foo.h"), "--file", m_temp.Native("src/lib/util.h")});
    EXPECT_EQ(ChildTitles("/root/children/0"), (std::vector<std::string>{"CFoo", "Global"}));
    CCliResult result = RunCli({"include", m_project, "Guide", "lib/util.h", "off"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    EXPECT_EQ(Tree()["root"]["children"][0]["sourceFiles"][1]["include"], false);
    // Switching a file off changes only its mark in the list; its nodes stay until the next
    // import.
    EXPECT_EQ(ChildTitles("/root/children/0"), (std::vector<std::string>{"CFoo", "Global"}));

    result = RunCli({"import", m_project});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    // Import names the files it reads, so util.h, now off, must be missing from the output.
    EXPECT_EQ(result.OutLines(), std::vector<std::string>{m_temp.Native("src/foo.h")});
    EXPECT_EQ(ChildTitles("/root/children/0"), (std::vector<std::string>{"CFoo"}));

    // By a path to the file as well as by its listed name.
    result = RunCli({"include", m_project, "Guide", m_temp.Native("src/lib/util.h"), "on"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    RunCli({"import", m_project, "Guide"});
    EXPECT_EQ(ChildTitles("/root/children/0"), (std::vector<std::string>{"CFoo", "Global"}));
}

TEST_F(CliTest, UncheckedNodesAreSavedAndLeftOutOfTheHelpFiles)
{
    AddChapter({"Guide", "--file", m_temp.Native("src/foo.h")});
    CCliResult result = RunCli({"check", m_project, "Guide/CFoo/Bar", "off"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    EXPECT_EQ(result.m_strOut, "");
    result = RunCli({"tree", m_project});
    EXPECT_NE(result.m_strOut.find("Bar.htm (unchecked)"), std::string::npos) << result.m_strOut;
    // The mark stays on the method: its class, whose page is index.htm, must not be shown as
    // unchecked.
    EXPECT_EQ(result.m_strOut.find("index.htm (unchecked)"), std::string::npos) << result.m_strOut;

    // Unchecking the class leaves it out of the contents file; checking it
    // again brings it back.
    ASSERT_EQ(RunCli({"check", m_project, "Guide/CFoo", "off"}).m_nCode, 0);
    ASSERT_EQ(RunCli({"helpfiles", m_project}).m_nCode, 0);
    const std::string hhc = m_temp.Native("Demo/DocFiles/Table of Contents.hhc");
    EXPECT_EQ(ReadFileBytes(hhc).find("CFoo"), std::string::npos);
    ASSERT_EQ(RunCli({"check", m_project, "Guide/CFoo", "on"}).m_nCode, 0);
    ASSERT_EQ(RunCli({"helpfiles", m_project}).m_nCode, 0);
    EXPECT_NE(ReadFileBytes(hhc).find("CFoo"), std::string::npos);
}

TEST_F(CliTest, MovesAndSortAreSaved)
{
    for (const char* title : {"b", "C", "a"})
        AddChapter({title});
    ASSERT_EQ(RunCli({"move-up", m_project, "a"}).m_nCode, 0);
    EXPECT_EQ(ChildTitles("/root"), (std::vector<std::string>{"b", "a", "C"}));
    ASSERT_EQ(RunCli({"move-down", m_project, "b"}).m_nCode, 0);
    EXPECT_EQ(ChildTitles("/root"), (std::vector<std::string>{"a", "b", "C"}));
    // The empty path names the root, whose children are sorted. Upper case comes before lower
    // case, as in the character codes, so C (67) goes ahead of a (97).
    ASSERT_EQ(RunCli({"sort", m_project, ""}).m_nCode, 0);
    EXPECT_EQ(ChildTitles("/root"), (std::vector<std::string>{"C", "a", "b"}));
    ASSERT_EQ(RunCli({"chapter", "delete", m_project, "a"}).m_nCode, 0);
    EXPECT_EQ(ChildTitles("/root"), (std::vector<std::string>{"C", "b"}));
}

TEST_F(CliTest, GenerateWritesPagesAndSavesTheirTimes)
{
    AddChapter({"Guide", "--file", m_temp.Native("src/foo.h")});
    CCliResult result = RunCli({"generate", m_project, "Guide"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    std::vector<std::string> lines = result.OutLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(),
              "----------------------------- Generating documents -----------------------------");
    EXPECT_EQ(lines.back(), "");
    EXPECT_TRUE(
        std::filesystem::is_regular_file(m_temp.Native("Demo/DocFiles/Guide/CFoo/index.htm")));
    // The first child of Guide is CFoo. Tree reads the project from disk, so `generate` must have
    // saved the mark along with the page.
    EXPECT_EQ(Tree()["root"]["children"][0]["children"][0]["pageTimeRecorded"], true);
}

TEST_F(CliTest, SettingsSetsTheSourceRoot)
{
    // The folder is given without a final slash and comes back with one, both printed and saved:
    // src/lib becomes src/lib/.
    CCliResult result = RunCli({"settings", m_project, "--source-root", m_temp.Native("src/lib")});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    EXPECT_NE(result.m_strOut.find("sourceRoot: " + m_temp.Native("src/lib/") + "\n"),
              std::string::npos)
        << result.m_strOut;
    EXPECT_EQ(Tree()["project"]["sourceRoot"], m_temp.Native("src/lib/"));
}

TEST_F(CliTest, ParseWritesNothingAndPrintsOnlyJson)
{
    CCliResult result =
        RunCli({"parse", m_temp.Native("src/foo.h"), "--json", "--engine", "compatible"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    // The output stream must hold JSON and nothing else, or parse throws; the names of the parsed
    // files go to the error stream instead, which is checked below.
    Json json = Json::parse(result.m_strOut);
    ASSERT_EQ(json.size(), 1u);
    const Json& root = json.at("root");
    EXPECT_EQ(root["kind"], "chapter");
    EXPECT_EQ(root["children"][0]["title"], "CFoo");
    EXPECT_NE(result.m_strErr.find(m_temp.Native("src/foo.h")), std::string::npos);

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_temp.GetNativePath()))
        files.push_back(entry.path().filename().string());
    // The directory iterator gives no fixed order, so the names are sorted before comparing. One
    // extra file at any depth makes the lists differ.
    std::sort(files.begin(), files.end());
    // The project as `new` left it, its starter home page included.
    EXPECT_EQ(files, (std::vector<std::string>{"Demo", "Demo.lopt", "Demo.qmp", "DocFiles", "foo.h",
                                               "index.htm", "lib", "outside.h", "src", "util.h"}));
}

TEST_F(CliTest, TheStarterHomePageIsWrittenOnceAndThenTheAuthors)
{
    const std::string page = m_temp.Native("Demo/DocFiles/index.htm");
    // `new` wrote it: the title and the line saying what to write there.
    std::string text = ReadFileBytes(page);
    EXPECT_NE(text.find("<title>Demo</title>\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("home page"), std::string::npos) << text;

    // Gone, a build writes it again with the chapters, and says so.
    AddChapter({"Guide", "--file", m_temp.Native("src/foo.h"), "--doc", "guide.htm"});
    std::filesystem::remove(page);
    CCliResult result = RunCli({"build", m_project});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    EXPECT_NE(result.m_strOut.find(page), std::string::npos) << result.m_strOut;
    text = ReadFileBytes(page);
    EXPECT_NE(text.find("<a href=\"guide.htm\">Guide</a>"), std::string::npos) << text;

    // The author's page is never written over.
    WriteFileBytes(page, "mine");
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    // Only the page matters here, so the exit code of `compile` is not checked.
    RunCli({"compile", m_project});
    EXPECT_EQ(ReadFileBytes(page), "mine");
}

} // namespace
