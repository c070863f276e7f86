#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ClangImport/ClangFileParser.h"
#include "ClangImport/ClangGroupParser.h"
#include "ClangImport/ClangImporter.h"
#include "ClangImport/ClangLibrary.h"
#include "ClangIndexFixture.h"
#include "TempDir.h"

namespace {

struct SGroupCase
{
    const char* m_pszName;
    std::vector<std::pair<std::string, std::string>> m_files; // name, text; all written
    std::vector<std::string> m_group;                         // the names parsed together
    // Targets the unit does not read: to be read again apart from what they
    // clashed with, or parsed alone.
    std::vector<std::string> m_again;
    std::vector<std::string> m_context = {}; // in the unit, but not targets
    // Read in the light of the header that includes them, which their own
    // parse lacks: each with the one function it declares.
    std::vector<std::pair<std::string, std::string>> m_lit = {};
};

// The function a header read in another's light declares; empty when it is
// not one of those.
std::string LitFunction(const SGroupCase& c, const std::string& name)
{
    for (const auto& [header, function] : c.m_lit) {
        if (header == name)
            return function;
    }
    return {};
}

const std::vector<SGroupCase>& GroupCases()
{
    static const std::vector<SGroupCase> cases = {
        {"headers sharing an include each keep their own declarations",
         {{"common.h", "#pragma once\nstruct Base { virtual ~Base(); };\n"},
          {"a.h", "#pragma once\n#include \"common.h\"\nclass A : public Base {\npublic:\n"
                  "  /// Does f.\n  void f(int n = 2) const;\n};\n"},
          {"b.h", "#pragma once\n#include \"common.h\"\nnamespace ns { void g(Base*); }\n"
                  "void h(); ///< After h.\n"}},
         {"a.h", "b.h"},
         {}},
        {"a class defined again is the second header's error",
         {{"a.h", "#ifndef A_H\n#define A_H\nstruct Widget { void f(); };\n#endif\n"},
          {"b.h", "#ifndef B_H\n#define B_H\nstruct Widget { void g(); };\n#endif\n"},
          {"c.h", "void c();\n"}},
         {"a.h", "b.h", "c.h"},
         {"b.h"}},
        {"a header without a guard that another includes is entered twice",
         {{"a.h", "#pragma once\n#include \"b.h\"\nvoid fa();\n"}, {"b.h", "void fb();\n"}},
         {"a.h", "b.h"},
         {"b.h"}},
        {"a forwarding header and one that includes a companion after its guard stand though "
         "entered again",
         {{"thing.h", "#ifndef THING_H\n#define THING_H\nstruct Thing { int n(); };\n#endif\n"
                      "#include \"thing_extra.h\"\n"},
          {"thing_extra.h", "#pragma once\n#define NS_BEGIN\n#define NS_END\nvoid extra();\n"},
          {"QThing", "#include \"thing.h\"\nNS_BEGIN\nNS_END\n"},
          {"user.h", "#pragma once\n#include \"QThing\"\n#include \"thing.h\"\nvoid use();\n"}},
         {"QThing", "thing.h", "user.h"},
         {},
         {"QThing"}},
        {"variants of one header, each defining the same class, keep their class",
         {{"count_a.h", "#pragma once\nstruct Count { int a(); };\n"},
          {"count_b.h", "#pragma once\nstruct Count { int b(); };\n"},
          {"count_c.h", "#pragma once\nstruct Count { int c(); };\n"},
          {"count_d.h", "#pragma once\nstruct Count { int d(); };\n"}},
         {"count_a.h", "count_b.h", "count_c.h", "count_d.h"},
         {"count_b.h", "count_c.h", "count_d.h"}},
        {"a name alone that declares something is read again on each entry",
         {{"decl.h", "#pragma once\n#define DECLARE_COUNT int count();\n"},
          {"QDecl", "#include \"decl.h\"\nDECLARE_COUNT\n"},
          {"user.h", "#pragma once\n#include \"QDecl\"\nvoid use();\n"}},
         {"QDecl", "user.h"},
         {"QDecl"}},
        {"a header whose guard an earlier header took reads nothing in the unit",
         {{"first.h", "#ifndef SAME_H\n#define SAME_H\nvoid f1();\n#endif\n"},
          {"second.h", "#ifndef SAME_H\n#define SAME_H\nvoid f2();\n#endif\n#include \"x.h\"\n"},
          {"x.h", "#pragma once\nvoid fx();\n"},
          {"user.h", "#pragma once\n#include \"second.h\"\nvoid use();\n"}},
         {"first.h", "second.h", "user.h"},
         {"second.h"}},
        {"a header first included inside another's extern \"C\" block keeps its functions",
         {{"a.h", "#pragma once\nextern \"C\" {\n#include \"b.h\"\n}\nvoid fa();\n"},
          {"b.h", "#pragma once\nvoid fb(int);\nstruct S { int m(); };\n"}},
         {"a.h", "b.h"},
         {}},
        {"an error in what only one header includes is that header's",
         {{"bad.h", "#pragma once\nunknown_t broken;\n"},
          {"a.h", "#pragma once\n#include \"bad.h\"\nvoid fa();\n"},
          {"b.h", "#pragma once\nvoid fb();\n"}},
         {"a.h", "b.h"},
         {"a.h"}},
        {"an error in a header that is not a target concerns nobody",
         {{"a.h", "#pragma once\nunknown_t broken;\n"}, {"b.h", "#pragma once\nvoid fb();\n"}},
         {"a.h", "b.h"},
         {},
         {"a.h"}},
        {"a header is read as the header before it includes it, whether or not that one is a "
         "target",
         {{"outer.h", "#pragma once\n#define API\n#include \"inner.h\"\n"},
          {"inner.h", "#pragma once\nAPI void fi();\n"}},
         {"outer.h", "inner.h"},
         {},
         {"outer.h"},
         {{"inner.h", "fi"}}},
        {"a header first included inside a namespace of a header that is not a target",
         {{"wrap.h", "#pragma once\nnamespace ns {\n#include \"inner.h\"\n}\n"},
          {"inner.h", "#pragma once\nvoid fi();\n"},
          {"other.h", "#pragma once\nnamespace ns { void fo(); }\n"}},
         {"wrap.h", "inner.h", "other.h"},
         {},
         {"wrap.h"},
         {{"inner.h", "fi"}}},
        {"a port's header listed before its library's header is entered from there",
         {{"port/x.h", "#pragma once\nclass X : public XBase {\npublic:\n  void f();\n};\n"},
          {"x.h", "#pragma once\nclass XBase {\npublic:\n  virtual ~XBase();\n};\n"
                  "#include \"port/x.h\"\n"}},
         {"port/x.h", "x.h"},
         {},
         {},
         {{"port/x.h", "f"}}},
        {"a guarded header entered again from inside itself stands",
         {{"a.h", "#ifndef A_H\n#define A_H\n#include \"b.h\"\nvoid fa();\n#endif\n"},
          {"b.h", "#pragma once\n#include \"a.h\"\nvoid fb();\n"}},
         {"a.h", "b.h"},
         {}},
        {"a missing include is the header's own error, which it keeps",
         {{"a.h", "#pragma once\n#include \"missing.h\"\nvoid fa();\n"},
          {"b.h", "#pragma once\nvoid fb();\n"}},
         {"a.h", "b.h"},
         {}},
        {"an #error the header meets is its own",
         {{"a.h", "#pragma once\n#error \"include b.h instead\"\nvoid fa();\n"},
          {"b.h", "#pragma once\nvoid fb();\n"}},
         {"a.h", "b.h"},
         {}},
        {"a namespace left open takes in no header after it",
         {{"a.h", "#pragma once\nnamespace open {\nvoid fa();\n"},
          {"b.h", "#pragma once\nvoid fb();\n"}},
         {"a.h", "b.h"},
         {"a.h", "b.h"}},
        {"a header read inside a namespace that a later one closes is read again",
         {{"a.h", "#pragma once\nnamespace open {\nvoid fa();\n"},
          {"b.h", "#pragma once\nvoid fb();\n"},
          {"c.h", "#pragma once\n}\nvoid fc();\n"}},
         {"a.h", "b.h", "c.h"},
         {"a.h", "b.h", "c.h"}},
        {"a copy under a guard another header took is read again",
         {{"x.h", "#ifndef X_H\n#define X_H\nvoid fx();\n#endif\n"},
          {"copy/x.h", "// A copy.\n#if !defined(X_H)\n#define X_H\nvoid fcopy();\n#endif\n"}},
         {"copy/x.h", "x.h"},
         {"copy/x.h"}},
        {"an error a macro of another header makes is a clash",
         {{"a.h", "#pragma once\n#define count 1 +\nvoid fa();\n"},
          {"b.h", "#pragma once\nint count(int);\nvoid fb();\n"}},
         {"a.h", "b.h"},
         {"b.h"}},
    };
    return cases;
}

class ClangGroupParserTest : public CClangIndexFixture
{
};

// What a header gives in a group is what it gives parsed alone; a header the
// group cannot speak for is left to be parsed alone.
TEST_F(ClangGroupParserTest, GroupedHeadersGiveWhatEachGivesAlone)
{
    for (const SGroupCase& c : GroupCases()) {
        SCOPED_TRACE(c.m_pszName);
        CTempDir dir;
        std::vector<std::string> texts;
        for (const auto& [name, text] : c.m_files) {
            std::filesystem::create_directories(
                std::filesystem::path(dir.Native(name)).parent_path());
            ASSERT_TRUE(WriteFileBytes(dir.Native(name), text));
        }
        texts.reserve(c.m_group.size());
        std::vector<CClangGroupParser::SFile> files;
        for (const std::string& name : c.m_group) {
            for (const auto& [fileName, text] : c.m_files) {
                if (fileName == name)
                    texts.push_back(text);
            }
        }
        for (std::size_t i = 0; i < c.m_group.size(); ++i)
            files.push_back({dir.Native(c.m_group[i]), dir.Native(c.m_group[i]), &texts[i],
                             std::find(c.m_context.begin(), c.m_context.end(), c.m_group[i]) ==
                                 c.m_context.end()});

        std::vector<SFileRecords> records;
        std::vector<CClangGroupParser::SOutcome> outcomes;
        CClangGroupParser::Parse(*m_lib, m_index, files, {"-std=c++17"}, records, outcomes);
        ASSERT_EQ(outcomes.size(), files.size());
        std::vector<std::string> again;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!files[i].m_bTarget)
                continue;
            const int outcome = outcomes[i].m_nOutcome;
            if (outcome != CClangGroupParser::OUTCOME_READ &&
                outcome != CClangGroupParser::OUTCOME_OWN_ERRORS) {
                again.push_back(c.m_group[i]);
                continue;
            }
            // A header the one before it includes is read in that header's
            // light, which its own parse lacks.
            if (const std::string function = LitFunction(c, c.m_group[i]); !function.empty()) {
                ASSERT_EQ(records[i].m_functions.size(), 1u) << c.m_group[i];
                EXPECT_EQ(records[i].m_functions[0].m_strName, function);
                EXPECT_EQ(records[i].m_nErrors, 0) << c.m_group[i];
                continue;
            }
            const SFileRecords byItself =
                CClangFileParser::Parse(*m_lib, m_index, files[i].m_strNativePath,
                                        files[i].m_strModelPath, texts[i], {"-std=c++17"});
            EXPECT_EQ(records[i], byItself) << c.m_group[i];
            EXPECT_FALSE(records[i].m_functions.empty()) << c.m_group[i];
        }
        EXPECT_EQ(again, c.m_again);
    }
}

TEST(ClangGroupParser, OnlyHeadersAnIncludeLineCanNameAreGrouped)
{
    // An extension is no condition, as Widget shows, but source extensions are refused. A quote
    // would end the name in an include line early, and a relative path is refused even with a
    // header's extension.
    const std::pair<const char*, bool> cases[] = {
        {"/src/a.h", true},        {"/src/a.hpp", true},
        {"/src/a.inl", true},      {"/src/Widget", true},
        {"/src/a.c", false},       {"/src/a.CPP", false},
        {"/src/a.cc", false},      {"/src/a.c++", false},
        {"/src/we\"ird.h", false}, {"/src/back\\slash.h", false},
        {"relative.h", false},
    };
    for (const auto& [path, bGroup] : cases)
        EXPECT_EQ(CClangGroupParser::CanGroup(path), bGroup) << path;
}

// The importer parses a chapter's headers together and gives each the
// records it gives alone, those the group left alone included.
TEST_F(ClangGroupParserTest, ImporterGivesEveryFileItsOwnRecords)
{
    CTempDir dir;
    CTempDir cache;
    std::vector<std::string> paths;
    std::vector<std::string> texts;
    std::vector<std::string> lit; // the function of a header read in another's light
    for (const SGroupCase& c : GroupCases()) {
        const std::string folder = std::to_string(paths.size());
        for (const auto& [name, text] : c.m_files) {
            const std::string native = dir.Native(folder + "/" + name);
            std::filesystem::create_directories(std::filesystem::path(native).parent_path());
            ASSERT_TRUE(WriteFileBytes(native, text));
            if (name != "bad.h" && name != "common.h") {
                std::string model = folder + "/" + name;
                std::replace(model.begin(), model.end(), '/', '\\');
                paths.push_back(dir.Model(model));
                texts.push_back(text);
                lit.push_back(LitFunction(c, name));
            }
        }
    }
    SClangOptions options;
    options.m_strStd = "c++17";
    CClangImporter importer(options, cache.GetNativePath());
    importer.Prepare();
    const std::vector<SFileRecords> records = importer.ParseFiles(paths);
    ASSERT_EQ(records.size(), paths.size());
    EXPECT_EQ(importer.GetParsedCount(), static_cast<int>(paths.size()));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!lit[i].empty()) {
            ASSERT_EQ(records[i].m_functions.size(), 1u) << paths[i];
            EXPECT_EQ(records[i].m_functions[0].m_strName, lit[i]);
            EXPECT_EQ(records[i].m_nErrors, 0) << paths[i];
            continue;
        }
        std::string native = dir.GetNativePath() + "/" + paths[i].substr(dir.GetModelPath().size());
        std::replace(native.begin(), native.end(), '\\', '/');
        const SFileRecords byItself = CClangFileParser::Parse(
            *m_lib, m_index, native, paths[i], texts[i], {"-x", "c++-header", "-std=c++17"});
        EXPECT_EQ(records[i].m_functions, byItself.m_functions) << native;
        EXPECT_EQ(records[i].m_classes, byItself.m_classes) << native;
    }
}

// A header that another includes first reads the same when only it has
// changed: the unit still holds the chapter's other headers.
TEST_F(ClangGroupParserTest, HeaderReadsTheSameWhicheverFilesChanged)
{
    CTempDir dir;
    CTempDir cache;
    ASSERT_TRUE(
        WriteFileBytes(dir.Native("outer.h"), "#pragma once\n#define API\n#include \"inner.h\"\n"));
    ASSERT_TRUE(WriteFileBytes(dir.Native("inner.h"), "#pragma once\nAPI void fi();\n"));
    ASSERT_TRUE(WriteFileBytes(dir.Native("solo.h"), "#pragma once\nvoid s();\n"));
    ASSERT_TRUE(WriteFileBytes(dir.Native("src.cpp"), "#include \"solo.h\"\nvoid c() {}\n"));
    const std::vector<std::string> paths = {dir.Model("outer.h"), dir.Model("inner.h"),
                                            dir.Model("solo.h"), dir.Model("src.cpp")};
    SClangOptions options;
    CClangImporter importer(options, cache.GetNativePath());
    importer.Prepare();
    const std::vector<SFileRecords> first = importer.ParseFiles(paths);
    ASSERT_EQ(first.size(), 4u);
    // One function and no errors show that the empty API from outer.h was in force when inner.h
    // was read.
    ASSERT_EQ(first[1].m_functions.size(), 1u);
    EXPECT_EQ(first[1].m_nErrors, 0);
    EXPECT_EQ(first[3].m_functions.size(), 1u);

    // Only an ordinary comment is added: the bytes differ, so the file must be parsed again, yet
    // its declarations stay the same.
    ASSERT_TRUE(WriteFileBytes(dir.Native("inner.h"), "#pragma once\nAPI void fi(); // changed\n"));
    const std::vector<SFileRecords> again = importer.ParseFiles(paths);
    // The count covers the last ParseFiles() call. outer.h supplies API again without being
    // counted as parsed.
    EXPECT_EQ(importer.GetParsedCount(), 1);
    EXPECT_EQ(again, first);
}

// A chapter larger than one unit takes is cut into several; no header is
// lost or read twice at a cut.
TEST_F(ClangGroupParserTest, LargeChapterIsReadInSeveralUnits)
{
    CTempDir dir;
    CTempDir cache;
    std::vector<std::string> paths;
    for (int i = 0; i < 1100; ++i) {
        const std::string name = "h" + std::to_string(i) + ".h";
        ASSERT_TRUE(
            WriteFileBytes(dir.Native(name), "#pragma once\nvoid f" + std::to_string(i) + "();\n"));
        paths.push_back(dir.Model(name));
    }
    CClangImporter importer(SClangOptions{}, cache.GetNativePath());
    importer.Prepare();
    const std::vector<SFileRecords> records = importer.ParseFiles(paths);
    ASSERT_EQ(records.size(), paths.size());
    // Each header declares one function numbered like its position, so h700.h must give f700 at
    // index 700. Records shifted or dropped where one unit ends and the next begins would break
    // the match.
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(records[i].m_functions.size(), 1u) << i;
        EXPECT_EQ(records[i].m_functions[0].m_strName, "f" + std::to_string(i));
        EXPECT_EQ(records[i].m_nErrors, 0);
    }
}

} // namespace

namespace {

// Headers read again in a later round read there as a whole import reads
// them, whichever of them changed: the round takes every header the unit
// sent back, not only those whose records are wanted.
TEST_F(ClangGroupParserTest, LaterRoundReadsTheSameWhicheverFilesChanged)
{
    CTempDir dir;
    CTempDir cache;
    // open.h leaves a namespace open over api.h and user.h, which are read
    // again without it; user.h needs the macro api.h defines.
    ASSERT_TRUE(WriteFileBytes(dir.Native("open.h"), "#pragma once\nnamespace open {\n"));
    ASSERT_TRUE(WriteFileBytes(dir.Native("api.h"), "#pragma once\n#define API\nvoid fa();\n"));
    ASSERT_TRUE(WriteFileBytes(dir.Native("user.h"), "#pragma once\nAPI void fu();\n"));
    const std::vector<std::string> paths = {dir.Model("open.h"), dir.Model("api.h"),
                                            dir.Model("user.h")};
    CClangImporter importer(SClangOptions{}, cache.GetNativePath());
    importer.Prepare();
    const std::vector<SFileRecords> first = importer.ParseFiles(paths);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(first[2].m_functions.size(), 1u);
    EXPECT_EQ(first[2].m_functions[0].m_strQualified, "fu");
    EXPECT_EQ(first[2].m_nErrors, 0);

    ASSERT_TRUE(WriteFileBytes(dir.Native("user.h"), "#pragma once\n\nAPI void fu();\n"));
    const std::vector<SFileRecords> again = importer.ParseFiles(paths);
    EXPECT_EQ(importer.GetParsedCount(), 1);
    EXPECT_EQ(again, first);
}

} // namespace
