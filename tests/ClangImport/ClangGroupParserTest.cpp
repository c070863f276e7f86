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
#include "TempDir.h"

namespace {

struct SGroupCase
{
    const char* m_pszName;
    std::vector<std::pair<std::string, std::string>> m_files; // name, text; all written
    std::vector<std::string> m_group;                         // the names parsed together
    std::vector<std::string> m_alone;                         // those left to be parsed alone
};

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
        {"a missing include leaves only its header alone",
         {{"a.h", "#pragma once\n#include \"missing.h\"\nvoid fa();\n"},
          {"b.h", "#pragma once\nvoid fb();\n"}},
         {"a.h", "b.h"},
         {"a.h"}},
    };
    return cases;
}

class ClangGroupParserTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_lib = CClangLibrary::Get();
        if (m_lib == nullptr)
            GTEST_SKIP() << CClangLibrary::GetLoadError();
        m_index = m_lib->clang_createIndex(0, 0);
    }
    void TearDown() override
    {
        if (m_index != nullptr)
            m_lib->clang_disposeIndex(m_index);
    }

    const CClangLibrary* m_lib = nullptr;
    void* m_index = nullptr;
};

// What a header gives in a group is what it gives parsed alone; a header the
// group cannot speak for is left to be parsed alone.
TEST_F(ClangGroupParserTest, GroupedHeadersGiveWhatEachGivesAlone)
{
    for (const SGroupCase& c : GroupCases()) {
        SCOPED_TRACE(c.m_pszName);
        CTempDir dir;
        std::vector<std::string> texts;
        for (const auto& [name, text] : c.m_files)
            ASSERT_TRUE(WriteFileBytes(dir.Native(name), text));
        texts.reserve(c.m_group.size());
        std::vector<CClangGroupParser::SFile> files;
        for (const std::string& name : c.m_group) {
            for (const auto& [fileName, text] : c.m_files) {
                if (fileName == name)
                    texts.push_back(text);
            }
        }
        for (std::size_t i = 0; i < c.m_group.size(); ++i)
            files.push_back({dir.Native(c.m_group[i]), dir.Native(c.m_group[i]), &texts[i]});

        std::vector<SFileRecords> records;
        std::vector<bool> alone;
        CClangGroupParser::Parse(*m_lib, m_index, files, {"-std=c++17"}, records, alone);
        ASSERT_EQ(alone.size(), files.size());
        std::vector<std::string> leftAlone;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (alone[i]) {
                leftAlone.push_back(c.m_group[i]);
                continue;
            }
            const SFileRecords byItself =
                CClangFileParser::Parse(*m_lib, m_index, files[i].m_strNativePath,
                                        files[i].m_strModelPath, texts[i], {"-std=c++17"});
            EXPECT_EQ(records[i], byItself) << c.m_group[i];
            EXPECT_FALSE(records[i].m_functions.empty()) << c.m_group[i];
        }
        EXPECT_EQ(leftAlone, c.m_alone);
    }
}

TEST(ClangGroupParser, OnlyHeadersAnIncludeLineCanNameAreGrouped)
{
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
    for (const SGroupCase& c : GroupCases()) {
        const std::string folder = std::to_string(paths.size());
        for (const auto& [name, text] : c.m_files) {
            std::filesystem::create_directories(dir.Native(folder));
            ASSERT_TRUE(WriteFileBytes(dir.Native(folder + "/" + name), text));
            if (name != "bad.h" && name != "common.h") {
                paths.push_back(dir.Model(folder + "\\" + name));
                texts.push_back(text);
            }
        }
    }
    SClangOptions options;
    options.m_strStd = "c++17";
    CClangImporter importer(options, cache.GetNativePath());
    ASSERT_TRUE(importer.Prepare());
    const std::vector<SFileRecords> records = importer.ParseFiles(paths);
    ASSERT_EQ(records.size(), paths.size());
    EXPECT_EQ(importer.GetParsedCount(), static_cast<int>(paths.size()));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::string native = dir.GetNativePath() + "/" + paths[i].substr(dir.GetModelPath().size());
        std::replace(native.begin(), native.end(), '\\', '/');
        const SFileRecords byItself = CClangFileParser::Parse(
            *m_lib, m_index, native, paths[i], texts[i], {"-x", "c++-header", "-std=c++17"});
        EXPECT_EQ(records[i].m_functions, byItself.m_functions) << native;
        EXPECT_EQ(records[i].m_classes, byItself.m_classes) << native;
    }
}

} // namespace
