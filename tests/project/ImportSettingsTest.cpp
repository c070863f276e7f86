#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "project/ImportSettings.h"

namespace {

TEST(ImportSettings, FileRoundTripsInCrLfLines)
{
    CTempDir dir;
    CImportSettings settings;
    settings.m_nEngine = CImportSettings::ENGINE_CLANG;
    settings.m_clang.m_strStd = "c++17";
    settings.m_clang.m_includeDirs = {"/usr/include/wx-3.2", "/opt/x y"};
    settings.m_clang.m_defines = {"WXUSINGDLL", "LEVEL=2"};
    settings.m_clang.m_packages = {"glib-2.0"};
    settings.m_clang.m_strCompileCommands = "/src/build/compile_commands.json";
    settings.m_nHelpCompiler = CImportSettings::HELP_COMPILER_CHMCMD;
    const std::string path = dir.GetModelPath() + "Demo.qmsettings";
    std::string error;
    ASSERT_TRUE(settings.Write(path, error)) << error;

    const std::string bytes = ReadFileBytes(dir.Native("Demo.qmsettings"));
    EXPECT_EQ(bytes, "# Quillmate import settings: engine clang or compatible\r\n"
                     "engine=clang\r\nstd=c++17\r\ninclude-dir=/usr/include/wx-3.2\r\n"
                     "include-dir=/opt/x y\r\ndefine=WXUSINGDLL\r\ndefine=LEVEL=2\r\n"
                     "pkg=glib-2.0\r\ncompile-commands=/src/build/compile_commands.json\r\n"
                     "help-compiler=chmcmd\r\n");
    CImportSettings read;
    ASSERT_TRUE(read.Read(path, error));
    EXPECT_EQ(read, settings);

    // Our own compiler, the default, is left out.
    settings.m_nHelpCompiler = CImportSettings::HELP_COMPILER_QUILLMATE;
    EXPECT_EQ(settings.Format().find("help-compiler"), std::string::npos);
    CImportSettings own;
    ASSERT_TRUE(CImportSettings::Parse("engine=clang\nhelp-compiler=quillmate\n", own, error));
    EXPECT_EQ(own.m_nHelpCompiler, CImportSettings::HELP_COMPILER_QUILLMATE);
}

TEST(ImportSettings, AbsentFileOrCommentsMeanTheDefaults)
{
    CTempDir dir;
    CImportSettings settings;
    settings.m_nEngine = CImportSettings::ENGINE_CLANG;
    std::string error;
    ASSERT_TRUE(settings.Read(dir.GetModelPath() + "none.qmsettings", error));
    EXPECT_EQ(settings, CImportSettings());

    const struct
    {
        const char* m_pszText;
        CImportSettings::EEngine m_nEngine;
        std::size_t m_nIncludeDirs;
    } cases[] = {
        {"", CImportSettings::ENGINE_COMPATIBLE, 0},
        {"engine=clang", CImportSettings::ENGINE_CLANG, 0},
        {"  engine = clang  \r\n# engine=compatible\r\n\r\n", CImportSettings::ENGINE_CLANG, 0},
        {"include-dir=\ninclude-dir=/a\n", CImportSettings::ENGINE_COMPATIBLE, 1},
    };
    for (const auto& c : cases) {
        CImportSettings parsed;
        ASSERT_TRUE(CImportSettings::Parse(c.m_pszText, parsed, error)) << c.m_pszText << error;
        EXPECT_EQ(parsed.m_nEngine, c.m_nEngine) << c.m_pszText;
        EXPECT_EQ(parsed.m_clang.m_includeDirs.size(), c.m_nIncludeDirs) << c.m_pszText;
    }
}

// One damaged byte of a clang-engine file must not leave a readable file on
// the compatible engine: the read fails with the line and what is on it.
TEST(ImportSettings, OneDamagedByteIsAnErrorNamingTheLineAndValue)
{
    const std::string good = "# comment\r\nengine=clang\r\nstd=c++17\r\n";
    const struct
    {
        std::string m_strText;
        const char* m_pszError;
    } cases[] = {
        {"# comment\r\nengine=clan^\r\nstd=c++17\r\n", "line 2: unknown engine \"clan^\""},
        {"# comment\r\nengine=clang,\r\nstd=c++17\r\n", "line 2: unknown engine \"clang,\""},
        {"# comment\r\nengine,clang\r\nstd=c++17\r\n",
         "line 2: unreadable setting \"engine,clang\""},
        {"# comment\r\nengina=clang\r\nstd=c++17\r\n", "line 2: unknown setting \"engina=clang\""},
        {"# comment\r\nengine=cl", "line 2: unknown engine \"cl\""},
        {"# comment\r\nengine=cl\rng\r\n", "line 2: line break inside the value \"engine=cl\rng\""},
        {"\x01\xff=\x01\nengine", "line 1: unknown setting \"\x01\xff=\x01\""},
        {"# comment\r\nengine=clang\r\npage-language=cn\r\n",
         "line 3: unknown page language \"cn\""},
        {"engine=clang\r\npage-language=\r\n", "line 2: unknown page language \"\""},
        {"engine=clang\r\npage-language=ZH\r\n", "line 2: unknown page language \"ZH\""},
        {"engine=clang\r\nhelp-compiler=hhc\r\n", "line 2: unknown help compiler \"hhc\""},
        {"engine=clang\r\nhelp-compiler=\r\n", "line 2: unknown help compiler \"\""},
    };
    CImportSettings parsed;
    std::string error;
    ASSERT_TRUE(CImportSettings::Parse(good, parsed, error)) << error;
    for (const auto& c : cases) {
        parsed.m_nEngine = CImportSettings::ENGINE_CLANG;
        EXPECT_FALSE(CImportSettings::Parse(c.m_strText, parsed, error)) << c.m_strText;
        EXPECT_EQ(error, c.m_pszError);
        EXPECT_EQ(parsed, CImportSettings());
    }
}

// The page language is written only once chosen, so that a file saved
// without a change keeps its bytes; chosen, it is kept, English too.
TEST(ImportSettings, PageLanguageIsKeptOnlyOnceChosen)
{
    const struct
    {
        const char* m_pszText;
        std::optional<EPageLanguage> m_optLanguage;
        EPageLanguage m_nEffective;
    } cases[] = {
        {"engine=clang\n", std::nullopt, PAGE_LANGUAGE_ENGLISH},
        {"engine=clang\npage-language=zh\n", PAGE_LANGUAGE_CHINESE, PAGE_LANGUAGE_CHINESE},
        {"engine=clang\npage-language = en \n", PAGE_LANGUAGE_ENGLISH, PAGE_LANGUAGE_ENGLISH},
    };
    for (const auto& c : cases) {
        CImportSettings parsed;
        std::string error;
        ASSERT_TRUE(CImportSettings::Parse(c.m_pszText, parsed, error)) << c.m_pszText << error;
        EXPECT_EQ(parsed.m_optPageLanguage, c.m_optLanguage) << c.m_pszText;
        EXPECT_EQ(parsed.GetPageLanguage(), c.m_nEffective) << c.m_pszText;
        const std::string formatted = parsed.Format();
        EXPECT_EQ(formatted.find("page-language=") != std::string::npos,
                  c.m_optLanguage.has_value())
            << formatted;
        CImportSettings again;
        ASSERT_TRUE(CImportSettings::Parse(formatted, again, error)) << formatted << error;
        EXPECT_EQ(again, parsed) << formatted;
    }
}

TEST(ImportSettings, ValuesThatCannotBeOneLineAreLeftOut)
{
    CImportSettings settings;
    settings.m_clang.m_includeDirs = {"/a\nengine=clang", "/b"};
    CImportSettings read;
    std::string error;
    ASSERT_TRUE(CImportSettings::Parse(settings.Format(), read, error)) << error;
    EXPECT_EQ(read.m_nEngine, CImportSettings::ENGINE_COMPATIBLE);
    EXPECT_EQ(read.m_clang.m_includeDirs, std::vector<std::string>{"/b"});
}

TEST(ImportSettings, FilesBesideTheProject)
{
    EXPECT_EQ(CImportSettings::SettingsPathFor("\\p\\Demo.qmp"), "\\p\\Demo.qmsettings");
    // The dot in the folder name must stay: just the file's own extension is replaced.
    EXPECT_EQ(CImportSettings::CachePathFor("\\p.x\\Demo.qmp"), "\\p.x\\Demo.qmcache");
}

} // namespace
