/*
 * Checks how import settings turn into text and back. One test writes settings to a file, compares
 * its exact bytes and reads them back; the others feed text straight to Parse or send Format's
 * output through it. Text that is missing or not understood falls back to the default settings
 * instead of failing, so callers still get a usable engine.
 */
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
    const std::string path = dir.GetModelPath() + "Demo.qmsettings";
    std::string error;
    ASSERT_TRUE(settings.Write(path, error)) << error;

    const std::string bytes = ReadFileBytes(dir.Native("Demo.qmsettings"));
    EXPECT_EQ(bytes, "# Quillmate import settings: engine clang or compatible\r\n"
                     "engine=clang\r\nstd=c++17\r\ninclude-dir=/usr/include/wx-3.2\r\n"
                     "include-dir=/opt/x y\r\ndefine=WXUSINGDLL\r\ndefine=LEVEL=2\r\n"
                     "pkg=glib-2.0\r\ncompile-commands=/src/build/compile_commands.json\r\n");
    CImportSettings read;
    ASSERT_TRUE(read.Read(path, error));
    EXPECT_EQ(read, settings);
}

TEST(ImportSettings, AbsentOrForeignTextMeansTheCompatibleEngine)
{
    CTempDir dir;
    CImportSettings settings;
    // Starts from the non-default engine, so equality with a fresh object shows that reading an
    // absent file succeeds and also resets what was there.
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
        {"  engine = clang  \r\n# engine=compatible\r\n", CImportSettings::ENGINE_CLANG, 0},
        {"engine=gcc\ninclude-dir=\ninclude-dir=/a\nnonsense\ncolour=blue\n",
         CImportSettings::ENGINE_COMPATIBLE, 1},
        {"\x01\xff=\x01\nengine", CImportSettings::ENGINE_COMPATIBLE, 0},
    };
    // Spaces around key and value are dropped, and a # line cannot override the engine. In the gcc
    // case the empty include-dir is skipped and /a is kept, giving a count of 1.
    for (const auto& c : cases) {
        const CImportSettings parsed = CImportSettings::Parse(c.m_pszText);
        EXPECT_EQ(parsed.m_nEngine, c.m_nEngine) << c.m_pszText;
        EXPECT_EQ(parsed.m_clang.m_includeDirs.size(), c.m_nIncludeDirs) << c.m_pszText;
    }
}

TEST(ImportSettings, ValuesThatCannotBeOneLineAreLeftOut)
{
    CImportSettings settings;
    // Written raw, the first entry would spill a second line, engine=clang, and switch the engine
    // on reading. The whole entry is dropped, while /b survives.
    settings.m_clang.m_includeDirs = {"/a\nengine=clang", "/b"};
    const CImportSettings read = CImportSettings::Parse(settings.Format());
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
