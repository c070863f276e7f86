#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ClangImport/ClangLibrary.h"
#include "CliRun.h"
#include "GoldenFile.h"
#include "TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

// The pages of a clang-engine project made from a header whose comments use
// every style and command (tests/data/docpages/src/widgets.h), and a class
// without comments (Plain), which keeps the placeholders.
const char* const GOLDEN_PAGES[] = {
    "Guide/Base/index.htm",    "Guide/Base/Name.htm",      "Guide/Widget/index.htm",
    "Guide/Widget/Widget.htm", "Guide/Widget/~Widget.htm", "Guide/Widget/Resize.htm",
    "Guide/Widget/Move.htm",   "Guide/Widget/Get.htm",     "Guide/Widget/Tag.htm",
    "Guide/Plain/index.htm",   "Guide/Plain/Count.htm",    "Guide/Plain/Reset.htm",
    "Guide/Global/index.htm",  "Guide/Global/Compute.htm",
};

class DocPagesCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body, so a machine without the library reports the
        // reason and does not fail.
        if (CClangLibrary::Get() == nullptr)
            GTEST_SKIP() << CClangLibrary::GetLoadError();
        std::filesystem::create_directories(m_temp.Native("src"));
        WriteHeader(ReadGolden("docpages/src/widgets.h"));
        ASSERT_EQ(
            RunCli({"new", m_temp.GetNativePath(), "Demo", "--source-root", m_temp.Native("src")})
                .m_nCode,
            0);
        CCliResult result = RunCli(
            {"chapter", "add", m_project, "Guide", "--file", m_temp.Native("src/widgets.h")});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    }

    void WriteHeader(const std::string& text)
    {
        ASSERT_TRUE(WriteFileBytes(m_temp.Native("src/widgets.h"), text));
    }

    std::string Page(const std::string& relative) const
    {
        return ReadFileBytes(m_temp.Native("Demo/DocFiles/" + relative));
    }

    CTempDir m_temp;
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
};

TEST_F(DocPagesCliTest, CommentsFillThePages)
{
    CCliResult build = RunCli({"build", m_project});
    ASSERT_EQ(build.m_nCode, 0) << build.m_strErr;
    for (const char* page : GOLDEN_PAGES)
        EXPECT_EQ(Page(page), ReadGolden(std::string("docpages/") + page)) << page;
    // A documented parameter the declaration lacks is a line of its own.
    const std::vector<std::string> lines = build.OutLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Warning: Widget::Resize: the comment documents the parameter \"depth\", "
                        "which the declaration lacks"),
              lines.end());

    // Generation alone, in another process, still has the comments.
    std::filesystem::remove(m_temp.Native("Demo/DocFiles/Guide/Widget/Resize.htm"));
    // Both pages are removed first, so the comparisons below can only pass if `generate` writes
    // them again.
    std::filesystem::remove(m_temp.Native("Demo/DocFiles/Guide/Widget/index.htm"));
    ASSERT_EQ(RunCli({"generate", m_project}).m_nCode, 0);
    EXPECT_EQ(Page("Guide/Widget/Resize.htm"), ReadGolden("docpages/Guide/Widget/Resize.htm"));
    EXPECT_EQ(Page("Guide/Widget/index.htm"), ReadGolden("docpages/Guide/Widget/index.htm"));

    // A comment changed alone, declarations as they were: its untouched page follows.
    std::string header = ReadGolden("docpages/src/widgets.h");
    // 30 is the length of the phrase searched for and must change with it. If the phrase is not in
    // the golden header, find gives npos and replace throws.
    header.replace(header.find("Moves the widget by an offset."), 30, "Moves it.");
    WriteHeader(header);
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    EXPECT_NE(Page("Guide/Widget/Move.htm").find("<p>Moves it.</p>"), std::string::npos);
}

// The Chinese pages have every heading, label and placeholder the English
// ones have, in the same places (tests/data/docpages-zh); switching back
// rewrites them in English, however recent the last build.
TEST_F(DocPagesCliTest, PageLanguageChoosesTheWords)
{
    const char* const chinese[] = {
        "Guide/Base/index.htm",    "Guide/Widget/index.htm", "Guide/Widget/Get.htm",
        "Guide/Widget/Resize.htm", "Guide/Plain/index.htm",  "Guide/Plain/Count.htm",
        "Guide/Plain/Reset.htm",   "Guide/Global/index.htm",
    };
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    CCliResult set = RunCli({"settings", m_project, "--page-language", "zh"});
    ASSERT_EQ(set.m_nCode, 0) << set.m_strErr;
    EXPECT_NE(set.m_strOut.find("page-language: zh\n"), std::string::npos) << set.m_strOut;
    CCliResult build = RunCli({"build", m_project});
    ASSERT_EQ(build.m_nCode, 0) << build.m_strErr;
    for (const char* page : chinese)
        EXPECT_EQ(Page(page), ReadGolden(std::string("docpages-zh/") + page)) << page;

    ASSERT_EQ(RunCli({"settings", m_project, "--page-language", "en"}).m_nCode, 0);
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    for (const char* page : GOLDEN_PAGES)
        EXPECT_EQ(Page(page), ReadGolden(std::string("docpages/") + page)) << page;

    CCliResult bad = RunCli({"settings", m_project, "--page-language", "fr"});
    EXPECT_NE(bad.m_nCode, 0);
}

TEST_F(DocPagesCliTest, AnEditedPageSaysWhatChangedInItsSource)
{
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    const std::string edited = m_temp.Native("Demo/DocFiles/Guide/Widget/Resize.htm");
    // The page now differs from what `build` wrote, which makes it the author's; the next build
    // must leave it as it is.
    WriteFileBytes(edited, "my page");
    std::string header = ReadGolden("docpages/src/widgets.h");
    // 34 is the length of the declaration being replaced. The edit makes one change of each kind:
    // width keeps its type and gets a new name, height keeps its name and gets a new type, and
    // const is added.
    header.replace(header.find("bool Resize(int width, int height)"), 34,
                   "bool Resize(int w, long height) const");
    header.replace(header.find("Changes the size."), 17, "Changes both sizes.");
    WriteHeader(header);
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    EXPECT_EQ(ReadFileBytes(edited), "my page");

    CCliResult json = RunCli({"status", m_project, "--json"});
    ASSERT_EQ(json.m_nCode, 0) << json.m_strErr;
    // Stays null when no entry has the path of the page, and the comparisons after the loop then
    // fail.
    Json resize;
    const Json status = Json::parse(json.m_strOut);
    for (const Json& page : status["pages"]) {
        if (page["path"] == "Guide/Widget/Resize.htm")
            resize = page;
        else
            EXPECT_EQ(page["changes"], Json::array()) << page["path"];
    }
    EXPECT_EQ(resize["state"], "stale");
    // The changes are compared in this order too. A rename lists bare names, a retype the whole
    // parameter, and the qualifier keeps its leading space. In the raw string a double backslash
    // is JSON for a single one, so the comment starts with \brief.
    EXPECT_EQ(resize["changes"], Json::parse(R"([
        {"what": "parameter renamed", "old": "width", "new": "w"},
        {"what": "parameter retyped", "old": "int height", "new": "long height"},
        {"what": "qualifiers", "old": "", "new": " const"},
        {"what": "comment", "old": "\\brief Changes the size.\n\\param width The new width.\n\\param height The new height.\n\\param depth A parameter Resize does not have.\n\\return Whether the size changed.\n\\retval true The widget has its new size.\n\\retval false The size was refused.\n\\sa Move(), Base::Name, Nowhere",
         "new": "\\brief Changes both sizes.\n\\param width The new width.\n\\param height The new height.\n\\param depth A parameter Resize does not have.\n\\return Whether the size changed.\n\\retval true The widget has its new size.\n\\retval false The size was refused.\n\\sa Move(), Base::Name, Nowhere"}])"));

    CCliResult text = RunCli({"status", m_project});
    const std::vector<std::string> lines = text.OutLines();
    const auto row = std::find(lines.begin(), lines.end(),
                               "stale   Guide/Widget/Resize.htm  Guide/Widget/Resize");
    ASSERT_NE(row, lines.end()) << text.m_strOut;
    // row[1] and row[2] are read next, so two more lines must follow the row.
    ASSERT_GT(lines.end() - row, 2);
    EXPECT_EQ(row[1], "    parameter renamed: width -> w");
    EXPECT_EQ(row[2], "    parameter retyped: \"int height\" -> \"long height\"");
}

} // namespace
