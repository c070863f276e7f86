#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "project/PictureCopy.h"

namespace {

class PictureCopyTest : public ::testing::Test
{
protected:
    // Copies the picture `name` with `bytes` from the Pictures folder into
    // Page; the name it gets there, or "" (with m_strError) on failure.
    std::string Copy(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(m_temp.Native("Pictures"));
        EXPECT_TRUE(WriteFileBytes(m_temp.Native("Pictures/" + name), bytes));
        std::string fileName;
        if (!CPictureCopy::IntoFolder(m_temp.Model("Pictures\\" + name), m_temp.Model("Page"),
                                      fileName, m_strError))
            return "";
        return fileName;
    }

    std::string InPage(const std::string& name) const
    {
        return ReadFileBytes(m_temp.Native("Page/" + name));
    }

    CTempDir m_temp;
    std::string m_strError;
};

TEST_F(PictureCopyTest, KeepsItsNameInANewFolder)
{
    EXPECT_EQ(Copy("logo.png", "PNG1"), "logo.png");
    EXPECT_EQ(InPage("logo.png"), "PNG1");
}

TEST_F(PictureCopyTest, NeverWritesOverAnotherPicture)
{
    std::filesystem::create_directories(m_temp.Native("Page"));
    ASSERT_TRUE(WriteFileBytes(m_temp.Native("Page/logo.png"), "OLD"));
    ASSERT_TRUE(WriteFileBytes(m_temp.Native("Page/logo-2.png"), "OLDER"));

    EXPECT_EQ(Copy("logo.png", "NEW"), "logo-3.png");
    EXPECT_EQ(InPage("logo.png"), "OLD");
    EXPECT_EQ(InPage("logo-2.png"), "OLDER");
    EXPECT_EQ(InPage("logo-3.png"), "NEW");
    // The same picture again finds its copy instead of making another.
    EXPECT_EQ(Copy("logo.png", "NEW"), "logo-3.png");
    EXPECT_FALSE(std::filesystem::exists(m_temp.Native("Page/logo-4.png")));
    // A name without an extension, or only one, is numbered at its end.
    ASSERT_TRUE(WriteFileBytes(m_temp.Native("Page/README"), "OLD"));
    ASSERT_TRUE(WriteFileBytes(m_temp.Native("Page/.hidden"), "OLD"));
    EXPECT_EQ(Copy("README", "NEW"), "README-2");
    EXPECT_EQ(Copy(".hidden", "NEW"), ".hidden-2");
}

TEST_F(PictureCopyTest, UsesAPictureAlreadyInThePageFolder)
{
    std::filesystem::create_directories(m_temp.Native("Page"));
    ASSERT_TRUE(WriteFileBytes(m_temp.Native("Page/shot.png"), "SHOT"));
    std::string fileName;
    std::string error;
    ASSERT_TRUE(CPictureCopy::IntoFolder(m_temp.Model("Page\\shot.png"), m_temp.Model("Page\\"),
                                         fileName, error))
        << error;
    EXPECT_EQ(fileName, "shot.png");
    EXPECT_EQ(InPage("shot.png"), "SHOT");
}

TEST_F(PictureCopyTest, TakesANameThatIsNoFileAsTaken)
{
    std::filesystem::create_directories(m_temp.Native("Page/logo.png"));
    std::filesystem::create_symlink(m_temp.Native("nowhere"), m_temp.Native("Page/logo-2.png"));
    EXPECT_EQ(Copy("logo.png", "PNG"), "logo-3.png");
    EXPECT_FALSE(std::filesystem::exists(m_temp.Native("nowhere")));
}

TEST_F(PictureCopyTest, FailsWithTheReason)
{
    std::string fileName;
    EXPECT_FALSE(CPictureCopy::IntoFolder(m_temp.Model("missing.png"), m_temp.Model("Page"),
                                          fileName, m_strError));
    EXPECT_FALSE(m_strError.empty());
    EXPECT_TRUE(fileName.empty());

    // A file where the page's folder should be: nothing can be written.
    ASSERT_TRUE(WriteFileBytes(m_temp.Native("Page"), "not a folder"));
    m_strError.clear();
    EXPECT_EQ(Copy("logo.png", "PNG"), "");
    EXPECT_FALSE(m_strError.empty());
    EXPECT_EQ(ReadFileBytes(m_temp.Native("Page")), "not a folder");
}

} // namespace
