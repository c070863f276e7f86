#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ClangImport/ClangLibrary.h"
#include "CliRun.h"
#include "GoldenFile.h"
#include "TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

// The pages of a clang-engine project made from a header with one of each
// entity (tests/data/entitypages/src/entities.h): enums, a typedef and an
// alias, macros beside an include guard, an extern variable, a static
// constant member, fields with briefs and a derived class.
const char* const GOLDEN_PAGES[] = {
    "Api/Stream/index.htm",     "Api/FileStream/index.htm", "Api/Global/index.htm",
    "Api/Global/Mode.htm",      "Api/Global/Status.htm",    "Api/Global/MIN.htm",
    "Api/Global/MAX_FRAME.htm", "Api/Global/count_t.htm",   "Api/Global/byte.htm",
    "Api/Global/verbose.htm",   "Api/Stream/kFrames.htm",   "Api/Stream/Read.htm",
};

class EntityPagesCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (CClangLibrary::Get() == nullptr)
            GTEST_SKIP() << CClangLibrary::GetLoadError();
        std::filesystem::create_directories(m_temp.Native("src"));
        WriteHeader(ReadGolden("entitypages/src/entities.h"));
        ASSERT_EQ(
            RunCli({"new", m_temp.GetNativePath(), "Demo", "--source-root", m_temp.Native("src")})
                .m_nCode,
            0);
        CCliResult result =
            RunCli({"chapter", "add", m_project, "Api", "--file", m_temp.Native("src/entities.h")});
        ASSERT_EQ(result.m_nCode, 0) << result.m_strErr;
    }

    void WriteHeader(const std::string& text)
    {
        ASSERT_TRUE(WriteFileBytes(m_temp.Native("src/entities.h"), text));
    }

    void EditHeader(std::string_view from, std::string_view to)
    {
        std::string header = ReadFileBytes(m_temp.Native("src/entities.h"));
        const std::size_t at = header.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        header.replace(at, from.size(), to);
        WriteHeader(header);
    }

    std::string Page(const std::string& relative) const
    {
        return ReadFileBytes(m_temp.Native("Demo/DocFiles/" + relative));
    }

    const Json* FindNode(const Json& node, const std::string& title) const
    {
        if (node["title"] == title)
            return &node;
        for (const Json& child : node["children"]) {
            if (const Json* found = FindNode(child, title))
                return found;
        }
        return nullptr;
    }

    CTempDir m_temp;
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
};

TEST_F(EntityPagesCliTest, EveryEntityHasItsPageAndEveryRowItsKeyword)
{
    CCliResult build = RunCli({"build", m_project});
    ASSERT_EQ(build.m_nCode, 0) << build.m_strErr;
    for (const char* page : GOLDEN_PAGES)
        EXPECT_EQ(Page(page), ReadGolden(std::string("entitypages/") + page)) << page;
    EXPECT_FALSE(std::filesystem::exists(m_temp.Native("Demo/DocFiles/Api/Global/ENTITIES_H.htm")))
        << "an include guard is no macro of the book";

    // Fields and enumerators are indexed with their parent, leading to its page.
    const std::string index = Page("Index.hhk");
    for (const char* entry : {"<param name=\"Name\" value=\"total (Stream)\">\r\n"
                              "\t<param name=\"Name\" value=\"Stream::total\">\r\n"
                              "\t<param name=\"Local\" value=\"Api\\Stream\\index.htm\">",
                              "<param name=\"Name\" value=\"Read (Mode)\">\r\n"
                              "\t<param name=\"Name\" value=\"Mode::Read\">\r\n"
                              "\t<param name=\"Local\" value=\"Api\\Global\\Mode.htm\">",
                              "<param name=\"Name\" value=\"MAX_FRAME\">"})
        EXPECT_NE(index.find(entry), std::string::npos) << entry;

    // The project file that holds entities is one a reader of the older
    // version refuses: version 3.
    const std::string qmp = ReadFileBytes(m_project);
    ASSERT_GT(qmp.size(), 8u);
    EXPECT_EQ(qmp[4], 3);

    CCliResult tree = RunCli({"tree", m_project, "--json"});
    ASSERT_EQ(tree.m_nCode, 0) << tree.m_strErr;
    const Json json = Json::parse(tree.m_strOut);
    const struct
    {
        const char* title;
        const char* kind;
    } kinds[] = {{"Mode", "enum"},        {"count_t", "typedef"},  {"MIN", "macro"},
                 {"verbose", "variable"}, {"kFrames", "variable"}, {"Stream", "class"}};
    for (const auto& k : kinds) {
        const Json* node = FindNode(json["root"], k.title);
        ASSERT_NE(node, nullptr) << k.title;
        EXPECT_EQ((*node)["kind"], k.kind) << k.title;
    }
    EXPECT_EQ((*FindNode(json["root"], "Status"))["enumerators"], Json::parse(R"([
        {"name": "OK", "value": "0", "written": "0", "brief": "Everything went well."},
        {"name": "FAILED", "value": "-1", "written": "OK - 1", "brief": "Something broke."}])"));
    EXPECT_EQ((*FindNode(json["root"], "Stream"))["fields"], Json::parse(R"([
        {"name": "total", "type": "count_t", "bits": "", "access": "public",
         "brief": "Bytes moved so far."},
        {"name": "mode", "type": "Mode", "bits": "", "access": "public",
         "brief": "How it was opened."},
        {"name": "flags", "type": "unsigned int", "bits": "3", "access": "protected",
         "brief": "State bits."}])"));

    // Another process reads the entities back from the project file and
    // finds nothing to write.
    CCliResult again = RunCli({"generate", m_project});
    ASSERT_EQ(again.m_nCode, 0) << again.m_strErr;
    for (const char* page : GOLDEN_PAGES)
        EXPECT_EQ(Page(page), ReadGolden(std::string("entitypages/") + page)) << page;
}

TEST_F(EntityPagesCliTest, AnEditedPageSaysWhatChangedInItsEntity)
{
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    for (const char* page : {"Api/Global/Mode.htm", "Api/Global/Status.htm", "Api/Global/MIN.htm",
                             "Api/Stream/index.htm"})
        WriteFileBytes(m_temp.Native("Demo/DocFiles/" + std::string(page)), "my page");
    EditHeader("    Write          ///< Bytes go out.", "    Send ///< Bytes go out.");
    EditHeader("FAILED = OK - 1 ///< Something broke.",
               "FAILED = OK - 1, ///< Something broke.\n    BUSY");
    EditHeader("#define MIN(a, b) ((a) < (b) ? (a) : (b))",
               "#define MIN(x, y) ((x) < (y) ? (x) : (y))");
    EditHeader("    count_t total; ///< Bytes moved so far.",
               "    long total; ///< Bytes moved so far.");
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);

    CCliResult json = RunCli({"status", m_project, "--json"});
    ASSERT_EQ(json.m_nCode, 0) << json.m_strErr;
    const Json status = Json::parse(json.m_strOut);
    std::map<std::string, Json> changes;
    for (const Json& page : status["pages"]) {
        if (page["state"] == "stale")
            changes[page["path"]] = page["changes"];
    }
    EXPECT_EQ(changes["Api/Global/Mode.htm"], Json::parse(R"([
        {"what": "enumerator renamed", "old": "Write", "new": "Send"}])"));
    EXPECT_EQ(changes["Api/Global/Status.htm"], Json::parse(R"([
        {"what": "enumerator added", "old": "", "new": "BUSY = 0"}])"));
    EXPECT_EQ(changes["Api/Global/MIN.htm"], Json::parse(R"json([
        {"what": "declaration", "old": "#define MIN(a, b) ((a) < (b) ? (a) : (b))",
         "new": "#define MIN(x, y) ((x) < (y) ? (x) : (y))"}])json"));
    EXPECT_EQ(changes["Api/Stream/index.htm"], Json::parse(R"([
        {"what": "field retyped", "old": "count_t total", "new": "long total"}])"));
}

// A zlib-style header documents its API in ordinary comments: the project
// setting takes them, and turning it off again gives the placeholders back
// (the records of one setting are not those of the other).
TEST_F(EntityPagesCliTest, PlainCommentsFollowTheProjectSetting)
{
    WriteHeader("/* The compression level. */\n#define Z_BEST 9\n"
                "int deflate(int strm, int flush);\n"
                "/*\n     Compresses as much as possible.\n*/\n\n"
                "struct z_stream_s {\n    int next_in; /* next input byte */\n};\n");
    CCliResult on = RunCli({"settings", m_project, "--plain-comments", "on"});
    ASSERT_EQ(on.m_nCode, 0) << on.m_strErr;
    EXPECT_NE(on.m_strOut.find("plain-comments: on\n"), std::string::npos) << on.m_strOut;
    EXPECT_NE(ReadFileBytes(m_temp.Native("Demo/Demo.qmsettings")).find("plain-comments=on"),
              std::string::npos);
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    EXPECT_NE(Page("Api/Global/Z_BEST.htm").find("<p>The compression level.</p>"),
              std::string::npos);
    EXPECT_NE(Page("Api/Global/deflate.htm").find("<p>Compresses as much as possible.</p>"),
              std::string::npos);
    EXPECT_NE(Page("Api/z_stream_s/index.htm").find("<td>next input byte</td>"), std::string::npos);

    CCliResult off = RunCli({"settings", m_project, "--plain-comments", "off"});
    ASSERT_EQ(off.m_nCode, 0) << off.m_strErr;
    EXPECT_EQ(off.m_strOut.find("plain-comments"), std::string::npos) << off.m_strOut;
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    EXPECT_NE(Page("Api/Global/Z_BEST.htm").find("<p>Description here</p>"), std::string::npos);
    EXPECT_EQ(Page("Api/Global/deflate.htm").find("Compresses"), std::string::npos);
    EXPECT_EQ(RunCli({"settings", m_project, "--plain-comments", "maybe"}).m_nCode, 2);
}

// A partial specialisation titled with its whole arguments, 300 bytes and
// more: its folder name is cut to 100 bytes with a hash, its title stays.
TEST_F(EntityPagesCliTest, ALongSpecialisationGetsAFolderTheFileSystemCanHold)
{
    std::string arguments;
    for (int i = 0; i < 30; ++i)
        arguments += (i > 0 ? ", " : "") + std::string("std::integral_constant<int, ") +
                     std::to_string(i) + ">";
    WriteHeader("namespace std { template <class T, T v> struct integral_constant {}; }\n"
                "template <class T, class... R> struct Compatible { void f(); };\n"
                "template <class T> struct Compatible<T, " +
                arguments + "> { void g(); };\n");
    CCliResult build = RunCli({"build", m_project});
    ASSERT_EQ(build.m_nCode, 0) << build.m_strErr;
    CCliResult tree = RunCli({"tree", m_project, "--json"});
    ASSERT_EQ(tree.m_nCode, 0) << tree.m_strErr;
    const Json json = Json::parse(tree.m_strOut);
    const Json* special = nullptr;
    for (const Json& node : (*FindNode(json["root"], "Api"))["children"]) {
        if (node["title"].get<std::string>().size() > 300)
            special = &node;
    }
    ASSERT_NE(special, nullptr) << tree.m_strOut;
    const std::string docFile = (*special)["docFile"];
    const std::string folder = docFile.substr(4, docFile.rfind('/') - 4);
    EXPECT_EQ(folder.size(), 100u) << docFile;
    EXPECT_TRUE(std::filesystem::is_regular_file(m_temp.Native("Demo/DocFiles/" + docFile)))
        << docFile;
    EXPECT_TRUE(
        std::filesystem::is_regular_file(m_temp.Native("Demo/DocFiles/Api/" + folder + "/g.htm")));
}

// wx's richtextstyledlg.h has a banner above a forward declaration of
// wxButton, which wx/button.h defines: in one chapter, read together, the
// class keeps its own (missing) comment.
TEST_F(EntityPagesCliTest, AForwardDeclarationsBannerIsNoBriefOfTheClass)
{
    ASSERT_TRUE(WriteFileBytes(m_temp.Native("src/dialog.h"),
                               "#pragma once\n////@begin forward declarations\nclass Button;\n"
                               "////@end forward declarations\n/// A dialog.\nclass Dialog {};\n"));
    WriteHeader("#pragma once\nclass Button { public: void Press(); };\n");
    CCliResult add =
        RunCli({"chapter", "add", m_project, "Two", "--file", m_temp.Native("src/dialog.h"),
                "--file", m_temp.Native("src/entities.h")});
    ASSERT_EQ(add.m_nCode, 0) << add.m_strErr;
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    const std::string button = Page("Two/Button/index.htm");
    EXPECT_NE(button.find("<p>##Description of the class.</p>"), std::string::npos) << button;
    EXPECT_EQ(button.find("@end"), std::string::npos) << button;
    EXPECT_NE(Page("Two/Dialog/index.htm").find("<p>A dialog.</p>"), std::string::npos);
}

} // namespace
