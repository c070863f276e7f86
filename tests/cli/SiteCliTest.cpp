#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliRun.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// A compatible-engine project with a Chinese chapter whose hand page links
// a page that does not exist.
class SiteCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_temp.Native("src"));
        WriteFileBytes(m_temp.Native("src/window.h"),
                       "class CWindow {\npublic:\n    int GetLabel();\n};\n");
        ASSERT_EQ(RunCli({"new", m_temp.GetNativePath(), "Demo", "--engine", "compatible",
                          "--source-root", m_temp.Native("src")})
                      .m_nCode,
                  0);
        fs::create_directories(m_temp.Native("Demo/DocFiles"));
        WriteFileBytes(m_temp.Native("Demo/DocFiles/guide.htm"),
                       "<html><head><title>\xD6\xB8\xC4\xCF</title></head><body><p>\xD6\xB8"
                       "\xC4\xCF</p><a href=\"nowhere.htm\">x</a></body></html>");
        ASSERT_EQ(RunCli({"chapter", "add", m_project, "指南", "--doc", "guide.htm", "--file",
                          m_temp.Native("src/window.h")})
                      .m_nCode,
                  0);
    }

    CTempDir m_temp;
    const std::string m_project = m_temp.Native("Demo/Demo.qmp");
};

TEST_F(SiteCliTest, BuildSiteWritesTheSiteBesideTheProject)
{
    const CCliResult built = RunCli({"build", m_project, "--site"});
    ASSERT_EQ(built.m_nCode, 0) << built.m_strErr;
    EXPECT_TRUE(fs::exists(m_temp.Native("Demo/Site/index.html")));
    EXPECT_TRUE(fs::exists(m_temp.Native("Demo/Site/guide.htm")));
    EXPECT_TRUE(fs::exists(m_temp.Native("Demo/Site/指南/CWindow/GetLabel.htm")));
    EXPECT_FALSE(fs::exists(m_temp.Native("Demo/DocFiles/Site")));
    // The broken link in the author's page: a Log line and a line on
    // standard error, naming the page; not a failure.
    EXPECT_TRUE(Contains(built.m_strOut, "Warning: Site: guide.htm: broken link to nowhere.htm"));
    EXPECT_TRUE(Contains(built.m_strErr, "guide.htm: broken link to nowhere.htm"));

    const CCliResult again = RunCli({"site", m_project});
    EXPECT_EQ(again.m_nCode, 0) << again.m_strErr;
    EXPECT_TRUE(Contains(again.m_strOut, "Site: 0 file(s) written,"));
    EXPECT_TRUE(Contains(again.m_strErr, "guide.htm: broken link to nowhere.htm"));
}

TEST_F(SiteCliTest, OutChoosesTheFolderButNeverOneInsideDocFiles)
{
    ASSERT_EQ(RunCli({"build", m_project}).m_nCode, 0);
    const CCliResult out = RunCli({"site", m_project, "--out", m_temp.Native("web")});
    EXPECT_EQ(out.m_nCode, 0) << out.m_strErr;
    EXPECT_TRUE(fs::exists(m_temp.Native("web/_site/site.js")));
    EXPECT_FALSE(fs::exists(m_temp.Native("Demo/Site")));

    const CCliResult inside =
        RunCli({"site", m_project, "--out", m_temp.Native("Demo/DocFiles/web")});
    EXPECT_EQ(inside.m_nCode, 1);
    EXPECT_TRUE(Contains(inside.m_strErr, "may not go inside the book's folder"));
    EXPECT_FALSE(fs::exists(m_temp.Native("Demo/DocFiles/web")));
}

TEST_F(SiteCliTest, APageTheContentsNameButNobodyWroteFailsTheSite)
{
    // The help files name the class pages, which only a generation writes.
    const CCliResult result = RunCli({"site", m_project});
    EXPECT_EQ(result.m_nCode, 1);
    EXPECT_TRUE(Contains(result.m_strErr, "Error: Site: the contents entry \"CWindow\" names a "
                                          "page the book does not hold"));
}

} // namespace
