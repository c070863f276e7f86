#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ClangImport/ClangLibrary.h"
#include "CliRun.h"
#include "TempDir.h"

namespace {

class ClangEngineCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_temp.Native("src/inc"));
        // The header lies in src/inc and not beside shapes.hpp, so it is found only when that
        // folder is given as an include folder. API expands to nothing, which lets "class API
        // Shape" parse as a plain class.
        WriteFileBytes(m_temp.Native("src/inc/api.h"), "#define API\n");
        WriteFileBytes(
            m_temp.Native("src/shapes.hpp"),
            "#include \"api.h\"\nnamespace geo {\nclass API Shape {\npublic:\n"
            "    virtual ~Shape();\n    virtual double Area() const = 0;\n};\n"
            "enum class Kind { Round };\nclass Circle : public Shape {\npublic:\n"
            "    double Area() const override;\n};\ndouble Total(const Shape* s, int n);\n}\n");
        // Serves as the file an import has to skip.
        WriteFileBytes(m_temp.Native("src/notes.txt"), "not code\n");
    }

    // The project on the clang engine, with the include folder the sources need.
    bool MakeProject()
    {
        // The settings are written only if the project was made, because && stops at the first
        // failure.
        return RunCli(
                   {"new", m_temp.GetNativePath(), "Demo", "--source-root", m_temp.Native("src")})
                       .m_nCode == 0 &&
               RunCli({"settings", m_project, "--include-dir", m_temp.Native("src/inc")}).m_nCode ==
                   0;
    }

    // Returns the tree reduced to indentation, title and kind, so that tests do not depend on what
    // else a line holds.
    std::string Tree()
    {
        CCliResult result = RunCli({"tree", m_project});
        EXPECT_EQ(result.m_nCode, 0) << result.m_strErr;
        std::string tree;
        // Cuts each line after its first "]". A line without one becomes empty, since npos + 1
        // wraps to 0.
        for (const std::string& line : result.OutLines())
            tree += line.substr(0, line.find(']') + 1) + "\n";
        return tree;
    }

    static bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    CTempDir m_temp;
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
};

TEST_F(ClangEngineCliTest, NewProjectsUseTheClangEngineUnlessAskedNotTo)
{
    ASSERT_EQ(RunCli({"new", m_temp.GetNativePath(), "Demo"}).m_nCode, 0);
    // Compared byte for byte, including the comment line and the CRLF line ends.
    EXPECT_EQ(ReadFileBytes(m_temp.Native("Demo/Demo.qmsettings")),
              "# Quillmate import settings: engine clang or compatible\r\nengine=clang\r\n");
    ASSERT_EQ(RunCli({"new", m_temp.GetNativePath(), "Old", "--engine", "compatible"}).m_nCode, 0);
    // A compatible project gets no settings file, yet the settings command reports its engine, so
    // a missing file stands for the compatible engine.
    EXPECT_FALSE(std::filesystem::exists(m_temp.Native("Old/Old.qmsettings")));
    EXPECT_TRUE(Contains(RunCli({"settings", m_temp.Native("Old/Old.qmp")}).m_strOut,
                         "engine: compatible\n"));
    // An unknown engine name ends with exit code 2.
    EXPECT_EQ(RunCli({"new", m_temp.GetNativePath(), "Bad", "--engine", "gcc"}).m_nCode, 2);
}

TEST_F(ClangEngineCliTest, SettingsSetAndShowTheImportOptions)
{
    ASSERT_EQ(RunCli({"new", m_temp.GetNativePath(), "Demo"}).m_nCode, 0);
    CCliResult result = RunCli({"settings", m_project, "--include-dir", m_temp.Native("src/inc"),
                                "--define", "A=1", "--define", "B", "--std", "c++17", "--pkg",
                                "zlib", "--compile-commands", m_temp.Native("cc.json")});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    // The output has an order of its own: std is printed before include-dir although it was given
    // after it. The two defines keep the order in which they were given.
    EXPECT_TRUE(Contains(result.m_strOut,
                         "engine: clang\nstd: c++17\ninclude-dir: " + m_temp.Native("src/inc") +
                             "\ndefine: A=1\ndefine: B\npkg: zlib\n"
                             "compile-commands: " +
                             m_temp.Native("cc.json") + "\n"))
        << result.m_strOut;
    // A list given again replaces the list; what is not given stays.
    result = RunCli({"settings", m_project, "--define", "C", "--engine", "compatible"});
    // The expected text is one unbroken piece, so "define: C" directly after the include folder
    // proves that A=1 and B are gone, while std, include-dir and pkg stayed.
    EXPECT_TRUE(Contains(result.m_strOut, "engine: compatible\nstd: c++17\ninclude-dir: " +
                                              m_temp.Native("src/inc") +
                                              "\ndefine: C\npkg: zlib\n"))
        << result.m_strOut;
}

TEST_F(ClangEngineCliTest, ChapterImportsWhatTheCompilerSees)
{
    if (CClangLibrary::Get() == nullptr)
        GTEST_SKIP() << CClangLibrary::GetLoadError();
    ASSERT_TRUE(MakeProject());
    CCliResult result =
        RunCli({"chapter", "add", m_project, "Shapes", "--file", m_temp.Native("src/shapes.hpp"),
                "--file", m_temp.Native("src/notes.txt")});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    EXPECT_TRUE(
        Contains(result.m_strErr, m_temp.Native("src/notes.txt") + " skipped: not a C or C++ file"))
        << result.m_strErr;
    // Namespace geo is no class; the enum class ends before Circle.
    EXPECT_EQ(Tree(), "Shapes  [chapter]\n"
                      "  Circle  [class]\n"
                      "    Area  [function]\n"
                      "  Global  [class]\n"
                      "    Kind  [enum]\n"
                      "    Total  [function]\n"
                      "  Shape  [class]\n"
                      "    ~Shape  [function]\n"
                      "    Area  [function]\n");
    // Unchanged sources: the import reads the cache and gives the same tree.
    EXPECT_EQ(RunCli({"import", m_project}).m_nCode, 0);
    EXPECT_TRUE(std::filesystem::is_directory(m_temp.Native("Demo/Demo.qmcache")));
}

TEST_F(ClangEngineCliTest, ParseReportsErrorsAndTheUsualFix)
{
    if (CClangLibrary::Get() == nullptr)
        GTEST_SKIP() << CClangLibrary::GetLoadError();
    // No include folder is given, so the first line of shapes.hpp fails. The exit code is still 0,
    // because the declarations that could be recovered are printed.
    CCliResult result = RunCli({"parse", m_temp.Native("src/shapes.hpp"), "--json"});
    EXPECT_EQ(result.m_nCode, 0) << "recovered declarations, file read";
    // Starts with the space before "error(s)", so the number of errors is left open. The 1 is the
    // line of the #include.
    EXPECT_TRUE(Contains(result.m_strErr, " error(s) in " + m_temp.Native("src/shapes.hpp") + ": " +
                                              m_temp.Native("src/shapes.hpp") +
                                              ":1: 'api.h' file not found"))
        << result.m_strErr;
    EXPECT_TRUE(Contains(result.m_strErr, "--include-dir")) << result.m_strErr;
    // Total comes after the failed include and the class that uses API, so finding it shows that
    // parsing went on past the error.
    EXPECT_TRUE(Contains(result.m_strOut, "\"Total\"")) << result.m_strOut;

    // The same file with the folder the hint asks for: the error disappears.
    result = RunCli(
        {"parse", m_temp.Native("src/shapes.hpp"), "--include-dir", m_temp.Native("src/inc")});
    EXPECT_EQ(result.m_nCode, 0);
    EXPECT_FALSE(Contains(result.m_strErr, "error(s)")) << result.m_strErr;
}

// Without libclang the clang engine says so and imports nothing; the
// compatible engine still works. Run as a program of its own: the library is
// looked for once per process.
TEST_F(ClangEngineCliTest, MissingLibclangIsReported)
{
    // The assignment in front applies only to the started program, so the test process keeps its
    // own library. The error output goes to a file, which each run overwrites.
    const std::string command = "QUILLMATE_LIBCLANG=/nonexistent/libclang.so " +
                                std::string(QUILLMATE_CLI_PATH) + " parse " +
                                m_temp.Native("src/shapes.hpp") + " 2>" + m_temp.Native("err.txt");
    // Only zero or not zero is checked, because the value std::system returns is not the plain
    // exit code on every platform.
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_TRUE(Contains(ReadFileBytes(m_temp.Native("err.txt")), "libclang is not installed"))
        << ReadFileBytes(m_temp.Native("err.txt"));
    // The option lands behind the redirection, which the shell allows; the program still receives
    // it as an argument.
    EXPECT_EQ(std::system((command + " --engine compatible").c_str()), 0);
}

// libclang is loaded only for a file the cache does not hold: an unchanged
// chapter imports without it, a changed file fails as above and keeps the tree.
TEST_F(ClangEngineCliTest, OnlyAChangedFileNeedsLibclang)
{
    if (CClangLibrary::Get() == nullptr)
        GTEST_SKIP() << CClangLibrary::GetLoadError();
    ASSERT_TRUE(MakeProject());
    // Imports with the real library first, which fills the cache that the later runs without
    // libclang depend on.
    ASSERT_EQ(
        RunCli({"chapter", "add", m_project, "Shapes", "--file", m_temp.Native("src/shapes.hpp")})
            .m_nCode,
        0);
    const std::string tree = Tree();
    const std::string command = "QUILLMATE_LIBCLANG=/nonexistent/libclang.so " +
                                std::string(QUILLMATE_CLI_PATH) + " import " + m_project + " 2>" +
                                m_temp.Native("err.txt");
    // The sources are unchanged, so the import succeeds from the cache even though the library
    // path leads nowhere.
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFileBytes(m_temp.Native("err.txt"));
    EXPECT_EQ(Tree(), tree);

    // New content that the cache does not hold, so this import needs the library and has to fail.
    WriteFileBytes(m_temp.Native("src/shapes.hpp"), "void Other();\n");
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_TRUE(Contains(ReadFileBytes(m_temp.Native("err.txt")), "libclang is not installed"))
        << ReadFileBytes(m_temp.Native("err.txt"));
    // The failed import must not empty or partly replace the chapter: the tree still shows Shape
    // and Circle, not Other.
    EXPECT_EQ(Tree(), tree);
}

} // namespace

// A macro that declares the copy operations private leaves the class's
// constructor public: each declaration prints with its own access, in the
// page and in the tree's JSON, also once the project is read back.
TEST_F(ClangEngineCliTest, EachDeclarationKeepsItsOwnAccess)
{
    if (CClangLibrary::Get() == nullptr)
        GTEST_SKIP() << CClangLibrary::GetLoadError();
    WriteFileBytes(m_temp.Native("src/button.h"),
                   "#define NO_COPY(T) private: T(const T&); T& operator=(const T&);\n"
                   "class Button {\npublic:\n    Button();\n    NO_COPY(Button)\n};\n");
    ASSERT_TRUE(MakeProject());
    CCliResult result =
        RunCli({"chapter", "add", m_project, "Buttons", "--file", m_temp.Native("src/button.h")});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    result = RunCli({"build", m_project});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;

    const std::string page =
        ReadFileBytes(m_temp.Native("Demo/DocFiles/Buttons/Button/Button.htm"));
    EXPECT_TRUE(Contains(page, "<code>Button()</code>")) << page;
    EXPECT_TRUE(Contains(page, "<code>private: Button(const Button &amp;")) << page;

    result = RunCli({"tree", m_project, "--json"});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    const nlohmann::json tree = nlohmann::json::parse(result.m_strOut);
    const nlohmann::json* constructor = nullptr;
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
        if (node.value("title", "") == "Button" && node.value("kind", "") == "function")
            constructor = &node;
        if (node.contains("children")) {
            for (const nlohmann::json& child : node["children"])
                find(child);
        }
    };
    find(tree["root"]);
    ASSERT_NE(constructor, nullptr) << result.m_strOut;
    EXPECT_EQ((*constructor)["access"], "public");
    std::vector<std::pair<std::string, std::string>> declarations;
    for (const nlohmann::json& decl : (*constructor)["declarations"])
        declarations.emplace_back(decl["params"].empty() ? "()" : "(copy)", decl["access"]);
    EXPECT_EQ(declarations, (std::vector<std::pair<std::string, std::string>>{
                                {"()", "public"}, {"(copy)", "private"}}));
}

// The clang engine's index: a page once per keyword however many overloads
// it shows, class pages too, in keyword order.
TEST_F(ClangEngineCliTest, TheIndexListsEachPageOncePerKeywordInOrder)
{
    if (CClangLibrary::Get() == nullptr)
        GTEST_SKIP() << CClangLibrary::GetLoadError();
    WriteFileBytes(m_temp.Native("src/panel.h"),
                   "void scan(int);\nvoid scan(double);\n"
                   "class Panel {\npublic:\n    void Show();\n    void Show(bool b);\n"
                   "    Panel();\n    ~Panel();\n};\n"
                   "class Alpha {\npublic:\n    void Show();\n};\n");
    ASSERT_TRUE(MakeProject());
    CCliResult result =
        RunCli({"chapter", "add", m_project, "Panels", "--file", m_temp.Native("src/panel.h")});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    result = RunCli({"build", m_project});
    ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;

    const std::string hhk = ReadFileBytes(m_temp.Native("Demo/DocFiles/Index.hhk"));
    // keyword | name shown | page, one line per entry.
    std::string entries;
    int nValue = 0;
    for (std::size_t at = hhk.find("value=\""); at != std::string::npos;
         at = hhk.find("value=\"", at + 1)) {
        const std::size_t begin = at + 7;
        entries += hhk.substr(begin, hhk.find('"', begin) - begin);
        entries += ++nValue % 3 == 0 ? "\n" : " | ";
    }
    EXPECT_EQ(entries, "Alpha | Alpha | Panels\\Alpha\\index.htm\n"
                       "Panel | Panel | Panels\\Panel\\index.htm\n"
                       "Panel | Panel::Panel | Panels\\Panel\\Panel.htm\n"
                       "Panel | Panel::~Panel | Panels\\Panel\\~Panel.htm\n"
                       "scan | scan | Panels\\Global\\scan.htm\n"
                       "Show | Alpha::Show | Panels\\Alpha\\Show.htm\n"
                       "Show | Panel::Show | Panels\\Panel\\Show.htm\n")
        << hhk;
}
